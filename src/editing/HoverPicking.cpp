/*
 * Works out what lies under the mouse each frame, in the plan view and the side view.
 * pickPlanHover turns the mouse into map units, both whole and 1/64, with y flipped. It snaps the
 * hit point to the square or affine grid, then picks vertex, sprite, sector and wall in that order
 * and reads the cursor heights; pickWall depends on the hovered sector and hit point set before
 * it. pickSideHover does the same from the side projection, picking a sprite, then a section band
 * or a part of the subject wall. Stacked objects go into a thread_local Candidates list that
 * cycles the hover, and a thread_local RangeAnswers caches point-in-sector tests per wall range.
 */
#include "editing/HoverPicking.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editing/tools/AffineGridTool.h"
#include "geometry/DragMath.h"
#include "map/GeometryQueries.h"
#include "map/MapStore.h"
#include "ui/InputState.h"
#include "views/HoverState.h"
#include "views/Settings.h"
#include "views/SideViewPoints.h"
#include "views/ToolState.h"
#include "views/ViewState.h"

namespace korvel {

namespace {

constexpr uint8_t kShown = uint8_t(HiddenState::Shown);
constexpr uint8_t kHidden = uint8_t(HiddenState::Hidden);
// Offsets beyond this are too far to be picked and too large to square safely as one number.
constexpr double kFarOffset = 20000000;
// A wall's foot point or side distance this large means the mouse is nowhere near it.
constexpr double kFarOnWall = 200000000;

// Objects stacked at one spot, collected in index order with how many of them are selected.
// Kept between calls so that picking allocates nothing once it has run.
struct Candidates {
    std::vector<int32_t> items;
    int32_t selected = 0;
    void restart() {
        items.clear();
        selected = 0;
    }
    void add(int32_t i, bool isSelected) {
        items.push_back(i);
        if (isSelected) ++selected;
    }
};

// One list per thread, reused. pickVertexBy and pickSector each restart it, so its contents hold
// only until the next pick.
Candidates& scratch() {
    thread_local Candidates c;
    return c;
}

// The first candidate, unless some but not all are selected: then the first unselected one met
// after a selected one, walking round from the first. Clicking the hovered object to select it
// therefore moves the hover on to the next object of the stack.
template <typename IsSelected>
int32_t cycledHover(const Candidates& c, IsSelected isSelected) {
    const auto n = int32_t(c.items.size());
    if (n == 0) return -1;
    // With none or all selected there is nothing to cycle past.
    if (c.selected == 0 || c.selected == n) return c.items[0];
    bool seenSelected = false;
    // Two rounds let the walk wrap: items 4, 7, 9 with only 9 selected give 4, met after 9 on the
    // second round.
    for (int32_t i = 0; i < 2 * n; ++i) {
        const int32_t item = c.items[size_t(i % n)];
        if (isSelected(item))
            seenSelected = true;
        else if (seenSelected)
            return item;
    }
    return c.items[0];
}

double distance64(int64_t dx, int64_t dy) {
    // Squares are taken in doubles, so large int64 offsets cannot overflow; the result is floored.
    return std::floor(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
}

void pickHitPoint(const PlanPick& pick, HoverState& h) {
    const Settings& s = pick.settings;
    const bool affine = snapsToAffineGrid(s, pick.tool);
    h.hitPointX = h.mouseMapX;
    h.hitPointY = h.mouseMapY;
    // Without grid snap the hit point is the mouse point itself.
    if (!s.snapToGrid) return;
    if (!affine) {
        h.hitPointX = snapToStep(h.mouseMapX, s.gridSpacing);
        h.hitPointY = snapToStep(h.mouseMapY, s.gridSpacing);
        return;
    }
    const double step = pick.tool.affineGridStep;
    const double a = s.affineGridXx * step, b = s.affineGridYx * step;
    const double c = s.affineGridXy * step, d = s.affineGridYy * step;
    const double det = c * b - d * a;
    // A singular or non-finite grid basis leaves the unsnapped mouse point.
    if (det == 0 || !std::isfinite(det)) return;
    const double mx = h.mouseMapX, my = h.mouseMapY;
    const double x1 = s.affineGridX1, y1 = s.affineGridY1;
    // u and v are the mouse's coordinates in the basis (a,b), (c,d) about (x1,y1), rounded to the
    // nearest lattice point and mapped back below. With axes (1,0) and (0,1), step 32 and origin
    // 0, mouse x 50 gives u = floor(1.5625 + 0.5) = 2, so the hit x is 64.
    const double u = safeFloor((my * c - mx * d + x1 * d - y1 * c) / det + 0.5);
    const double v = safeFloor((mx * b - my * a + y1 * a - x1 * b) / det + 0.5);
    h.hitPointX = safeFloor(u * a + v * c + x1 + 0.5);
    h.hitPointY = safeFloor(u * b + v * d + y1 + 0.5);
}

// The drag under way when it drags one vertex, which follows the pointer; null otherwise.
const DragPoints* oneVertexDrag(const MapStore& map, const DragPoints* drag) {
    const int32_t listed = map.movedWallCount;
    // A count of 0, or the all-walls-marked value and above, means no list of moved walls.
    return listed > 0 && listed < kAllWallsMarked ? drag : nullptr;
}

// Where wall w's start point stood when the one-vertex drag took hold of it: the walls it drags
// stand where the last frame put them.
IntPoint standingPoint(const MapStore& map, const DragPoints& drag, int32_t w) {
    const IntPoint at{map.walls[w].x, map.walls[w].y};
    // Only a wall standing at the last drag target and listed in wallMoveState is reported at the
    // drag start; every other wall stands where the map says.
    if (at != IntPoint{drag.lastDragTargetX, drag.lastDragTargetY}) return at;
    for (int32_t i = 0; i < std::min(map.movedWallCount, kMaxWalls); ++i)
        if (map.wallMoveState[i] == w) return {drag.dragStartX, drag.dragStartY};
    return at;
}

// The vertex nearest the mouse, wall w's start point taken where standsAt(w) says.
template <typename StandsAt>
void pickVertexBy(const MapStore& map, const PlanPick& pick, HoverState& h, StandsAt standsAt) {
    const double zoom = pick.view.zoom;
    const Settings& s = pick.settings;
    // Distances are in 1/64 units, so at zoom 1 the cutoff of 1537 is about 24 map units.
    double radius = std::floor(zoom * 1536 + 1);
    const double snapRadius = std::floor(s.vertexSnapDistance * 64.0 * zoom + 1);
    Candidates& c = scratch();
    c.restart();
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (map.wallIgnored[w] != kShown) continue;
        const IntPoint wall = standsAt(w);
        // Both sides are in 1/64 units: the mouse's 64ths against the vertex position times 64.
        const double d = distance64(int64_t(h.mouseMapX64) - 64 * int64_t(wall.x),
                                    int64_t(h.mouseMapY64) - 64 * int64_t(wall.y));
        if (d > radius) continue;
        // A strictly nearer vertex starts the stack afresh; one at the same distance joins it, so
        // all vertices on one spot become candidates.
        if (d < radius) {
            c.restart();
            radius = d;
        }
        c.add(w, map.vertexSelected[w] != 0);
        // A vertex is tested here only when it is the nearest so far, so the hit point ends on the
        // nearest vertex within the snap radius.
        if (s.snapToGrid && d < snapRadius) {
            h.hitPointX = wall.x;
            h.hitPointY = wall.y;
            h.hoverVertexDistance = saturateToInt32(radius);  // any zoom is taken
        }
    }
    h.hoveredVertex = cycledHover(c, [&](int32_t w) { return map.vertexSelected[w] != 0; });
}

// Hovering runs every frame over every wall: only while one vertex is dragged is any wall asked
// whether it stands elsewhere than the map says.
void pickVertex(const MapStore& map, const PlanPick& pick, HoverState& h) {
    if (const DragPoints* drag = oneVertexDrag(map, pick.drag)) {
        pickVertexBy(map, pick, h, [&](int32_t w) { return standingPoint(map, *drag, w); });
        return;
    }
    pickVertexBy(map, pick, h, [&](int32_t w) { return IntPoint{map.walls[w].x, map.walls[w].y}; });
}

void pickSprite(const MapStore& map, const PlanPick& pick, HoverState& h) {
    // The same cutoff as for vertices, in 1/64 units.
    double best = std::floor(pick.view.zoom * 1536 + 1);
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (map.spriteIgnored[k] != kShown) continue;
        const SpriteRecord& sp = map.sprites[k];
        const int64_t dx = int64_t(h.mouseMapX64) - 64 * int64_t(sp.x);
        const int64_t dy = int64_t(h.mouseMapY64) - 64 * int64_t(sp.y);
        // Far offsets are dropped before squaring.
        if (std::abs(double(dx)) > kFarOffset || std::abs(double(dy)) > kFarOffset) continue;
        const double d = distance64(dx, dy);
        // An equal distance still replaces, so among sprites at one distance the highest index
        // wins.
        if (d > best) continue;
        best = d;
        h.hoveredSprite = k;
        h.hoverSpriteDistance = int32_t(d);
    }
}

// Whether the mouse lies in each range of walls asked about in one pick: sectors of a crafted
// map may all claim the same long range, and the answer is the range's alone. Per first wall,
// the last wall of the range last asked about and the answer (pass numbers date them).
struct RangeAnswers {
    std::vector<int32_t> last, inside;
    std::vector<uint32_t> pass;
    uint32_t passCount = 0;
    // The tables only grow; entries are dated by pass, so stale ones need no clearing.
    void begin(int32_t walls) {
        if (pass.size() < size_t(walls)) {
            last.resize(size_t(walls));
            inside.resize(size_t(walls));
            pass.resize(size_t(walls));
        }
        // When the pass number wraps to 0, every date is cleared and counting restarts at 1, so an
        // answer from long ago is never taken as current.
        if (++passCount == 0) {
            std::fill(pass.begin(), pass.end(), 0u);
            passCount = 1;
        }
    }
};

RangeAnswers& rangeAnswers() {
    thread_local RangeAnswers r;
    return r;
}

void pickSector(const MapStore& map, HoverState& h) {
    Candidates& c = scratch();
    c.restart();
    RangeAnswers& known = rangeAnswers();
    const int32_t walls = map.wallCount;
    // With no walls the cache is never begun, and each sector is tested directly.
    if (walls > 0) known.begin(walls);
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        if (map.sectorIgnored[s] != kShown) continue;
        int32_t inside;
        if (walls > 0) {
            // The range pointInSectorFine walks.
            const SectorRecord& sec = map.sectors[s];
            const int32_t first = clampWall(map, sec.wallptr);
            const int32_t last = clampWall(map, int32_t(sec.wallptr) + sec.wallnum - 1);
            const size_t k = size_t(first);
            // A stored answer is reused only if it was stored in this pass and for the same last
            // wall. Ranges that start together but end apart are each tested.
            if (known.pass[k] == known.passCount && known.last[k] == last) {
                inside = known.inside[k];
            } else {
                inside = pointInSectorFine(map, h.mouseMapX64, h.mouseMapY64, s);
                known.pass[k] = known.passCount;
                known.last[k] = last;
                known.inside[k] = inside;
            }
        } else {
            inside = pointInSectorFine(map, h.mouseMapX64, h.mouseMapY64, s);
        }
        if (inside) c.add(s, map.sectorSelected[s] != 0);
    }
    h.hoveredSector = cycledHover(c, [&](int32_t s) { return map.sectorSelected[s] != 0; });
}

