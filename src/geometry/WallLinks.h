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

// Keeps w's link when it is consistent (with keepValid nothing else happens); otherwise
// unlinks both sides and links w with the last shown wall of another sector that runs between
// w's end points the other way round (with the same `extra` unless ignoreExtra), taking that
// wall's `extra`. A wall of zero length is then removed (message 716), so wallCount may shrink
// and w may name another wall afterwards. Returns the wall linked, or -1.
int32_t checkWallPointer(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                         bool ignoreExtra);

// checkWallPointer(w, no, no) for every wall marked kPassRelink, in index order, clearing the
// marks; walls removed on the way (zero length) are accounted for, so no marked wall is missed.
void relinkMarkedWalls(MapStore& map, MapEvents& events);
// The same for the walls marked with `bit`, with ignoreExtra as given; after each wall, `after`
// learns the wall, the wall it was linked with (or -1) and how many walls its repair removed
// (then the wall's number names another wall).
struct RelinkedWall {
    int32_t wall, linked, removed;
};
void relinkMarkedWalls(MapStore& map, MapEvents& events, uint8_t bit, bool ignoreExtra,
                       const std::function<void(const RelinkedWall&)>& after);

// checkWallPointer for a few walls and their partners, one after another: the walls that start
// at the points of a range of walls (a sector's, say) are found in one pass over the map when
// this is made, and every check is the same as checkWallPointer's. After a check removes a wall,
// the checks look at every wall again.
class RangeRelinker {
public:
    RangeRelinker(const MapStore& map, int32_t first, int32_t end);
    // The walls that start at these points.
    RangeRelinker(const MapStore& map, const std::vector<IntPoint>& points);
    // The walls of the sector's range.
    static RangeRelinker ofSector(const MapStore& map, int32_t sector);
    int32_t check(MapStore& map, MapEvents& events, int32_t w, bool keepValid, bool ignoreExtra);

    // For a run of insertions (the vertices of a cut), one pass over the map for all of them:
    // whether the walls starting at p are known and no wall was removed since the pass, and,
    // after insertWallAfter(w), taking in the new wall w + 1 and the renumbering above w.
    bool knows(const MapStore& map, IntPoint p) const;
    // Whether a wall starts at p, for a point it knows.
    bool anyWallStartsAt(IntPoint p) const;
    void wallInsertedAfter(const MapStore& map, int32_t w);

private:
    void scan(const MapStore& map, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);

    int32_t wallCount_;
    std::vector<uint64_t> points_;
    std::vector<WallPointKey> starts_;
};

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
