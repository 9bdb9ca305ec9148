// Link repair of two-sided walls: a wall between two sectors is stored once in each, the two
// records running in opposite directions and naming each other. After a geometry edit these
// links are found again by the walls' end points. Links are always written on both sides, and
// a wall is linked only with a candidate that is free or already linked to it, so no repair
// leaves a one-way link.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Mainm.h"
#include "map/MapClipboard.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Whether a wall that link repair finds without length goes at once (the rule), or stays for the
// caller, whose pass needs the walls' numbers to hold until it ends.
enum class ZeroLengthWalls : uint8_t { Go, Stay };

// Where link repair looks for a wall's twin: among the walls a finder offers at the wall's end
// point. The one who starts a repair chooses the finder and hands it to every check: a pass over
// every wall (EveryWall), an index of every wall's start (StartPointIndex), the walls at a few
// points found in one pass (WallsAtPoints), or just the walls an operation lists (ListedWalls).
// The first three offer what a pass over every wall would; they differ in cost and in what they
// stay valid through.
class WallFinder {
public:
    virtual ~WallFinder() = default;
    // checkWallPointer through this finder: each finder runs the one repair with its own search
    // built in, so that a pass over many walls pays no call per wall it looks at.
    virtual int32_t relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                           bool ignoreExtra, ZeroLengthWalls zero) = 0;
    // A check removed walls (of no length), renumbering those above them.
    virtual void wallsRemoved(const MapStore& map) = 0;
};

// A pass over every wall for every question: valid whatever happens to the walls.
class EveryWall final : public WallFinder {
public:
    int32_t relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid, bool ignoreExtra,
                   ZeroLengthWalls zero) override;
    void wallsRemoved(const MapStore&) override {}
    // Calls visit(j) for the walls starting at p, in index order.
    template <typename Visit>
    void forEachAt(const MapStore& map, IntPoint p, Visit visit) const;
};

// Every wall by its start point, sorted once (in the map's work space): valid while walls are
// only relinked or removed, which it follows without sorting again, or reordered within a block
// that it is told of.
class StartPointIndex final : public WallFinder {
public:
    explicit StartPointIndex(MapStore& map);
    int32_t relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid, bool ignoreExtra,
                   ZeroLengthWalls zero) override;
    void wallsRemoved(const MapStore& map) override;
    // Walls first..first+count-1 changed places among themselves, the same points starting as
    // many of them as before (a block whose loops were turned or begin elsewhere): their entries
    // follow, at the cost of the block.
    void blockReordered(int32_t first, int32_t count);
    template <typename Visit>
    void forEachAt(const MapStore& map, IntPoint p, Visit visit) const;

private:
    void build();
    // Fills the start slots from the sorted entries.
    void findFirstEntries();

    MapStore& map_;
    int32_t size_ = 0;
    std::vector<uint64_t> keyOf_;  // the start point of each wall by its number
    std::vector<int32_t> placeOf_;  // where each wall's entry is, by its number
    std::vector<int32_t> newNumber_;
    std::vector<WallPointKey> moved_;
    std::vector<int32_t> places_;
    // How many of the map's start slots (MapWorkspace::startSlots) the index uses: where each
    // point's entries begin, hashed by the point, so that a lookup costs a probe or two rather
    // than a search of the whole index. Entries keep their places while a block is reordered,
    // so the slots hold until walls are removed.
    size_t slots_ = 0;
};

// The walls that start at a few points, found in one pass over the map when it is made; any
// other point, and every point once a check removed a wall, gets a pass of its own.
class WallsAtPoints final : public WallFinder {
public:
    WallsAtPoints(const MapStore& map, const std::vector<IntPoint>& points);
    // The points of walls first..end-1, starts and ends.
    WallsAtPoints(const MapStore& map, int32_t first, int32_t end);
    static WallsAtPoints ofSector(const MapStore& map, int32_t sector);
    int32_t relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid, bool ignoreExtra,
                   ZeroLengthWalls zero) override;
    void wallsRemoved(const MapStore&) override { passes_ = true; }
    template <typename Visit>
    void forEachAt(const MapStore& map, IntPoint p, Visit visit) const;

    // For a run of insertions (the vertices of a cut), one pass over the map for all of them:
    // whether the walls starting at p are known and no wall was removed since the pass, and,
    // after insertWallAfter(w), taking in the new wall w + 1 and the renumbering above w.
    bool knows(const MapStore& map, IntPoint p) const;
    // Whether a wall starts at p, for a point it knows.
    bool anyWallStartsAt(IntPoint p) const;
    void wallInsertedAfter(const MapStore& map, int32_t w);