// The wall nearest to the mouse on its inner side (walls of the hovered sector) or, outside
// every sector, on the outer side of a one-sided wall, whose foot point lies on the wall.
void pickWall(const MapStore& map, const PlanPick& pick, HoverState& h) {
    if (map.wallCount == 0) return;
    // The side distance f is in 1/64 units, so at zoom 1 this allows about 1000 map units.
    double radius = std::floor(pick.view.zoom * 64000);
    const bool inSector = isSector(map, h.hoveredSector);
    int32_t first = 0, last = map.wallCount - 1;
    // Inside a sector only that sector's walls are tried; outside, every wall is.
    if (inSector) {
        const SectorRecord& sec = map.sectors[h.hoveredSector];
        first = clampWall(map, sec.wallptr);
        last = clampWall(map, int32_t(sec.wallptr) + sec.wallnum - 1);
    }
    const double mx = h.mouseMapX64 / 64.0, my = h.mouseMapY64 / 64.0;
    for (int32_t w = first; w <= last; ++w) {
        const WallRecord& a = map.walls[w];
        if (map.wallIgnored[w] != kShown || !isWall(map, a.point2)) continue;
        // Outside every sector only one-sided walls count.
        if (!inSector && a.nextwall != -1) continue;
        const WallRecord& b = map.walls[a.point2];
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const double length = std::floor(std::sqrt(dx * dx + dy * dy));
        if (length < 1) continue;
        // t is the mouse's distance along the wall from its start; e is its signed distance from
        // the wall line, times 64.
        const double t = (dx * (mx - a.x) + dy * (my - a.y)) / length;
        const double e = (dx * (my - a.y) - dy * (mx - a.x)) * 64 / length;
        // The sign flips outside, so f stays non-negative only on the side of e that the case
        // wants.
        const double f = inSector ? std::floor(e) : -std::floor(e);
        // Written as !(x < limit) so NaN values are rejected too.
        if (!(std::abs(f) < kFarOnWall) || !(std::abs(t) < kFarOnWall)) continue;
        const double along = std::floor(t);
        // An equal f still replaces, so the later wall wins a tie.
        if (along < 0 || along > length || f < 0 || f > radius) continue;
        h.hoveredWall = w;
        radius = f;
    }
    // hoveredWall is written only on a find, so the caller must pass it in as -1 for this test to
    // mean none.
    if (h.hoveredWall < 0) return;
    const WallRecord& a = map.walls[h.hoveredWall];
    const WallRecord& b = map.walls[a.point2];
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    // The foot point is taken from the snapped hit point, on the perpendicular through it with
    // direction (dy, -dx).
    const IntPoint foot = lineIntersection(a.x, a.y, b.x, b.y, h.hitPointX, h.hitPointY,
                                           h.hitPointX + dy, h.hitPointY - dx);
    h.hoverWallPointX = foot.x;
    h.hoverWallPointY = foot.y;
}

