// One frame of the plan view, as the user waits for it every frame: a map filled to capacity
// (4096 sectors, 32768 walls, 16384 sprites) zoomed out to show all of it, and a map of 1000
// sectors at a working zoom with its labels. Each also with everything selected, which fills
// every sector in the blink's on phase. The worst views (a full map just before the marks and
// just after, where the labels start, and a crafted file whose every sector claims every wall)
// are timed by the thread's processor time next to a floor: the frame copied and the same wall
// segments clipped in integers and drawn as plain one-pixel lines, in the same run, with the
// ratio of the two. Then the textured view: the sector fill alone and the whole frame on those
// maps, a comb-shaped sector of 1024 walls filling the view, and the pictures of 16384 small
// face sprites.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "StartedEditor.h"
#include "commands/PromptEdit.h"
#include "editor/ConfigFile.h"
#include "editor/Editor.h"
#include "commands/EditorInit.h"
#include "app/FrameLoop.h"
#include "commands/MapFileCommands.h"
#include "base/FileSystem.h"
#include "map/MapFile.h"
#include "pages/MapViewPages.h"
#include "platform/NativeFileSystem.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"
#include "ui/Fonts.h"
#include "views/PlanFrame.h"
#include "views/PlanSprites.h"
#include "views/PlanView.h"
#include "views/PlanViewState.h"
#include "views/SpritePictures.h"
#include "views/TexturedFill.h"

namespace korvel {
namespace {

// The map's centre in the middle of the map view, 55 rows above the screen's, at the zoom.
void showCentred(Editor& ed, int32_t cols, int32_t rows, double zoom) {
    ed.settings.gridSpacing = autoGridSpacing(zoom);
    const double cx = cols * 256.0, cy = rows * 256.0;
    ed.view.viewZoom = float(zoom);
    ed.view.viewOriginX = float(-cx);
    ed.view.viewOriginY = float(cy + 55 * zoom);
}

// cols x rows rooms of 512 units with 4 sprites each, tags on some of everything, shown at
// the zoom with the map's centre in the middle of the map view.
std::unique_ptr<Editor> makeScene(int32_t cols, int32_t rows, double zoom, bool selectAll) {
    auto ed = std::make_unique<Editor>();
    applyBuiltInDefaults(configTargetOf(*ed));
    NativeFileSystem fs;
    loadFontSheets(ed->fonts, fs, KORVEL_DATA_DIR);
    MapStore& map = mapOf(ed->doc);
    test::buildSplitRoomGrid(map, cols, rows, 4);
    for (int32_t s = 0; s < map.sectorCount; s += 3) map.sectors[s].lotag = int16_t(s);
    for (int32_t w = 0; w < map.wallCount; w += 5) map.walls[w].hitag = 7;
    for (int32_t k = 0; k < map.spriteCount; k += 2) map.sprites[k].lotag = 1;
    ed->tileCatalog.tileNames.set(0, "SPAWN");
    if (selectAll) {
        map.sectorSelected.fill(1);
        map.wallSelected.fill(1);
        map.vertexSelected.fill(1);
        map.spriteSelected.fill(1);
    }
    ed->hover.hoveredSector = map.sectorCount / 2;
    ed->input.frameTime = 0;  // the blink's on phase
    showCentred(*ed, cols, rows, zoom);
    return ed;
}

void paintFrames(benchmark::State& state, Editor& ed) {
    int32_t frame = 0;
    for (auto _ : state) {
        draw2DView(ed, frame++);
        benchmark::ClobberMemory();
    }
    state.counters["walls"] = mapOf(ed.doc).wallCount;
    state.counters["lines"] = ed.planView.planWallLineCount;
    state.counters["sprites"] = ed.planView.spriteDrawCount;
}

// The floor a plan view is measured against: the frame copied from a backdrop, then the wall
// segments the view drew, clipped to the map view and drawn one pixel wide with Bresenham.
class NaiveLines {
public:
    explicit NaiveLines(const PlanViewState& st)
        : backdrop_(size_t(kScreenWidth) * kScreenHeight, 3),
          frame_(size_t(kScreenWidth) * kScreenHeight) {
        for (int32_t i = 0; i < st.planWallLineCount; ++i) {
            const PlanWallLine& l = st.planWallLines[i];
            segments_.push_back({l.x1, l.y1, l.x2, l.y2, l.colour});
        }
    }

    size_t count() const { return segments_.size(); }

    void draw() {
        std::memcpy(frame_.data(), backdrop_.data(), frame_.size());
        for (const auto& g : segments_) clipAndDraw(g);
        benchmark::DoNotOptimize(frame_.data());
    }

private:
    // Cohen-Sutherland in integers: an end outside the map view is moved along the segment to
    // the edge it lies beyond, its other coordinate found by one 64-bit division.
    static uint32_t outcode(int64_t x, int64_t y) {
        return uint32_t(x < 0) | uint32_t(x > kScreenRight) << 1 |
               uint32_t(y < kMapViewBottom) << 2 | uint32_t(y > kMapViewTop) << 3;
    }

    void clipAndDraw(const std::array<int32_t, 5>& g) {
        int64_t x1 = g[0], y1 = g[1], x2 = g[2], y2 = g[3];
        uint32_t c1 = outcode(x1, y1), c2 = outcode(x2, y2);
        while ((c1 | c2) != 0) {
            if ((c1 & c2) != 0) return;
            const bool first = c1 != 0;
            const uint32_t c = first ? c1 : c2;
            int64_t x, y;
            if (c & 12) {
                y = (c & 4) ? kMapViewBottom : kMapViewTop;
                x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
            } else {
                x = (c & 1) ? 0 : kScreenRight;
                y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
            }
            if (first) {
                x1 = x, y1 = y, c1 = outcode(x, y);
            } else {
                x2 = x, y2 = y, c2 = outcode(x, y);
            }
        }
        bresenham(int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2), uint8_t(g[4]));
    }