private:
    void scan(const MapStore& map, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);

    bool passes_ = false;
    int32_t wallCount_;
    std::vector<uint64_t> points_;
    std::vector<WallPointKey> starts_;
};

// Only the walls listed, where they start when it is made (or refreshed): for an operation that
// links its own walls with each other and with a few chosen others, and leaves the rest of the
// map alone. Valid while the listed walls keep their numbers and points.
class ListedWalls final : public WallFinder {
public:
    ListedWalls(const MapStore& map, std::vector<int32_t> walls);
    // The listed walls moved.
    void refresh(const MapStore& map);
    // The same where only these walls moved, all of them from the point `from`: a listed one's
    // entry follows it, the others keep theirs.
    void moved(const MapStore& map, IntPoint from, const std::vector<int32_t>& walls);
    int32_t relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid, bool ignoreExtra,
                   ZeroLengthWalls zero) override;
    void wallsRemoved(const MapStore&) override { walls_.clear(), starts_.clear(); }
    template <typename Visit>
    void forEachAt(const MapStore& map, IntPoint p, Visit visit) const;
    // The listed walls starting at p, in index order.
    std::vector<int32_t> wallsAt(IntPoint p) const;
    // The listed walls starting within a unit of p in x and y, not at p itself.
    std::vector<int32_t> wallsNear(IntPoint p) const;

private:
    std::vector<int32_t> walls_;
    std::vector<WallPointKey> starts_;
};

// Keeps w's link when it is consistent (with keepValid nothing else happens); otherwise
// unlinks both sides and links w with the last shown wall of another sector that the finder
// offers at w's end and that runs back to w's start (with the same `extra` unless
// ignoreExtra), taking that wall's `extra`. A wall of zero length is then removed (message
// 716), unless it is to stay, so wallCount may shrink and w may name another wall afterwards.
// Returns the wall linked, or -1.
int32_t checkWallPointer(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                         bool ignoreExtra, WallFinder& finder,
                         ZeroLengthWalls zero = ZeroLengthWalls::Go);
// The same, looking through every wall.
int32_t checkWallPointer(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                         bool ignoreExtra);

// checkWallPointer(w, no, no) for every wall marked kPassRelink, in index order, clearing the
// marks; walls removed on the way (zero length) are accounted for, so no marked wall is missed.
// A few marked walls are looked for at their points, many through an index of every start.
void relinkMarkedWalls(MapStore& map, MapEvents& events);
// The same for the walls marked with `bit`, with ignoreExtra as given; after each wall, `after`
// learns the wall, the wall it was linked with (or -1) and how many walls its repair removed
// (then the wall's number names another wall).
struct RelinkedWall {
    int32_t wall, linked, removed;
};
void relinkMarkedWalls(MapStore& map, MapEvents& events, uint8_t bit, bool ignoreExtra,
                       const std::function<void(const RelinkedWall&)>& after);
// relinkMarkedWalls(map, events) through the caller's finder, for a run of repairs that keeps one
// finder through the edits between them; every marked wall lies from `from` to `end` - 1, so the
// pass reads no mark outside them. A wall removed on the way moves the others down, never up.
void relinkMarkedWalls(MapStore& map, MapEvents& events, WallFinder& finder, int32_t from,
                       int32_t end);

// checkWallPointer on every wall of sector s (and on the wall it links to), squaring the
// texture when asked; the block is re-read after each wall, since a wall of zero length goes.
void linkSectorWalls(MapStore& map, MapEvents& events, int32_t s, bool square);
// linkSectorWalls on sectors first..last in turn.
void linkSectorsWalls(MapStore& map, MapEvents& events, int32_t first, int32_t last, bool square);

// Removes w when its end points coincide; zeroWallRemoved tells whether it did.
bool checkZeroWall(MapStore& map, MapEvents& events, int32_t w);

// checkWallPointer(i, no, no) for every shown wall from the last to the first, as the repair
// command runs it, with one progress step per wall checked. Finds candidates through an index
// of wall start points, so the result is the same as wall-by-wall calls in a fraction of the
// time.
void repairWallLinks(MapStore& map, MapEvents& events);

// clipbCheckWallPointer: checkWallPointer for a wall of the clipboard.
// Link repair among the clipboard's own walls: an inconsistent link is cleared; then w is
// linked with the last free clipboard wall of another clipboard sector that runs the other way
// round between its end points. Returns the wall linked, or -1.
int32_t clipbCheckWallPointer(MapClipboard& clip, int32_t w);

}  // namespace korvel
