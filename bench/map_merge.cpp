// Merging a map file into the map being edited, as the user waits for it: a map of 1000 sectors
// merged into itself, sound and damaged two ways (every wall's point2 naming the wall itself,
// and every wall standing at one point), and files at every capacity whose sprites all lost
// their sectors, with sound rooms and with every sector claiming every wall, and a full map
// whose sector count is one short, so that every wall is read from the wrong place.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "geometry/MapMerge.h"
#include "platform/NativeFileSystem.h"
#include "support/GridMaps.h"

namespace korvel {
namespace {

struct Model {
    MapStore map;
    MapClipboard clip;
    UndoSnapshot undo;
    MapFileState file;
    SilentMapEvents events;
};

enum class Subject {
    ThousandIntoItself,
    ThousandWallsToThemselves,
    ThousandWallsAtOnePoint,
    FullLostSprites,
    FullEveryRangeClaimsAll,
    FullMisaligned
};

bool mergedIntoItself(Subject subject) {
    return subject == Subject::ThousandIntoItself ||
           subject == Subject::ThousandWallsToThemselves ||
           subject == Subject::ThousandWallsAtOnePoint;
}

void BM_MergeMap(benchmark::State& state, Subject subject) {
    BenchFolder dir;
    NativeFileSystem fs;
    auto source = std::make_unique<MapStore>();
    if (mergedIntoItself(subject)) {
        test::buildSplitRoomGrid(*source, 40, 25, 2);
        for (int32_t w = 0; w < source->wallCount; ++w) {
            WallRecord& wall = source->walls[w];
            if (subject == Subject::ThousandWallsToThemselves) wall.point2 = int16_t(w);
            if (subject == Subject::ThousandWallsAtOnePoint) wall.x = wall.y = 0;
        }
    } else {
        test::buildSplitRoomGrid(*source, 64, 64, 4);
        if (subject != Subject::FullMisaligned)
            for (int32_t k = 0; k < source->spriteCount; ++k) source->sprites[k].sectnum = -1;
        if (subject == Subject::FullEveryRangeClaimsAll)
            for (int32_t s = 0; s < source->sectorCount; ++s) {
                source->sectors[s].wallptr = 0;
                source->sectors[s].wallnum = 32767;
            }
    }
    std::string image = serializeMap(*source);
    if (subject == Subject::FullMisaligned) {
        const uint16_t oneShort = uint16_t(source->sectorCount - 1);
        std::memcpy(image.data() + 20, &oneShort, 2);
    }
    const std::string path = dir.file("merged.map");
    if (!fs.writeAtomic(path, image)) state.SkipWithError("not written");
    // The map merged into: the file itself, or nothing.
    auto start = std::make_unique<MapStore>();
    if (mergedIntoItself(subject)) *start = *source;
    auto m = std::make_unique<Model>();
    for (auto _ : state) {
        state.PauseTiming();
        m->map = *start;
        state.ResumeTiming();
        if (!insertMapFile(m->map, m->clip, m->undo, m->file, fs, m->events, path).loaded)
            state.SkipWithError("not merged");
        benchmark::DoNotOptimize(m->map.spriteCount);
    }
    state.counters["sectors"] = m->map.sectorCount;
    state.counters["walls"] = m->map.wallCount;
    state.counters["sprites"] = m->map.spriteCount;
}

BENCHMARK_CAPTURE(BM_MergeMap, sectors_1000_into_itself, Subject::ThousandIntoItself)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MergeMap, sectors_1000_walls_to_themselves_into_itself,
                  Subject::ThousandWallsToThemselves)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MergeMap, sectors_1000_walls_at_one_point_into_itself,
                  Subject::ThousandWallsAtOnePoint)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MergeMap, full_sprites_without_sectors, Subject::FullLostSprites)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MergeMap, full_every_range_claims_all, Subject::FullEveryRangeClaimsAll)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MergeMap, full_misaligned, Subject::FullMisaligned)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
