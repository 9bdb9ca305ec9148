// What an edit costs right after a map is loaded, next to the same edit later in the session:
// the toolbar's rip of one room (the largest hall of the hall town, about 1000 rooms and 7000
// walls; a room in the middle of a map filled to the format's capacity) and the mirror of every
// room of the full map.
//
// The first edit pays for memory nothing before it touched: the huge-page pool's regions, which
// the pool never gives back, and the undo snapshot's pages. In one process only the first
// sample would pay that, so each iteration runs this program again as a child that starts the
// editor headless, loads the map from its file through the load command, as a user's session
// does, and times the first edit after the load and the third, after two edits each undone.
// The first edit's time is the iteration's time; the third's time and the minor page faults of
// each are counters.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BenchFolder.h"
#include "StartedEditor.h"
#include "commands/CommandTable.h"
#include "commands/MapFileCommands.h"
#include "editor/Editor.h"
#include "geometry/TransformTools.h"
#include "map/MapEdit.h"
#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"
#include "support/MapBuilder.cpp"
#include "support/RealShapedMaps.cpp"
#include "support/RowHandler.h"

extern char** environ;

namespace korvel {
namespace {

// The first argument that makes this program the child that times one sample.
constexpr const char* kChildSwitch = "--time-edits-in-this-process";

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

const char* nameOf(Edit edit) {
    return edit == Edit::RipOfRoom ? "rip" : "mirror";
}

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

// What the child measured, in the order it prints them.
struct Sample {
    double firstSeconds = 0;
    long firstFaults = 0;
    double laterSeconds = 0;
    long laterFaults = 0;
    long sectors = 0;
    long walls = 0;
};

long minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct TimedEdit {
    double seconds = 0;
    long faults = 0;
    bool kept = false;
};

TimedEdit timeEdit(Editor& ed, Edit edit) {
    const UndoState undoBefore = ed.doc.map().undoState;
    const long faultsBefore = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    run(ed, edit);
    benchmark::ClobberMemory();
    const auto end = std::chrono::steady_clock::now();
    TimedEdit timed;
    timed.faults = minorFaults() - faultsBefore;
    timed.seconds = std::chrono::duration<double>(end - start).count();
    timed.kept = ed.doc.map().undoState != undoBefore;
    return timed;
}

// The child's whole life: start, load, the first edit (timed, then undone), a second (undone),
// the third (timed), and the figures on standard output.
int timeEditsInThisProcess(const std::string& editName, const std::string& mapPath,
                           const std::string& roomText) {
    const Edit edit =
        editName == nameOf(Edit::RipOfRoom) ? Edit::RipOfRoom : Edit::MirrorOfEveryRoom;
    StartedEditor started;
    if (!started.started) {
        std::fprintf(stderr, "the editor did not start\n");
        return 1;
    }
    Editor& ed = *started.ed;
    loadMap(ed, mapPath, true);
    const long sectors = ed.doc.map().sectorCount, walls = ed.doc.map().wallCount;
    const int32_t room = int32_t(std::atol(roomText.c_str()));
    if (room < 0 || room >= ed.doc.map().sectorCount) {
        std::fprintf(stderr, "the map %s was not loaded\n", mapPath.c_str());
        return 1;
    }
    ed.app.currentPage = Page::PlanView;
    select(ed, edit, room);
    const TimedEdit first = timeEdit(ed, edit);
    ed.doc.undoLastChange(SelectionMode::Sectors);
    run(ed, edit);
    ed.doc.undoLastChange(SelectionMode::Sectors);
    const TimedEdit later = timeEdit(ed, edit);
    if (!first.kept || !later.kept) {
        std::fprintf(stderr, "the edit was not kept\n");
        return 1;
    }
    std::printf("%.9f %ld %.9f %ld %ld %ld\n", first.seconds, first.faults, later.seconds,
                later.faults, sectors, walls);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Runs this program as a child that times one sample, and reads what it printed.
std::optional<Sample> sampleInFreshProcess(const SavedMap& saved, Edit edit) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string room = std::to_string(saved.room);
    const char* argv[] = {"bench_first_edit", kChildSwitch, nameOf(edit),
                          saved.path.c_str(), room.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr,
                                      const_cast<char* const*>(argv), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            out.append(buffer, size_t(n));
        else if (errno != EINTR)
            break;
    }
    ::close(fds[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    Sample s;
    if (std::sscanf(out.c_str(), "%lf %ld %lf %ld %ld %ld", &s.firstSeconds, &s.firstFaults,
                    &s.laterSeconds, &s.laterFaults, &s.sectors, &s.walls) != 6)
        return std::nullopt;
    return s;
}

void timeFirstEditInFreshProcess(benchmark::State& state, const SavedMap& saved, Edit edit) {
    if (!saved.written) {
        state.SkipWithError("the map was not written");
        return;
    }
    Sample total, last;
    for (auto _ : state) {
        const std::optional<Sample> sample = sampleInFreshProcess(saved, edit);
        if (!sample) {
            state.SkipWithError("a child process did not report its edits");
            break;
        }
        state.SetIterationTime(sample->firstSeconds);
        total.laterSeconds += sample->laterSeconds;
        total.firstFaults += sample->firstFaults;
        total.laterFaults += sample->laterFaults;
        last = *sample;
    }
    using benchmark::Counter;
    state.counters["later_ms"] = Counter(total.laterSeconds * 1e3, Counter::kAvgIterations);
    state.counters["first_faults"] = Counter(double(total.firstFaults), Counter::kAvgIterations);
    state.counters["later_faults"] = Counter(double(total.laterFaults), Counter::kAvgIterations);
    state.counters["sectors"] = double(last.sectors);
    state.counters["walls"] = double(last.walls);
}

void BM_FirstRipOfLargestHall(benchmark::State& state) {
    timeFirstEditInFreshProcess(state, hallTown(), Edit::RipOfRoom);
}
BENCHMARK(BM_FirstRipOfLargestHall)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstRipOfRoomOfFullMap(benchmark::State& state) {
    timeFirstEditInFreshProcess(state, fullMap(), Edit::RipOfRoom);
}
BENCHMARK(BM_FirstRipOfRoomOfFullMap)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstMirrorOfFullMap(benchmark::State& state) {
    timeFirstEditInFreshProcess(state, fullMap(), Edit::MirrorOfEveryRoom);
}
BENCHMARK(BM_FirstMirrorOfFullMap)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel

// The child runs before Google Benchmark sees the arguments: it times one sample and exits.
int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], korvel::kChildSwitch) == 0)
        return korvel::timeEditsInThisProcess(argv[2], argv[3], argv[4]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
