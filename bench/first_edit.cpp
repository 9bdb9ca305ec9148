// What an edit costs right after a map is loaded, next to the same edit later in the session:
// the toolbar's rip of one room (the largest hall of the hall town, about 1000 rooms and 7000
// walls; a room in the middle of a map filled to the format's capacity) and the mirror of every
// room of the full map. Each run starts a fresh editor and loads the map from its file through
// the load command, as a user's session does; the first edit after the load is timed, or the
// third, after two edits each undone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "commands/CommandTable.h"
#include "commands/MapFileCommands.h"
#include "editor/Editor.h"
#include "geometry/TransformTools.h"
#include "map/MapEdit.h"
#include "map/MapFile.h"
#include "platform/HeadlessPlatform.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"
#include "support/MapBuilder.cpp"
#include "support/RealShapedMaps.cpp"
#include "support/RowHandler.h"

namespace korvel {
namespace {

// A map written to a file of its own, and the room whose rip is timed.
struct SavedMap {
    BenchFolder folder;
    std::string path = folder.file("bench.map");
    int32_t room = -1;
    bool written = false;

    explicit SavedMap(const std::function<int32_t(MapStore&)>& build) {
        auto map = std::make_unique<MapStore>();
        room = build(*map);
        const std::string bytes = serializeMap(*map);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        written = (::close(fd) == 0) && written;
    }
};

const SavedMap& hallTown() {
    static const SavedMap saved(
        [](MapStore& map) { return test::buildRealShapedHallTown(map).largestRoom; });
    return saved;
}

// 64 x 64 rooms of 8 walls and 4 sprites: every sector, wall and sprite the format holds. The
// room in the middle is ripped.
const SavedMap& fullMap() {
    static const SavedMap saved([](MapStore& map) {
        test::buildSplitRoomGrid(map, 64, 64, 4);
        return 32 * 64 + 32;
    });
    return saved;
}

enum class Edit { RipOfRoom, MirrorOfEveryRoom };

// The selection the edit works on, made as a click makes it.
void select(Editor& ed, Edit edit, int32_t room) {
    changeMarks(ed.doc, [&](MapStore& map) {
        if (edit == Edit::RipOfRoom) {
            map.sectorSelected[room] = 1;
            map.selectedSectorCount = 1;
            return;
        }
        for (int32_t s = 0; s < map.sectorCount; ++s) map.sectorSelected[s] = 1;
        map.selectedSectorCount = map.sectorCount;
    });
}

// The edit as its command runs it: the toolbar's rip row, or the mirror tool's edit across a
// slanted line.
void run(Editor& ed, Edit edit) {
    if (edit == Edit::RipOfRoom) {
        test::runWhereItsRowWorks(ed, CommandId::UiRipFirstSelectedSector);
        return;
    }
    MapEdit mirror(ed.doc, EditUndo::Snapshot);
    mirror.finish(mirrorSelSectors(mirror.map(), mirror.events(), -1000, 300, 70000, 41000));
}

// `earlier` edits, each undone, come before the timed one.
void timeEditAfterLoad(benchmark::State& state, const SavedMap& saved, Edit edit) {
    if (!saved.written) {
        state.SkipWithError("the map was not written");
        return;
    }
    const int32_t earlier = int32_t(state.range(0));
    HeadlessPlatform platform(saved.folder.path);
    std::unique_ptr<Editor> ed;
    int32_t sectorsLoaded = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ed.reset();
        ed = std::make_unique<Editor>();
        ed->app.platform = &platform;
        loadMap(*ed, saved.path, true);
        sectorsLoaded = ed->doc.map().sectorCount;
        ed->app.currentPage = Page::PlanView;
        select(*ed, edit, saved.room);
        for (int32_t i = 0; i < earlier; ++i) {
            run(*ed, edit);
            ed->doc.undoLastChange(SelectionMode::Sectors);
        }
        const uint8_t undoBefore = uint8_t(ed->doc.map().undoState);
        state.ResumeTiming();
        run(*ed, edit);
        benchmark::ClobberMemory();
        state.PauseTiming();
        kept += ed->doc.map().undoState != UndoState(undoBefore) ? 1 : 0;
        state.ResumeTiming();
    }
    if (kept != int32_t(state.iterations())) state.SkipWithError("the edit was not kept");
    state.counters["sectors"] = sectorsLoaded;
    state.counters["walls"] = ed ? ed->doc.map().wallCount : 0;
}

void BM_RipOfLargestHallAfterLoad(benchmark::State& state) {
    timeEditAfterLoad(state, hallTown(), Edit::RipOfRoom);
}
BENCHMARK(BM_RipOfLargestHallAfterLoad)
    ->ArgName("earlier_edits")
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_RipOfRoomOfFullMapAfterLoad(benchmark::State& state) {
    timeEditAfterLoad(state, fullMap(), Edit::RipOfRoom);
}
BENCHMARK(BM_RipOfRoomOfFullMapAfterLoad)
    ->ArgName("earlier_edits")
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_MirrorOfFullMapAfterLoad(benchmark::State& state) {
    timeEditAfterLoad(state, fullMap(), Edit::MirrorOfEveryRoom);
}
BENCHMARK(BM_MirrorOfFullMapAfterLoad)
    ->ArgName("earlier_edits")
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