    void bresenham(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
        const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int32_t err = dx + dy;
        for (;;) {
            frame_[size_t(kScreenHeight - 1 - y0) * kScreenWidth + size_t(x0)] = colour;
            if (x0 == x1 && y0 == y1) return;
            const int32_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    std::vector<std::array<int32_t, 5>> segments_;
    std::vector<uint8_t> backdrop_, frame_;
};

// The thread's processor time: other work on the machine does not count towards a frame.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The view's frames interleaved with the floor's, each timed by the thread's processor time:
// the reported time is the view's, with the floor's time and the ratio of the two beside it.
void paintAgainstNaive(benchmark::State& state, Editor& ed) {
    draw2DView(ed, 0);
    NaiveLines naive(ed.planView);
    double viewSeconds = 0, naiveSeconds = 0;
    int32_t frame = 1;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        draw2DView(ed, frame++);
        benchmark::ClobberMemory();
        const double t1 = threadSeconds();
        naive.draw();
        benchmark::ClobberMemory();
        const double t2 = threadSeconds();
        state.SetIterationTime(t1 - t0);
        viewSeconds += t1 - t0;
        naiveSeconds += t2 - t1;
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["naive_ms"] = naiveSeconds / n * 1e3;
    state.counters["ratio"] = naiveSeconds > 0 ? viewSeconds / naiveSeconds : 0;
    state.counters["lines"] = ed.planView.planWallLineCount;
    state.counters["vertices"] = ed.planView.planVertexCount;
    state.counters["sprites"] = ed.planView.spriteDrawCount;
}

// The whole 32768-unit square in the 456 rows of the map view.
constexpr double kFullFitZoom = 32768.0 / 440;

void BM_FullMapFitted(benchmark::State& state) {
    auto ed = makeScene(64, 64, kFullFitZoom, state.range(0) != 0);
    paintFrames(state, *ed);
}
BENCHMARK(BM_FullMapFitted)->Arg(0)->Arg(1)->ArgName("selected")->Unit(benchmark::kMillisecond);

// Fitted to the width instead: vertices and sprites are drawn at this zoom.
void BM_FullMapFittedToWidth(benchmark::State& state) {
    auto ed = makeScene(64, 64, 32768.0 / 800, state.range(0) != 0);
    paintFrames(state, *ed);
}
BENCHMARK(BM_FullMapFittedToWidth)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->Unit(benchmark::kMillisecond);

// 1000 rooms at zoom 4: about 100 rooms on the screen with their labels.
void BM_ThousandSectorsWorkingZoom(benchmark::State& state) {
    auto ed = makeScene(40, 25, 4, state.range(0) != 0);
    paintFrames(state, *ed);
}
BENCHMARK(BM_ThousandSectorsWorkingZoom)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->Unit(benchmark::kMillisecond);

void BM_ThousandSectorsFitted(benchmark::State& state) {
    auto ed = makeScene(40, 25, 20480.0 / 800, state.range(0) != 0);
    paintFrames(state, *ed);
}
BENCHMARK(BM_ThousandSectorsFitted)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->Unit(benchmark::kMillisecond);

// The worst view of a full map: the most of it the view shows before vertex and sprite marks
// start, every wall drawn at its longest.
void BM_FullMapBeforeMarks(benchmark::State& state) {
    auto ed = makeScene(64, 64, kFullFitZoom, state.range(0) != 0);
    showCentred(*ed, 64, 64, double(ed->settings.spriteZoomLimit));
    paintAgainstNaive(state, *ed);
}
BENCHMARK(BM_FullMapBeforeMarks)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The worst view of a full map: a hair closer than the last, so that the vertex marks and the
// sprites are drawn too, every one of them highlighted when everything is selected.
void BM_FullMapWorstView(benchmark::State& state) {
    auto ed = makeScene(64, 64, kFullFitZoom, state.range(0) != 0);
    showCentred(*ed, 64, 64, 63.9);
    paintAgainstNaive(state, *ed);
}
BENCHMARK(BM_FullMapWorstView)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The most of a full map the view shows with the tag labels on.
void BM_FullMapLabels(benchmark::State& state) {
    auto ed = makeScene(64, 64, kFullFitZoom, state.range(0) != 0);
    showCentred(*ed, 64, 64, 23.9);
    paintAgainstNaive(state, *ed);
}
BENCHMARK(BM_FullMapLabels)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole of a map of 1000 rooms, next to the floor.
void BM_ThousandSectorsFittedAgainstNaive(benchmark::State& state) {
    auto ed = makeScene(40, 25, 20480.0 / 800, state.range(0) != 0);
    paintAgainstNaive(state, *ed);
}
BENCHMARK(BM_ThousandSectorsFittedAgainstNaive)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A close look at a full map: a few rooms on the screen out of 4096. What the frame costs here
// is what it costs to find them.
void BM_FullMapCloseZoom(benchmark::State& state) {
    auto ed = makeScene(64, 64, 2.5, state.range(0) != 0);
    paintAgainstNaive(state, *ed);
}
BENCHMARK(BM_FullMapCloseZoom)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("selected")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A crafted file: a full map whose every sector claims every wall (from wall 0, 32767 of them),
// opened, or merged into a new map (which selects what it brought), and shown at zoom 16 with
// the pointer over it. Whole frames of a started editor, as the user waits for them, timed by
// the thread's processor time: the first, and the median and the slowest of the others.
void BM_EveryRangeClaimsAllFrames(benchmark::State& state) {
    auto source = std::make_unique<MapStore>();
    test::buildSplitRoomGrid(*source, 64, 64, 4);
    for (int32_t s = 0; s < source->sectorCount; ++s) {
        source->sectors[s].wallptr = 0;
        source->sectors[s].wallnum = 32767;
    }
    StartedEditor started;
    Editor& ed = *started.ed;
    started.platform->setSleepAdvancesClock(false);
    ed.settings.limitCpu = 0;
    ed.settings.autosaveDelay = 0;
    const std::string path = started.folder.file("crafted.map");
    NativeFileSystem fs;
    if (!fs.writeAtomic(path, serializeMap(*source))) state.SkipWithError("not written");
    if (state.range(0) == 0) {
        loadMap(ed, path, true);
    } else {
        resetMap(promptOf(ed), ed.drag, ed.tool, ed.view);
        insertMapFile(promptOf(ed), ed.langs, path);
        // The question about the file's version (a map this large is a version 8 file) is
        // answered before the frames are timed.
        ed.app.pendingMessageBox.reset();
    }
    if (ed.doc.file.mapLoadFailed) state.SkipWithError("not opened");
    showCentred(ed, 64, 64, 16);
    started.platform->setPointer(400, 300);
    std::vector<double> frames;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        runFrame(ed);
        const double t = threadSeconds() - t0;
        state.SetIterationTime(t);
        frames.push_back(t * 1e3);
        started.platform->advanceClock(16);
    }
    // The first frame after the open also touches the view's tables for the first time.
    state.counters["first_ms"] = frames.front();
    frames.erase(frames.begin());
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
    state.counters["selected"] = mapOf(ed.doc).selectedSectorCount;
    state.counters["hovered"] = ed.hover.hoveredSector;
}
BENCHMARK(BM_EveryRangeClaimsAllFrames)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("merged")
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// Tiles 0..7 of 64 x 64 random texels and 8..15 of 8 x 8, marked loaded; tile 1 animated; colour
// tables with every shade and pal a permutation, so that no lookup is the identity.
void installBenchTiles(Editor& ed) {
    std::mt19937 rng(7);
    TileStore& tiles = ed.tiles;
    tiles.artPixels.assign(size_t(16 * 4096 + kArtPadding), 0);
    for (int32_t t = 0; t < 16; ++t) {
        const int16_t size = t < 8 ? 64 : 8;
        tiles.tileWidths[size_t(t)] = tiles.tileHeights[size_t(t)] = size;
        tiles.tileOffsets[size_t(t)] = t * 4096 - 1;
        for (int32_t i = 0; i < size * size; ++i)
            tiles.artPixels[size_t(t * 4096 + i)] = uint8_t(rng());
    }
    tiles.tileAnims[1] = 128 | 3 | (3 << 24);
    tiles.artLoaded = 1;
    ColorTables& ct = ed.colorTables;
    for (size_t i = 0; i < ct.palRemaps.size(); ++i) ct.palRemaps[i] = uint8_t(i * 7 + 3);
    for (size_t i = 0; i < ct.gameShades.size(); ++i) ct.gameShades[i] = uint8_t(i * 13 + 1);
    for (int32_t c = 0; c < 256; ++c) ct.gamePaletteMap[size_t(c)] = ColorPair(c | (255 - c) << 8);
    for (size_t i = 0; i < ct.blendTable.size(); ++i) ct.blendTable[i] = uint8_t(i * 31 + (i >> 8));
}

// Every sector textured with a mix of mappings: world-aligned, flipped and swapped, relative to
// the first wall, sloped, and a sky now and then.
void textureSectors(Editor& ed) {
    installBenchTiles(ed);
    const uint16_t stats[] = {0, 16, 4 | 32, 64, 64 | 2, 8, 0, 1};
    MapStore& map = mapOf(ed.doc);
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        SectorRecord& sec = map.sectors[s];
        sec.floorpicnum = sec.ceilingpicnum = int16_t(s % 8);
        sec.floorstat = sec.ceilingstat = stats[s % 8];
        sec.floorshade = int8_t(s % 24);
        sec.floorpal = uint8_t(s % 3);
        sec.floorheinum = 2048;
        sec.floorxpanning = uint8_t(s);
    }
    ed.settings.sectorsFull = 1;
}

// fillSectorsTextured alone, on the frame's projected walls.
void fillFrames(benchmark::State& state, Editor& ed) {
    PlanFrame pf = planFrameOf(ed);
    int32_t frame = 0;
    for (auto _ : state) {
        ++ed.planView.paintCount;
        projectWallPoints(pf);
        ed.planView.labelCount = 0;
        fillSectorsTextured(pf, frame++);
        benchmark::ClobberMemory();
    }
}

void BM_TexturedFillFullMapFitted(benchmark::State& state) {
    auto ed = makeScene(64, 64, kFullFitZoom, false);
    textureSectors(*ed);
    fillFrames(state, *ed);
}
BENCHMARK(BM_TexturedFillFullMapFitted)->Unit(benchmark::kMillisecond);

void BM_TexturedViewFullMapFitted(benchmark::State& state) {
    auto ed = makeScene(64, 64, kFullFitZoom, false);
    textureSectors(*ed);
    paintFrames(state, *ed);
}
BENCHMARK(BM_TexturedViewFullMapFitted)->Unit(benchmark::kMillisecond);

void BM_TexturedFillThousandSectorsFitted(benchmark::State& state) {
    auto ed = makeScene(40, 25, 20480.0 / 800, false);
    textureSectors(*ed);
    fillFrames(state, *ed);
}
BENCHMARK(BM_TexturedFillThousandSectorsFitted)->Unit(benchmark::kMillisecond);

void BM_TexturedViewThousandSectorsFitted(benchmark::State& state) {
    auto ed = makeScene(40, 25, 20480.0 / 800, false);
    textureSectors(*ed);
    paintFrames(state, *ed);
}
BENCHMARK(BM_TexturedViewThousandSectorsFitted)->Unit(benchmark::kMillisecond);

// One sector of 1024 walls shaped like a comb of 511 pointed teeth over the whole view: every
// tooth's two walls cross every row, about 1000 crossings a row.
void BM_TexturedFillComb(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    applyBuiltInDefaults(configTargetOf(*ed));
    MapStore& map = mapOf(ed->doc);
    constexpr int32_t kTeeth = 511, kPitch = 16;
    // A back at y = 9000; from its right end the ring runs down to each tooth's tip at y = 0 and
    // up to the valley at y = 8000 before the next, right to left.
    std::vector<IntPoint> comb;
    comb.push_back({0, 9000});
    comb.push_back({kTeeth * kPitch, 9000});
    for (int32_t i = kTeeth - 1; i >= 0; --i) {
        comb.push_back({i * kPitch + kPitch / 2, 0});
        comb.push_back({i * kPitch, 8000});
    }
    const int32_t n = int32_t(comb.size());
    map.sectorCount = 1;
    map.sectors[0].wallptr = 0;
    map.sectors[0].wallnum = int16_t(n);
    for (int32_t i = 0; i < n; ++i) {
        map.walls[i].x = comb[size_t(i)].x;
        map.walls[i].y = comb[size_t(i)].y;
        map.walls[i].point2 = int16_t((i + 1) % n);
        map.walls[i].nextwall = map.walls[i].nextsector = -1;
        map.wallSector[i] = 0;
    }
    map.wallCount = n;
    textureSectors(*ed);
    const double zoom = kTeeth * kPitch / 800.0;
    ed->view.viewZoom = float(zoom);
    ed->view.viewOriginX = float(-kTeeth * kPitch / 2.0);
    ed->view.viewOriginY = float(4000);
    state.counters["walls"] = n;
    fillFrames(state, *ed);
}
BENCHMARK(BM_TexturedFillComb)->Unit(benchmark::kMillisecond);

// 16384 face sprites of about 8 x 8 pixels, 128 x 128 of them over the view.
void BM_SpritePictures(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    applyBuiltInDefaults(configTargetOf(*ed));
    NativeFileSystem fs;
    loadFontSheets(ed->fonts, fs, KORVEL_DATA_DIR);
    installBenchTiles(*ed);
    MapStore& map = mapOf(ed->doc);
    test::buildSplitRoomGrid(map, 1, 1, 0);
    for (int32_t k = 0; k < kMaxSprites; ++k) {
        SpriteRecord& sp = map.sprites[k];
        sp = SpriteRecord{};
        sp.x = (k % 128) * 4;
        sp.y = (k / 128) * 4;
        sp.z = (k % 7) * 256;
        sp.picnum = int16_t(8 + k % 8);
        sp.cstat = uint16_t(k % 3 == 0 ? 2 : 0);
        sp.xrepeat = 4;  // 8 x 4 / 4.8 map units wide, 8 x 3 / 4 high: about 8 x 8 pixels
        sp.yrepeat = 3;
        sp.shade = int8_t(k % 32);
        sp.pal = uint8_t(k % 4);
        sp.sectnum = 0;
    }
    map.spriteCount = kMaxSprites;
    ed->settings.spritesFull = 1;
    ed->settings.spriteOffsets = 0;
    ed->settings.spriteZoomLimit = 1 << 20;
    // 512 map units over about 700 columns.
    const double zoom = 512.0 / 700;
    ed->view.viewZoom = float(zoom);
    ed->view.viewOriginX = float(-256);
    ed->view.viewOriginY = float(256 + 55 * zoom);
    PlanFrame pf = planFrameOf(*ed);
    ++ed->planView.paintCount;
    projectWallPoints(pf);
    buildSpriteDrawList(pf, spriteMarkerSize(pf));
    int32_t frame = 0;
    for (auto _ : state) {
        ++ed->planView.paintCount;
        drawSpritePictures2D(pf, frame++);
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = ed->planView.spriteDrawCount;
}
BENCHMARK(BM_SpritePictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
