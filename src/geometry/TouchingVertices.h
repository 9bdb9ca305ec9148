// Corners that touch walls through a transform: shipped maps hold corners lying on another wall of
// their sector between its ends (a hole's corner on the outer loop, a thin bar's tip on the far
// wall, the corners of walls that run out along a bar and back on top of one another). Rounding
// each moved corner to whole units on its own puts such a corner a unit to one side or the other
// of the wall it touched, and its walls then cross that wall; it is put back on the wall instead,
// or on the side its own walls come from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Mainm.h"
#include "map/BoxPairs.h"
#include "map/MapStore.h"

namespace korvel {

class TouchingVertices {
public:
    // Taken before the transform moves anything: the start points of the moved walls
    // (`movedWalls`, by index) that lie on a moved wall of their sector between its ends, or
    // beside its middle within two units (where an earlier rounding left them), the wall's end
    // moving too. Corners in one place count as one and move together.
    TouchingVertices(const MapStore& map, std::span<const int32_t> movedWalls);

    // After the move, while the walls keep their indices; `mirrors` when the transform turns the
    // plane over. A wall is taken where the move put its ends; for a point on it, its ends are
    // those of the stretch of its line the point lay on (the corners on that line that touch
    // none of its walls). A point's place on its wall is as far along it as in the source: the
    // wall stays straight where a warp bends the plane. A point stays where it was rounded to
    // while it is on the walls it lay on and beside, within two units and on its side, those it
    // lay beside, and its walls cross no more walls of their sectors, turn back at no more
    // corners and meet no more corners there than in the source. Otherwise it goes, among the
    // whole points within two units of its place on its first wall that keep it so, to the one
    // on that wall nearest to its place, else to the one nearest to the wall on the side it lay
    // on (for a point on the wall, the side its own walls run to). Where none does, it stays
    // where it was rounded to. Points that find no place one at a time (two on one wall, joined
    // by a wall lying on it, each crossing the wall through the other while the other stays)
    // then go together, each to the first of those whole points whatever it makes cross, and
    // are placed again from there; that stands when it leaves fewer faults their source lacked.
    void keepTouching(MapStore& map, bool mirrors) const;

    bool empty() const { return touching_.empty(); }

private:
    struct SectorWall {
        int32_t wall, sector;
    };
    // Corners in one place among the moved walls' start points.
    struct Point {
        IntPoint source;
        std::vector<int32_t> starts;  // the moved walls starting there
        // Of a touching point: the walls starting or ending there, their sectors, and the corners
        // whose turn its place decides (wall before, wall, wall after).
        std::vector<SectorWall> walls;
        std::vector<int32_t> sectors;
        std::vector<std::array<int32_t, 3>> corners;
    };
    struct Faults {
        int32_t crossings = 0, spikes = 0, meetings = 0;
        bool within(const Faults& o) const {
            return crossings <= o.crossings && spikes <= o.spikes && meetings <= o.meetings;
        }
    };
    // A wall a point touches: the points at its ends, the point's place between them (0 at low,
    // 1 at high), the side of the line from low to high it keeps to (+1 left, -1 right, 0 either)
    // and whether it lay on the wall or beside it.
    struct Contact {
        int32_t low, high;
        double along;
        int32_t side;
        bool on;
    };
    struct Touching {
        int32_t point;                  // index in points_
        std::vector<Contact> contacts;  // those it lies on first
        Faults before;
    };

    IntPoint at(const MapStore& map, int32_t point) const;
    // The walls of the point's sectors whose box meets `region`.
    std::vector<SectorWall> wallsNear(const MapStore& map, const Point& p, const Box64& region,
                                      int64_t& budget) const;
    Faults faultsAt(const MapStore& map, const Point& p, const std::vector<SectorWall>& near,
                    int64_t& budget) const;
    // A wall a point touches as the move left it: its ends, and the side (turned over by a
    // mirror) and whether it lay on it, as in its Contact.
    struct WallNow {
        IntPoint lo, hi;
        int32_t side;
        bool on;
    };
    std::vector<WallNow> wallsNow(const MapStore& map, const Touching& t, bool mirrors) const;
    // The whole points the point may go to, best first, whatever they make cross.
    std::vector<IntPoint> tries(const Touching& t, const std::vector<WallNow>& walls) const;
    static void moveTo(MapStore& map, const Point& p, IntPoint c);
    // Puts the point where it touches its walls as it did with no fault its source lacked; false
    // (and left where it was) when no place near does.
    bool place(MapStore& map, const Touching& t, bool mirrors, int64_t& budget) const;
    // The faults at the point that its source did not have.
    int32_t faultsBeyondSource(const MapStore& map, const Touching& t, int64_t& budget) const;

    std::vector<Point> points_;
    std::vector<Touching> touching_;  // in the order they are placed
};

}  // namespace korvel
