// Line of sight through the openings between sectors, and tests on a sector's outline: whether
// a segment between two vertices crosses its walls, whether three vertices make an ear, and a
// point's coordinates in the frame of a segment.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Mainm.h"
#include "map/GeometryQueries.h"
#include "map/MapStore.h"

namespace korvel {

// Whether (x2, y2, z2) is seen from (x1, y1, z1) in sector1: the line is followed from sector to
// sector through two-sided walls whose opening (between the higher floor and the lower ceiling)
// it passes. A start outside the map, a one-sided wall, a link outside the map or more than 1024
// sector changes answer false. z grows downward.
bool scanLine(const MapStore& map, double x1, double y1, double z1, int32_t sector1, double x2,
              double y2, double z2);

// scanLine for many lines in a row over a map that stays as it is (the shaded plan asks one per
// light per pixel): what depends on the map alone, which sectors can be walked, their walls'
// points and lines and their level floors and ceilings, is worked out once, and each wall's tests
// divide only when they must. The answers are scanLine's, to the last bit.
class SightLines {
public:
    explicit SightLines(const MapStore& map);
    bool scan(double x1, double y1, double z1, int32_t sector1, double x2, double y2,
              double z2) const;

    // A start that many lines share (a light): what its first sector's walls make of it alone
    // is worked out once.
    struct Origin {
        double x = 0, y = 0;
        int32_t sector = -1;
        bool walkable = false;  // the sector can be walked
        // The first sector's walls the start lies strictly inside of, with its offsets from
        // their start points and their lines' t numerators.
        struct Wall {
            int32_t wall;
            double offX, offY, tNumerator;
        };
        std::vector<Wall> walls;
    };
    Origin origin(double x1, double y1, int32_t sector1) const;
    // scan(origin's x, y, z1, origin's sector, x2, y2, z2).
    bool scan(const Origin& from, double z1, double x2, double y2, double z2) const;

    // What the lines from an origin to the points of a block (x from xLo to xHi, y from yLo to
    // yHi: the pixels of a piece of the shaded plan) have in common, found in whole numbers,
    // which decide exactly where the walk's own rounding could matter: the first sector's walls
    // some of them may leave by (those that no such line can reach are left out), and, when they
    // all leave by one wall, what lies behind it.
    struct RunExits {
        double originX = 0, originY = 0;
        int32_t xLo = 0, xHi = 0, yLo = 0, yHi = 0;
        std::vector<Origin::Wall> walls;
        // Every line leaves by walls[0] and none goes on (or the start cannot be walked).
        bool closed = false;
        // Or every line leaves by walls[0] and the opening there lies within these bounds:
        bool openingKnown = false;
        int64_t floorAbove = 0, ceilingBelow = 0;
        double tLow = 0;  // and the lines cross the wall at least this far along
        // Whether the line from height z1 to height z2 stops at that wall: its height there lies
        // between z2 and its height tLow of the way, give or take far more than rounding.
        bool stops(double z1, double z2) const {
            if (closed) return true;
            if (!openingKnown) return false;
            constexpr double kMargin = 1.0 / 64;
            const double near = z1 + (z2 - z1) * tLow;
            return std::min(near, z2) - kMargin > double(floorAbove) ||
                   std::max(near, z2) + kMargin < double(ceilingBelow);
        }
        // The sectors further on: a line that entered a level's sector through `entry` and
        // starts within its box leaves by one of `walls` or by none, as the whole sector's
        // walls would have it. Found when the block's first line is walked.
        struct Level {
            int32_t entry = -1;
            double loX = 0, loY = 0, hiX = 0, hiY = 0;
            std::vector<int32_t> walls;
        };
        std::vector<Level> levels;
        bool levelsFound = false;
    };
    void runExits(const Origin& from, int32_t xLo, int32_t xHi, int32_t yLo, int32_t yHi,
                  RunExits& out) const;
    // scan(from, z1, x2, y2, z2) for a point of that block, trying only the walls the block's
    // lines can leave by.
    bool scan(const Origin& from, RunExits& exits, double z1, double x2, double y2,
              double z2) const;
    // The same without working out the levels.
    bool scanWithoutLevels(const Origin& from, const RunExits& exits, double z1, double x2,
                           double y2, double z2) const;

    // Whether the lines from an origin at height z1 to the points of that block on a plane
    // (heights as given) all stop, found in whole numbers: every sector the walks can come to
    // has an exit every line takes, and every opening they can pass to a sector not yet seen
    // stops them. A line passing close to a vertex where two exits meet is left to its walk.
    struct Shadow {
        bool holds = false;
        int32_t xLo = 0, xHi = 0, yLo = 0, yHi = 0;
        struct Near {
            int64_t x, y, k;  // the line must pass the vertex (x, y) with a cross product of k
        };
        std::vector<Near> near;
        int64_t ox = 0, oy = 0;
        // Whether the line to (x, y) certainly stops.
        bool covers(int32_t x, int32_t y) const {
            if (!holds || x < xLo || x > xHi || y < yLo || y > yHi) return false;
            for (const Near& v : near) {
                const int64_t c = (x - ox) * (v.y - oy) - (y - oy) * (v.x - ox);
                if (c < v.k && c > -v.k) return false;
            }
            return true;
        }
        // Whether the lines to every point from (xLo, y) to (xHi, y) certainly stop: the cross
        // products change linearly along the row.
        bool coversRow(int32_t from, int32_t to, int32_t y) const {
            if (!holds || from < xLo || to > xHi || y < yLo || y > yHi) return false;
            for (const Near& v : near) {
                const int64_t a = (from - ox) * (v.y - oy) - (y - oy) * (v.x - ox);
                const int64_t b = (to - ox) * (v.y - oy) - (y - oy) * (v.x - ox);
                if (!((a >= v.k && b >= v.k) || (a <= -v.k && b <= -v.k))) return false;
            }
            return true;
        }
    };
    void findShadow(const Origin& from, const RunExits& exits, int32_t z1,
                    const PlaneHeights& plane, Shadow& out) const;

private:
    // A wall from p to q, with the terms of its line that signedDistToLine and
    // segIntersectParam work out the same way for every line.
    struct Wall {
        double px, py, qx, qy;
        double wx, wy;    // q - p
        double a, b, k;   // the line's (py - qy) x + (qx - px) y + (px qy - py qx)
        bool skip;        // no length
        bool chainWhole;  // both ends whole numbers within the bound the chains of levels keep
    };
    struct Sector {
        bool sound;
        PlaneHeights floor, ceiling;
    };
    // The best exit of the sector from the wall loop's step, its t and where it lies.
    struct Exit {
        int32_t wall = -1;
        double t = 1e31;
        DoublePoint at;
    };
    // Whether wall e, which the line from (sx, sy) along (ex, ey) passes the tests before the
    // crossing for, offers an exit ahead of `best`; updates best when it does. off: (sx, sy) -
    // p; nt: the crossing's t numerator.
    [[gnu::always_inline]] static inline void tryExit(const Wall& e, int32_t w, double sx,
                                                      double sy, double ex, double ey, double offX,
                                                      double offY, double nt, Exit& best);
    // The first exit of a walkable sector for the line from (sx, sy) to (x2, y2).
    Exit findExit(int32_t sector, double sx, double sy, double x2, double y2) const;
    // findExit over some of the sector's walls, in their order.
    Exit findExitAmong(const std::vector<int32_t>& walls, double sx, double sy, double x2,
                       double y2) const;
    // A line of a step of the walk, with its box and its run.
    struct Line {
        double sx, sy, x2, y2;
        double loX, hiX, loY, hiY;
        double ex, ey;
    };
    static Line lineOf(double sx, double sy, double x2, double y2);
    // findExit's tests of one wall.
    [[gnu::always_inline]] inline void tryWall(int32_t w, const Line& l, Exit& best) const;
    // The rest of a walk from a sector's exit on: the answer scan gives. With a block's exits,
    // the levels that hold for the line stand for the whole sectors' walls.
    bool walkOn(Exit exit, int32_t sector, double z1, double x2, double y2, double z2,
                const RunExits* block = nullptr) const;
    // The first step of scan from an origin, over the given walls of its list.
    bool scanFrom(const Origin& from, const std::vector<Origin::Wall>& walls, double z1, double x2,
                  double y2, double z2, const RunExits* block) const;
    void findLevels(RunExits& exits) const;
    // findShadow's proof, from the light's sector on: whether it holds, with the vertices the
    // lines must keep clear of.
    bool shadowHolds(const RunExits& exits, int32_t sector, int32_t z1, const PlaneHeights& plane,
                     Shadow& out) const;
    int32_t floorAt(int32_t rx, int32_t ry, int32_t s) const;
    int32_t ceilingAt(int32_t rx, int32_t ry, int32_t s) const;

    const MapStore& map_;
    std::vector<Sector> sectors_;
    std::vector<Wall> walls_;
};

// Whether the segment from the start of wall a to the start of wall b crosses a wall of the
// sector or passes through one of its vertices between walls on both sides.
bool isSelfIntersecting(const MapStore& map, int32_t a, int32_t b, int32_t sector);

// Whether the vertices of walls a, b, c make an ear of the sector: no vertex strictly inside the
// counterclockwise triangle, and the triangle's centroid strictly inside the sector.
bool isEarTriangle(const MapStore& map, int32_t a, int32_t b, int32_t c, int32_t sector);

// The point's distance along A->B (measured from the line through A at right angles to it) and
// across it (positive to the left), both floored.
struct SegmentFrame {
    int32_t along = 0, across = 0;
};
SegmentFrame toSegmentFrame(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py);

}  // namespace korvel