void cursorHeights(const MapStore& map, HoverState& h) {
    if (!isSector(map, h.hoveredSector)) return;
    h.cursorFloorZ = getTrueFloorZ(map, h.mouseMapX, h.mouseMapY, h.hoveredSector);
    h.cursorCeilingZ = getTrueCeilingZ(map, h.mouseMapX, h.mouseMapY, h.hoveredSector);
}

// --- Side view ---

// The screen row of a height, the column of a position along the line.
struct SideRows {
    double scale, cornerX, cornerZ;
    int32_t column(double pos) const { return safeFloor((pos + cornerX) / scale); }
    int32_t row(double z) const { return safeFloor((-z / 16 + cornerZ) / scale); }
};

SideRows sideRows(const SideProjection& v) {
    // The inverse of pickSideHover's mouse mapping: there sx = (mouseX - centre) * scale -
    // originX, so column(sx) gives back mouseX.
    return {v.scale, kViewCentreX * v.scale + v.originX, kViewCentreY * v.scale + v.originZ};
}

bool within(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

void pickSideSprite(const MapStore& map, const SidePick& pick, HoverState& h) {
    // Offsets below are in height units, with x and y scaled by 16 to match z.
    double best = std::nearbyint(384 * pick.view.scale);
    const int32_t count = storedSprites(map);
    for (int32_t k = 0; k < count; ++k) {
        if (map.spriteIgnored[k] != kShown || pick.subject.sideViewSprites[k] == 0) continue;
        const SpriteRecord& sp = map.sprites[k];
        const double dx = 16 * (double(h.mouseMapX) - sp.x);
        const double dy = 16 * (double(h.mouseMapY) - sp.y);
        const double dz = double(h.sideMouseZ) - sp.z;
        if (std::abs(dx) > kFarOffset || std::abs(dy) > kFarOffset || std::abs(dz) > kFarOffset)
            continue;
        const double d = std::floor(std::sqrt(dx * dx + dy * dy + dz * dz));
        if (d > best) continue;
        best = d;
        h.hoveredSprite = k;
    }
}

// The sector band of the section under the mouse: the first slice whose column range and
// interpolated floor and ceiling rows hold it.
void pickSectionBand(const MapStore& map, const SidePick& pick, HoverState& h) {
    h.hoveredSector = -1;
    h.sideHoverPart = 0;
    const SideRows r = sideRows(pick.view);
    const ViewState& v = pick.subject;
    const int32_t count = std::clamp(v.sectionSliceCount, 0, kMaxSectionSlices);
    for (int32_t i = 0; i < count; ++i) {
        const SectionSlice& sl = v.sectionSlices[i];
        // Only hidden sectors are passed over; sectors filtered out by height can still be picked
        // here.
        if (!isSector(map, sl.sector) || map.sectorIgnored[sl.sector] == kHidden) continue;
        const int32_t x1 = r.column(sl.startPos), x2 = r.column(sl.endPos);
        // Zero-width slices are skipped; both end columns count as inside.
        if (x1 == x2 || !within(pick.mouseX, x1, x2)) continue;
        // p is 0 at the slice's end column and 1 at its start.
        const auto p = float(double(x2 - pick.mouseX) / (double(x2) - x1));
        const int32_t yc =
            safeFloor(lerpSingle(float(r.row(sl.ceilingZEnd)), float(r.row(sl.ceilingZStart)), p));
        const int32_t yf =
            safeFloor(lerpSingle(float(r.row(sl.floorZEnd)), float(r.row(sl.floorZStart)), p));
        if (!within(pick.mouseY, yf, yc)) continue;
        h.hoveredSector = sl.sector;
        // 1 means the floor row is nearer and 2 the ceiling row; a tie goes to the floor.
        h.sideHoverPart = std::abs(pick.mouseY - yf) <= std::abs(pick.mouseY - yc) ? 1 : 2;
        return;
    }
}

// Which part of the subject wall, and which of its height lines, lie under the mouse.
void pickWallPart(const MapStore& map, const SidePick& pick, HoverState& h) {
    h.sideViewWallPart = SideWallPart::None;
    h.sideHoverPart = 0;
    const int32_t w = pick.subject.sideViewSubject;
    if (!isWall(map, w) || !isWall(map, map.walls[w].point2)) return;
    const int32_t own = sectorOfWall(map, w);
    if (!isSector(map, own)) return;
    const WallRecord& a = map.walls[w];
    const WallRecord& b = map.walls[a.point2];
    const int32_t behind = a.nextsector;
    const bool twoSided = isSector(map, behind);

    const SideRows r = sideRows(pick.view);
    const float length = distSingle(float(a.x), float(a.y), float(b.x), float(b.y));
    const int32_t x0 = r.column(0), x1 = r.column(length);
    if (x0 == x1 || !within(pick.mouseX, x0, x1)) return;
    // t is the mouse's fraction along the wall in 16.16 fixed point, clamped to 0 to 65536.
    const auto t = int32_t(std::clamp<int64_t>(
        int64_t(std::floor(double(pick.mouseX - x0) * 65536 / (double(x1) - x0))), 0, 65536));
    // The row of the floor or ceiling of sector s, taken at both wall ends and interpolated by
    // lerpFixed at t.
    const auto rowAt = [&](bool floor, int32_t s) {
        const auto z = [&](const WallRecord& p) {
            return floor ? getTrueFloorZ(map, p.x, p.y, s) : getTrueCeilingZ(map, p.x, p.y, s);
        };
        return lerpFixed(r.row(z(a)), r.row(z(b)), t);
    };
    const int32_t my = pick.mouseY;
    const int32_t fo = rowAt(true, own), co = rowAt(false, own);
    if (!twoSided) {
        if (within(my, fo, co)) h.sideViewWallPart = SideWallPart::Whole;
        // Ties go to 1, the floor.
        h.sideHoverPart = std::abs(my - co) >= std::abs(my - fo) ? 1 : 2;
        return;
    }
    const int32_t fb = rowAt(true, behind), cb = rowAt(false, behind);
    // The later tests overwrite the earlier ones, so Masked wins over Upper and Upper over Lower.
    if (within(my, std::min({fb, co, fo}), std::max(std::min(fb, co), fo)))
        h.sideViewWallPart = SideWallPart::Lower;
    if (within(my, std::min(std::max(cb, fo), co), std::max({cb, fo, co})))
        h.sideViewWallPart = SideWallPart::Upper;
    if (my > std::max(fb, fo) && my < std::min(cb, co)) h.sideViewWallPart = SideWallPart::Masked;
    const int32_t dfo = std::abs(my - fo), dco = std::abs(my - co);
    const int32_t dfb = std::abs(my - fb), dcb = std::abs(my - cb);
    // The nearest of the four height lines: 4 behind ceiling, 2 own ceiling, 3 behind floor, 1 own
    // floor. Ties go in that order.
    if (dcb <= dfo && dcb <= dco && dcb <= dfb)
        h.sideHoverPart = 4;
    else if (dco <= dfo && dco <= dfb && dco <= dcb)
        h.sideHoverPart = 2;
    else if (dfb <= dfo && dfb <= dco && dfb <= dcb)
        h.sideHoverPart = 3;
    else
        h.sideHoverPart = 1;
}

}  // namespace

int32_t snapToStep(int32_t c, int64_t step) {
    // Rounds half away from zero to a multiple of step; a step below 1 acts as 1. For example c =
    // -25 with step 16 gives (-25 - 8) / 16 * 16 = -32.
    if (step < 1) step = 1;
    const int64_t sign = c > 0 ? 1 : c < 0 ? -1 : 0;
    const int64_t snapped = (int64_t(c) + sign * (step / 2)) / step * step;
    return int32_t(std::clamp<int64_t>(snapped, INT32_MIN, INT32_MAX));
}

void pickPlanHover(const MapStore& map, const PlanPick& pick, HoverState& h) {
    const double zoom = pick.view.zoom;
    // Pixels from the view centre, times zoom, less the origin; map y runs opposite to screen y.
    const double mx = (pick.mouseX - kViewCentreX) * zoom - pick.view.originX;
    const double my = (pick.mouseY - kViewCentreY) * zoom - pick.view.originY;
    h.mouseMapX = safeFloor(mx + 0.5);
    h.mouseMapY = -safeFloor(my + 0.5);
    h.mouseMapX64 = safeFloor(mx * 64 + 0.5);
    h.mouseMapY64 = -safeFloor(my * 64 + 0.5);
    // These start far, so they read as far unless a pick writes them.
    h.hoverVertexDistance = h.hoverSpriteDistance = kFarDistanceLong;

    // Runs first because vertex snapping may overwrite the hit point and pickWall reads it.
    pickHitPoint(pick, h);
    if (pick.settings.showVertices) pickVertex(map, pick, h);
    if (pick.settings.showSprites) pickSprite(map, pick, h);
    // Must precede pickWall, which limits itself to the hovered sector.
    pickSector(map, h);
    pickWall(map, pick, h);
    cursorHeights(map, h);
}

