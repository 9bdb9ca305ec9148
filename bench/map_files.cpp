// Loading and saving a map as the user waits for it, next to a plain read or write of the same
// bytes: a synthetic map at full capacity (version 8, about 1.9 MB) and one of 1000 sectors.
// The load and the save each time their floor in the same run, interleaved, and print the ratio
// to it (load / plain read, save / the atomic write it performs): the figure to watch. Ctrl+S
// is timed whole, as the user waits for it: the save check, the save and its celebration.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "StartedEditor.h"
#include "base/FileSystem.h"
#include "commands/MapFileCommands.h"
#include "map/MapFile.h"
#include "map/SaveCheck.h"
#include "platform/NativeFileSystem.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"

namespace korvel {
namespace {

struct Subject {
    int32_t cols, rows, spritesPerRoom;
};
// 64 x 64 rooms with 4 sprites fill every array; 40 x 25 rooms make 1000 sectors.
constexpr Subject kFull{64, 64, 4};
constexpr Subject kThousand{40, 25, 2};

std::unique_ptr<MapStore> buildMap(const Subject& s) {
    auto map = std::make_unique<MapStore>();
    test::buildSplitRoomGrid(*map, s.cols, s.rows, s.spritesPerRoom);
    return map;
}

// The plain way to put bytes into a file: one open, one write, one close.
bool plainWrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return (::close(fd) == 0) && ok;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The reported time is the operation's; its floor's mean time and the ratio go beside it.
void reportAgainstFloor(benchmark::State& state, double seconds, double floorSeconds) {
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["floor_us"] = floorSeconds / n * 1e6;
    state.counters["ratio"] = floorSeconds > 0 ? seconds / floorSeconds : 0;
}

// Each save (`save` says whether it saved) next to the atomic write of the same bytes to a file
// of its own beside it; `prepare` readies the next save, untimed.
template <typename Prepare, typename Save>
void timeAgainstAtomicWrite(benchmark::State& state, FileSystem& fs, const std::string& floorPath,
                            const std::string& bytes, Prepare prepare, Save save) {
    double seconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        prepare();
        Clock::time_point t = Clock::now();
        const bool saved = save();
        const double took = secondsSince(t);
        if (!saved) state.SkipWithError("not saved");
        state.SetIterationTime(took);
        seconds += took;
        t = Clock::now();
        if (!fs.writeAtomic(floorPath, bytes)) state.SkipWithError("not written");
        floorSeconds += secondsSince(t);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    reportAgainstFloor(state, seconds, floorSeconds);
}

// Each load next to a plain read of the same file.
void BM_LoadMap(benchmark::State& state, Subject subject) {
    BenchFolder dir;
    NativeFileSystem fs;
    const std::string path = dir.file("bench.map");
    plainWrite(path, serializeMap(*buildMap(subject)));
    auto map = std::make_unique<MapStore>();
    MapFileState file;
    double seconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        const MapLoadResult r = readMapFile(*map, file, fs, path, false);
        if (!r.loaded) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(map->wallCount);
        const double load = secondsSince(t);
        state.SetIterationTime(load);
        seconds += load;
        t = Clock::now();
        auto bytes = fs.readAll(path);
        benchmark::DoNotOptimize(bytes);
        floorSeconds += secondsSince(t);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * *fs.fileLength(path));
    reportAgainstFloor(state, seconds, floorSeconds);
}

void BM_PlainRead(benchmark::State& state, Subject subject) {
    BenchFolder dir;
    NativeFileSystem fs;
    const std::string path = dir.file("bench.map");
    plainWrite(path, serializeMap(*buildMap(subject)));
    for (auto _ : state) {
        auto bytes = fs.readAll(path);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * *fs.fileLength(path));
}

// A normal save over the previous one: the new file written and synced beside it, the old one
// linked into the trash, the new one renamed into place, both folders synced.
void BM_SaveMap(benchmark::State& state, Subject subject) {
    BenchFolder dir;
    NativeFileSystem fs;
    auto map = buildMap(subject);
    MapFileState file;
    const std::string path = dir.file("bench.map");
    timeAgainstAtomicWrite(
        state, fs, dir.file("floor.map"), serializeMap(*map), [] {},
        [&] { return saveMap(*map, file, fs, path, false, dir.file("TrashBin")); });
}

void BM_PlainWrite(benchmark::State& state, Subject subject) {
    BenchFolder dir;
    const std::string bytes = serializeMap(*buildMap(subject));
    const std::string path = dir.file("bench.map");
    for (auto _ : state)
        if (!plainWrite(path, bytes)) state.SkipWithError("not written");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The same bytes through a temporary file that is synced and renamed into place: what every
// file the program writes costs, the map's own work aside.
void BM_AtomicWrite(benchmark::State& state, Subject subject) {
    BenchFolder dir;
    NativeFileSystem fs;
    const std::string bytes = serializeMap(*buildMap(subject));
    const std::string path = dir.file("bench.map");
    for (auto _ : state)
        if (!fs.writeAtomic(path, bytes)) state.SkipWithError("not written");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Ctrl+S on a modified map loaded from its file, next to the atomic write of the same bytes.
// The full map has more walls than the game loads: the user said yes to that once, as the
// question asks only once.
void BM_SaveKey(benchmark::State& state, Subject subject) {
    StartedEditor started;
    Editor& ed = *started.ed;
    NativeFileSystem fs;
    const std::string bytes = serializeMap(*buildMap(subject));
    const std::string path = started.folder.file("bench.map");
    plainWrite(path, bytes);
    loadMap(ed, path, false);
    if (ed.doc.file.mapLoadFailed != 0) state.SkipWithError("not loaded");
    acceptSaveQuestion(ed.doc.file, ed.doc.map(), SaveQuestion::PastGameLimits);
    const auto modify = [&] {
        mapOf(ed.doc).mapModified = MapModifiedState::Modified;
        ed.particles.particleCount = 0;  // the sparks of the last save are gone
    };
    timeAgainstAtomicWrite(state, fs, started.folder.file("floor.map"), bytes, modify, [&] {
        saveMapFromKey(ed);
        return ed.doc.map().mapModified == MapModifiedState::Unmodified;
    });
}

BENCHMARK_CAPTURE(BM_LoadMap, full_v8, kFull)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainRead, full_v8, kFull)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadMap, sectors_1000, kThousand)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainRead, sectors_1000, kThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveMap, full_v8, kFull)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainWrite, full_v8, kFull)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AtomicWrite, full_v8, kFull)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveMap, sectors_1000, kThousand)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainWrite, sectors_1000, kThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AtomicWrite, sectors_1000, kThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveKey, full_v8, kFull)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveKey, sectors_1000, kThousand)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel
