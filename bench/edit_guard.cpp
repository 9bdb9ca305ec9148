// What the search of the touched sectors adds when a command commits: commands on a map of
// 29,760 walls run in their edit with the search and without it (as the user's own geometry),
// the search alone over changes of about 1000 and 2000 walls, and a mirror and a warp of 900
// selected rooms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "editing/tools/DrawingTool.h"
#include "editor/Editor.h"
#include "geometry/ClipboardPaste.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SectorSplit.h"
#include "geometry/TransformTools.h"
#include "geometry/WallPrimitives.h"
#include "map/EditGuard.h"
#include "map/MapEdit.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"
#include "support/MapBuilder.cpp"
#include "support/ThinWallRooms.cpp"

namespace korvel {
namespace {

enum class Command { Split, Join, InsertVertex, DeleteSector, PasteRoom };

// 60 x 62 rooms of 8 walls; each command works on rooms in the middle of the map.
std::unique_ptr<Editor> gridEditor() {
    auto ed = std::make_unique<Editor>();
    ed->app.currentPage = Page::PlanView;
    test::buildSplitRoomGrid(mapOf(ed->doc), 60, 62, 0);
    return ed;
}

int32_t wallStartingAt(const MapStore& map, int32_t s, int32_t x, int32_t y) {
    const SectorRecord& sec = map.sectors[s];
    for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w)
        if (map.walls[w].x == x && map.walls[w].y == y) return w;
    return -1;
}

bool run(Editor& ed, DrawingToolFeed& feed, Command c, MapEvents& ev) {
    MapStore& map = mapOf(ed.doc);
    const int32_t s = 31 * 60 + 30;  // a room in the middle
    const int32_t x = 30 * 512, y = 31 * 512;
    switch (c) {
        case Command::Split: {
            const int32_t a = wallStartingAt(map, s, x + 512, y + 512);
            const int32_t b = wallStartingAt(map, s, x, y);
            const int32_t xs[2] = {x, x + 512}, ys[2] = {y, y + 512};
            return a >= 0 && b >= 0 && splitSector(map, ev, feed, {xs, ys, 1}, a, b);
        }
        case Command::Join:
            return joinSectors(map, ev, feed, s, s + 1);
        case Command::InsertVertex: {
            const int32_t w = map.sectors[s].wallptr;
            return insertVertex(map, ev, w, map.walls[w].x + 100, map.walls[w].y, false);
        }
        case Command::DeleteSector:
            return deleteSector(map, ev, s);
        case Command::PasteRoom:
            return pasteClipboardAt(map, ed.doc.clipboard, ev, 100, 100);
    }
    return false;
}

void BM_CommandInItsEdit(benchmark::State& state) {
    auto ed = gridEditor();
    const auto command = Command(state.range(0));
    const bool searched = state.range(1) != 0;
    SilentMapEvents quiet;
    copySectorToClipboard(ed->doc.clipboard, mapOf(ed->doc), quiet, 31 * 60 + 30, true);
    const auto base = std::make_unique<MapContent>(mapOf(ed->doc));
    DrawingToolFeed feed(drawingSceneOf(*ed));
    bool kept = false;
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<MapContent&>(mapOf(ed->doc)) = *base;
        ed->tool.currentTool = Tool::Idle;
        state.ResumeTiming();
        MapEdit edit(ed->doc, EditUndo::Snapshot);
        if (!searched) edit.keepUserGeometry();
        if (command == Command::PasteRoom) edit.carryFaultsOf(ed->doc.clipboard);
        kept = edit.finish(run(*ed, feed, command, edit.events()));
    }
    state.counters["kept"] = kept;
}
BENCHMARK(BM_CommandInItsEdit)
    ->ArgNames({"split0_join1_vertex2_delete3_paste4", "searched"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The search alone: a room of n corners pasted beside the grid, and a 2000-corner sector with
// 20 holes split along its diameter.
void BM_SearchAfterAChangeOf(benchmark::State& state) {
    auto ed = gridEditor();
    MapStore& map = mapOf(ed->doc);
    const int32_t n = int32_t(state.range(0));
    const auto before = std::make_unique<MapContent>(map);
    // A round room of n corners appended as a new sector.
    SectorRecord& sec = map.sectors[map.sectorCount++];
    sec = SectorRecord{};
    sec.wallptr = int16_t(map.wallCount);
    sec.wallnum = int16_t(n);
    for (int32_t i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        WallRecord& w = map.walls[map.wallCount + i];
        w = WallRecord{};
        w.x = 40000 + int32_t(std::lround(20000 * std::sin(t)));
        w.y = -30000 - int32_t(std::lround(20000 * std::cos(t)));
        w.point2 = int16_t(map.wallCount + (i + 1) % n);
        w.nextwall = w.nextsector = -1;
    }
    map.wallCount += n;
    updateWallSectnums(map);
    bool sound = false;
    for (auto _ : state) sound = judgeEdit(*before, map).sound;
    state.counters["sound"] = sound;
    state.counters["walls"] = map.wallCount;
}
BENCHMARK(BM_SearchAfterAChangeOf)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// 30 x 30 rooms of 18 walls, all selected: plain rooms, or rooms with thin walls whose tips the
// transforms put back on their lines; with `sprites`, sprites stand on the rooms' walls as wall
// sprites do (as many rooms as the sprite capacity allows), which the transforms keep in their
// rooms.
void buildSelectedRooms(MapStore& map, bool thin, bool sprites) {
    if (thin) {
        test::buildThinWallGrid(map, 30, 30);
    } else {
        test::MapBuilder b(map);
        for (int32_t r = 0; r < 30; ++r)
            for (int32_t c = 0; c < 30; ++c) {
                const int32_t x = c * 2048, y = r * 3072;
                std::vector<IntPoint> pts;
                for (int32_t i = 0; i < 5; ++i) pts.push_back({x + i * 400, y});
                for (int32_t i = 0; i < 4; ++i) pts.push_back({x + 2048, y + i * 500});
                for (int32_t i = 0; i < 5; ++i) pts.push_back({x + 2048 - i * 400, y + 2048});
                for (int32_t i = 0; i < 4; ++i) pts.push_back({x, y + 2048 - i * 500});
                b.addSector(pts);
            }
        b.link();
    }
    for (int32_t s = 0; s < map.sectorCount && sprites; ++s) {
        if (map.spriteCount + map.sectors[s].wallnum + 1 > kMaxSprites) break;
        test::addWallSprites(map, s);
    }
    for (int32_t s = 0; s < map.sectorCount; ++s) map.sectorSelected[s] = 1;
    map.selectedSectorCount = map.sectorCount;
}

// The rooms above, transformed in the command's edit.
template <class Transform>
void transformSelectedRooms(benchmark::State& state, bool thin, bool sprites, Transform run) {
    auto ed = std::make_unique<Editor>();
    MapStore& map = mapOf(ed->doc);
    buildSelectedRooms(map, thin, sprites);
    const auto base = std::make_unique<MapContent>(map);
    bool kept = false;
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<MapContent&>(map) = *base;
        state.ResumeTiming();
        MapEdit edit(ed->doc, EditUndo::Snapshot);
        kept = edit.finish(run(edit.map(), edit.events()));
    }
    state.counters["kept"] = kept;
    state.counters["walls"] = map.wallCount;
    state.counters["sprites"] = map.spriteCount;
}

// Mirrored across a slanted line.
void BM_MirrorOf900Rooms(benchmark::State& state) {
    transformSelectedRooms(state, state.range(0) != 0, state.range(1) != 0,
                           [](MapStore& map, MapEvents& events) {
                               return mirrorSelSectors(map, events, -1000, 300, 70000, 41000);
                           });
}
BENCHMARK(BM_MirrorOf900Rooms)
    ->ArgNames({"thin", "sprites"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Warped by the quadrilateral tool, its four handles moved unevenly, so that the rooms' walls
// part from where a point beside them is taken.
void BM_QuadWarpOf900Rooms(benchmark::State& state) {
    transformSelectedRooms(
        state, state.range(0) != 0, state.range(1) != 0, [](MapStore& map, MapEvents& events) {
            const IntPoint s[4] = {{-512, -512}, {62000, -512}, {62000, 92000}, {-512, 92000}};
            const IntPoint t[4] = {{-256, 256}, {61616, -896}, {62128, 92256}, {-640, 92000}};
            return warpByQuads(map, events, s, t) == HandleResult::Moved;
        });
}
BENCHMARK(BM_QuadWarpOf900Rooms)
    ->ArgNames({"thin", "sprites"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