void pickSideHover(const MapStore& map, const SidePick& pick, HoverState& h) {
    const SideProjection& v = pick.view;
    const Settings& s = pick.settings;
    const SideViewSubjectKind kind = pick.subject.sideViewSubjectKind;
    const double sx = (pick.mouseX - kViewCentreX) * v.scale - v.originX;
    const double sz = (pick.mouseY - kViewCentreY) * v.scale - v.originZ;
    h.sideMouseZ = -safeFloor(sz * 16 + 0.5);
    // Heights use 16 units per map unit, so the z grid step is 16 times the spacing.
    h.hitPointZ =
        s.snapToGrid ? snapToStep(h.sideMouseZ, 16 * int64_t(s.gridSpacing)) : h.sideMouseZ;
    if (v.alongLine) {
        h.sideMousePos = safeFloor(sx + 0.5);
        h.sideHitPos = s.snapToGrid ? snapToStep(h.sideMousePos, s.gridSpacing) : h.sideMousePos;
        mapPointsFromSideView(v, h);
    } else {
        h.mouseMapX = h.hitPointX = v.x1;
        h.mouseMapY = h.hitPointY = v.y1;
        h.sideMousePos = h.sideHitPos = 0;
    }

    if (s.showSprites) pickSideSprite(map, pick, h);
    if (kind == SideViewSubjectKind::Section) pickSectionBand(map, pick, h);
    // While the left button is held, the wall part from the last frame is kept.
    if (kind == SideViewSubjectKind::Wall && !pick.leftButtonHeld) pickWallPart(map, pick, h);
    cursorHeights(map, h);
}

// Selections come before hovers, and the kind matching the selection mode is tried first within
// each.
void choosePanelSubject(const MapStore& map, const ToolState& tool, HoverState& h) {
    using P = PanelSubject;
    struct Test {
        bool holds;
        P subject;
    };
    const Test selSprites{map.selectedSpriteCount > 0, P::SelectedSprites};
    const Test selSectors{map.selectedSectorCount > 0, P::SelectedSectors};
    const Test selWalls{map.selectedWallCount > 0, P::SelectedWalls};
    const Test hovSprite{h.hoveredSprite >= 0, P::HoveredSprite};
    const Test hovSector{h.hoveredSector >= 0, P::HoveredSector};
    const Test hovWall{h.hoveredWall >= 0, P::HoveredWall};
    const auto first = [](std::initializer_list<Test> tests) {
        for (const Test& t : tests)
            if (t.holds) return t.subject;
        return P::None;
    };
    switch (tool.selectionMode) {
        case SelectionMode::Sprites:
        case SelectionMode::Vertices:
        case SelectionMode::SpritesAndVertices:
            h.panelSubject =
                first({selSprites, selSectors, selWalls, hovSprite, hovSector, hovWall});
            break;
        case SelectionMode::Walls:
        case SelectionMode::Loops:
            h.panelSubject =
                first({selWalls, selSprites, selSectors, hovWall, hovSprite, hovSector});
            break;
        case SelectionMode::Sectors:
            h.panelSubject =
                first({selSectors, selSprites, selWalls, hovSector, hovSprite, hovWall});
            break;
        // Any other mode shows nothing on the panel.
        default:
            h.panelSubject = P::None;
            break;
    }
}

PlanPick planPickOf(const InputState& input, const ViewState& view, const Settings& settings,
                    const ToolState& tool, const DragPoints& drag) {
    // The pick keeps a pointer to drag, so drag must outlive it.
    return {input.mouseX, input.mouseY, PlanProjection(view), settings, tool, &drag};
}

SidePick sidePickOf(const InputState& input, const ViewState& view, const Settings& settings) {
    return {input.mouseX, input.mouseY, SideProjection(view),
            view,         settings,     keyHeld(input, kLeftButton)};
}

}  // namespace korvel
