// The map model's editing operations driven by numbers: random sequence tests and the fuzz
// target pick an operation and its arguments from a generator or from bytes. Edits go through
// the bracket a command gives them, a MapEdit.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "base/Mainm.h"
#include "geometry/ArrayTool.h"
#include "geometry/ClipboardPaste.h"
#include "geometry/Generators.h"
#include "geometry/Terrain.h"
#include "geometry/LineOfSight.h"
#include "geometry/LoopCopies.h"
#include "geometry/Lighting.h"
#include "geometry/SectorTileShift.h"
#include "geometry/TextureAlignment.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SectorOrder.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/SkyAndSpriteTools.h"
#include "geometry/SpriteTools.h"
#include "geometry/TransformTools.h"
#include "geometry/WallLinks.h"
#include "geometry/WallMarks.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallRemoval.h"
#include "map/MapClipboard.h"
#include "map/MapEdit.h"
#include "map/MapStore.h"
#include "map/Selection.h"
#include "map/UndoSnapshot.h"
#include "support/CompletionFeed.h"
#include "support/RecordingMapEvents.h"

namespace korvel::test {

// The state one sequence of operations acts on. undo is the snapshot that Undo restores, clip is
// shared by Copy, Paste, Swap and ArrayPaste, and events is used directly only by operations run
// outside a MapEdit.
struct MapModel {
    MapStore map;
    UndoSnapshot undo;
    MapClipboard clip;
    RecordingMapEvents events;
};

// One value per operation that applyMapOp can run; Count closes the list and sizes the names
// table. The names in mapOpName must follow this order, and the static_assert there checks only
// that the two have the same length.
enum class MapOp : uint8_t {
    SelectSector,
    SelectWall,
    SelectVertex,
    SelectSprite,
    DeselectAll,
    InvertSelection,
    InsertVertex,
    DeleteWall,
    DeleteWallSng,
    DeleteVertex,
    CreateSprite,
    DeleteSprite,
    DeleteSector,
    DeleteSectorWos,
    DeleteLoop,
    MoveSector,
    SetFirstWall,
    MakeSelectedWallsFirst,
    Copy,
    Paste,
    PasteInPlace,
    Swap,
    LinkRepair,
    CheckWallPointer,
    MergeVertices,
    Undo,
    FlipSectors,
    FlipSprites,
    FlipVertices,
    MirrorSectors,
    MirrorByZ,
    ZShift,
    BindVertex,
    SkySelect,
    EqualizeCeilings,
    ExtractLoop,
    ExtractSelLoops,
    ExtractSelLoopsWi,
    SplitIsolatedLoops,
    CloneLoop,
    CloneSelectedLoops,
    CloneSector,
    CloneSelectedSectors,
    CloneSprite,
    CloneSelectedSprites,
    ReverseLoop,
    ReverseSector,
    SelectOppositeWalls,
    ScanLine,
    SelfIntersection,
    ShiftSectorTile,
    AlignWallTexture,
    ShadeWallsByLight,
    Reel,
    Arch,
    Sphere,
    Terrain,
    TriangleLoops,
    TransformBySegments,
    WarpByParallelograms,
    WarpByQuads,
    ArrayPaste,
    Count
};

// Whether the operation is an edit that a command brackets with an undo snapshot.
inline bool isEdit(MapOp op) {
    // The selections, clipboard copy and swap, undo and the queries make no snapshot; every other
    // operation does.
    switch (op) {
        case MapOp::SelectSector:
        case MapOp::SelectWall:
        case MapOp::SelectVertex:
        case MapOp::SelectSprite:
        case MapOp::DeselectAll:
        case MapOp::InvertSelection:
        case MapOp::Copy:
        case MapOp::Swap:
        case MapOp::Undo:
        case MapOp::SkySelect:
        case MapOp::SelectOppositeWalls:
        case MapOp::ScanLine:
        case MapOp::SelfIntersection:
            return false;
        default:
            return true;
    }
}

// Whether a command runs the operation inside a MapEdit: every edit, and the clipboard swap,
// which writes the map without an undo snapshot (undo swaps back instead).
inline bool writesMap(MapOp op) {
    return isEdit(op) || op == MapOp::Swap;
}

// An index from a raw number: within 0 .. count - 1 when `exact`, otherwise any value a damaged
// record or a careless caller could give (negative, at the count, far beyond it).
inline int32_t pickIndex(uint32_t raw, int32_t count, bool exact) {
    // Exact indices are raw % count, or 0 on an empty map, where no index is valid. Otherwise raw
    // % 8 chooses the kind of index: 0 gives -1 down to -40000, 1 gives count itself, 2 gives
    // count up to count + 39999, and 3..7 give a valid index, or 0..7 on an empty map. For
    // example, raw 26 gives 26 % 8 = 2 and 26 >> 3 = 3, so the index is count + 3.
    if (exact) return count > 0 ? int32_t(raw % uint32_t(count)) : 0;
    switch (raw % 8) {
        case 0:
            return -1 - int32_t((raw >> 3) % 40000);
        case 1:
            return count;
        case 2:
            return count + int32_t((raw >> 3) % 40000);
        default:
            return count > 0 ? int32_t((raw >> 3) % uint32_t(count)) : int32_t(raw >> 3) % 8;
    }
}

inline const char* mapOpName(MapOp op) {
    static const char* const names[] = {"SelectSector",  "SelectWall",
                                        "SelectVertex",  "SelectSprite",
                                        "DeselectAll",   "InvertSelection",
                                        "InsertVertex",  "DeleteWall",
                                        "DeleteWallSng", "DeleteVertex",
                                        "CreateSprite",  "DeleteSprite",
                                        "DeleteSector",  "DeleteSectorWos",
                                        "DeleteLoop",    "MoveSector",
                                        "SetFirstWall",  "MakeSelectedWallsFirst",
                                        "Copy",          "Paste",
                                        "PasteInPlace",  "Swap",
                                        "LinkRepair",    "CheckWallPointer",
                                        "MergeVertices", "Undo",
                                        "FlipSectors",   "FlipSprites",
                                        "FlipVertices",  "MirrorSectors",
                                        "MirrorByZ",     "ZShift",
                                        "BindVertex",    "SkySelect",
                                        "EqualizeCeilings", "ExtractLoop",
                                        "ExtractSelLoops", "ExtractSelLoopsWi",
                                        "SplitIsolatedLoops", "CloneLoop",
                                        "CloneSelectedLoops", "CloneSector",
                                        "CloneSelectedSectors", "CloneSprite",
                                        "CloneSelectedSprites", "ReverseLoop",
                                        "ReverseSector", "SelectOppositeWalls",
                                        "ScanLine",      "SelfIntersection",
                                        "ShiftSectorTile", "AlignWallTexture",
                                        "ShadeWallsByLight", "Reel",
                                        "Arch",          "Sphere",
                                        "Terrain",       "TriangleLoops",
                                        "TransformBySegments", "WarpByParallelograms",
                                        "WarpByQuads",   "ArrayPaste"};
    static_assert(std::size(names) == size_t(MapOp::Count));
    // An out-of-range value gets "?" rather than reading past the table.
    return uint8_t(op) < uint8_t(MapOp::Count) ? names[uint8_t(op)] : "?";
}

namespace detail {

// Flips one flag and moves the matching selection count with it, which keeps the count equal to
// the number of set flags as checkMapInvariants demands.
template <typename Flags>
void toggle(Flags& flags, int32_t i, int32_t& count) {
    if (flags[i]) {
        flags[i] = 0;
        --count;
    } else {
        flags[i] = 1;
        ++count;
    }
}

// Tiles of a few sizes, the first empty, for the texture operations.
inline const TileStore& testTiles() {
    // Built once on first use. Only tiles 1 to 63 get sizes: tile 1 is 16 x 16, tile 4 is 128 wide
    // and 8 high.
    static const TileStore tiles = [] {
        TileStore t;
        for (int32_t i = 1; i < 64; ++i) {
            t.tileWidths[size_t(i)] = int16_t(8 << (i % 5));
            t.tileHeights[size_t(i)] = int16_t(8 << (i % 4));
        }
        return t;
    }();
    return tiles;
}

}  // namespace detail

// The reference points the handle tools take from the raw numbers: the source figure first,
// then the target.
inline std::array<IntPoint, 8> handleToolPoints(uint32_t a, uint32_t b, uint32_t c) {
    // Each point comes from a linear congruential step seeded with a, with b added at every step.
    // x comes from the low part of r and y from the bits above 12, each within -300..1299.
    std::array<IntPoint, 8> p;
    uint32_t r = a;
    for (IntPoint& q : p) {
        r = r * 1664525u + 1013904223u + b;
        q = {int32_t(r % 1600) - 300, int32_t((r >> 12) % 1600) - 300};
    }
    // When c % 3 is 0, one point is copied from the one after it. For c = 9 that sets p[1] = p[2],
    // which tests degenerate figures.
    if (c % 3 == 0) p[c % 8] = p[(c + 1) % 8];  // coincident points now and then
    return p;
}

// Whether a warp of these raw numbers maps its source onto a mirror image: the target figure
// runs round the other way. Such a warp turns the loops it moves whole round.
inline bool warpMirrors(MapOp op, uint32_t a, uint32_t b, uint32_t c) {
    // Parallelograms use 3 corners per figure, source p[0..2] and target p[3..5]; quads use 4,
    // p[0..3] and p[4..7].
    if (op != MapOp::WarpByParallelograms && op != MapOp::WarpByQuads) return false;
    const std::array<IntPoint, 8> p = handleToolPoints(a, b, c);
    // Sums orient3 over the fan of triangles from the figure's first corner, and the sign of the
    // sum gives which way the figure runs. With 3 corners the fan is a single triangle.
    const auto turn = [&](int32_t first, int32_t corners) {
        double sum = 0;
        for (int32_t k = 1; k + 1 < corners; ++k) {
            const IntPoint o = p[first], u = p[first + k], v = p[first + k + 1];
            sum += orient3(o.x, o.y, u.x, u.y, v.x, v.y);
        }
        return sum;
    };
    const int32_t corners = op == MapOp::WarpByQuads ? 4 : 3;
    const double source = turn(0, corners), target = turn(corners, corners);
    // Opposite signs mean a mirror. A zero sum, from a degenerate figure, never counts as one.
    return (source < 0 && target > 0) || (source > 0 && target < 0);
}

// Runs one operation, with indices from the raw numbers and reports through `events`. Edits
// are not bracketed here. False when the operation refused or found nothing to do.
inline bool applyMapOp(MapModel& m, MapEvents& events, MapOp op, uint32_t a, uint32_t b, uint32_t c,
                       bool exactIndices) {
    MapStore& map = m.map;
    // Each pick reads the count at the time it is called.
    auto wall = [&](uint32_t raw) { return pickIndex(raw, map.wallCount, exactIndices); };
    auto sector = [&](uint32_t raw) { return pickIndex(raw, map.sectorCount, exactIndices); };
    auto sprite = [&](uint32_t raw) { return pickIndex(raw, map.spriteCount, exactIndices); };
    // A point near the map: mostly on a wall, sometimes anywhere in a small area.
    auto pointOn = [&](int32_t w, uint32_t raw) -> IntPoint {
        // Off a wall, x comes from raw but y always comes from b.
        if (!isWall(map, w) || raw % 4 == 0)
            return {int32_t(raw % 2000) - 500, int32_t(b % 2000) - 500};
        const WallRecord& s = map.walls[w];
        const WallRecord& e = map.walls[clampWall(map, s.point2)];
        // t runs 1..97 out of 98, so the point lies strictly inside the wall and never on either
        // end. The 64-bit product keeps wide walls from overflowing.
        const int64_t t = raw % 97 + 1;
        return {int32_t(s.x + (int64_t(e.x) - s.x) * t / 98),
                int32_t(s.y + (int64_t(e.y) - s.y) * t / 98)};
    };
    // A coordinate moved by d, kept inside the 32-bit range that map coordinates have.
    auto shifted = [](int32_t v, int64_t d) {
        // Clamps to the int32 range rather than wrapping around.
        return int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
    };
    switch (op) {
        case MapOp::SelectSector: {
            // Selections always use exact indices, whatever exactIndices says. On an empty map the
            // index 0 fails isSector and nothing is toggled.
            const int32_t s = pickIndex(a, map.sectorCount, true);
            if (isSector(map, s)) detail::toggle(map.sectorSelected, s, map.selectedSectorCount);
            break;
        }
        case MapOp::SelectWall: {
            const int32_t w = pickIndex(a, map.wallCount, true);
            if (isWall(map, w)) detail::toggle(map.wallSelected, w, map.selectedWallCount);
            break;
        }
        case MapOp::SelectVertex: {
            const int32_t w = pickIndex(a, map.wallCount, true);
            if (isWall(map, w)) detail::toggle(map.vertexSelected, w, map.selectedVertexCount);
            break;
        }
        case MapOp::SelectSprite: {
            const int32_t k = pickIndex(a, map.spriteCount, true);
            if (isSprite(map, k)) detail::toggle(map.spriteSelected, k, map.selectedSpriteCount);
            break;
        }
        case MapOp::DeselectAll:
            deselectSectors(map);
            deselectWalls(map);
            deselectVertices(map);
            deselectSprites(map);
            break;
        case MapOp::InvertSelection:
            invertSelection(map, SelectionMode(a % 8), events);
            break;
        case MapOp::InsertVertex: {
            const int32_t w = wall(a);
            const IntPoint p = pointOn(w, b);
            // Inserting, deleting and most later edits return their own result, which is what
            // MapEdit commits or rolls back.
            return insertVertex(map, events, w, p.x, p.y, c % 2 == 0);
        }
        case MapOp::DeleteWall:
            return deleteWall(map, events, wall(a), b % 3 == 0);
        case MapOp::DeleteWallSng:
            return deleteWallSng(map, events, wall(a));
        case MapOp::DeleteVertex:
            return deleteVertex(map, events, wall(a));
        case MapOp::CreateSprite: {
            const IntPoint p = pointOn(wall(a), b);
            // The sprite goes up to 3 units off the point in x and up to 2 in y, wrapped to 32
            // bits.
            return createSprite(map, events, wrap32(int64_t(p.x) + c % 7 - 3),
                                wrap32(int64_t(p.y) + c % 5 - 2), c % 2 == 0)
                .has_value();
        }
        case MapOp::DeleteSprite:
            return deleteSprite(map, events, sprite(a));
        case MapOp::DeleteSector:
            return deleteSector(map, events, sector(a));
        case MapOp::DeleteSectorWos:
            return deleteSectorWos(map, events, sector(a));
        case MapOp::DeleteLoop:
            return deleteLoop(map, events, wall(a)) != LoopDeletion::Refused;
        case MapOp::MoveSector:
            return moveSectorSp(map, events, sector(a), sector(b));
        case MapOp::SetFirstWall: {
            const int32_t w = wall(a);
            // With exact indices the sector is the wall's own. Otherwise it can be any pick, which
            // tests a wall paired with the wrong sector.
            const int32_t s = exactIndices ? sectorOfWall(map, w) : sector(b);
            return setSectorFirstWall(map, events, s, w);
        }
        case MapOp::MakeSelectedWallsFirst:
            makeSelectedWallsFirst(map, events);
            break;
        case MapOp::Copy:
            // The clipboard is emptied first. Selected sectors are copied if there are any, and
            // selected sprites only when no sector is selected.
            clearClipboard(m.clip);
            if (map.selectedSectorCount > 0) {
                for (int32_t s = 0; s < map.sectorCount; ++s)
                    if (map.sectorSelected[s]) copySectorToClipboard(m.clip, map, events, s, true);
            } else {
                for (int32_t k = 0; k < map.spriteCount; ++k)
                    if (map.spriteSelected[k]) copySpriteToClipboard(m.clip, map, events, k);
            }
            // One time in four, one more sector is added, by a pick that may be invalid when
            // indices are not exact.
            if (a % 4 == 0) copySectorToClipboard(m.clip, map, events, sector(b), c % 2 == 0);
            balanceClipboard(m.clip);
            break;
        case MapOp::Paste:
            // The paste offset lies in -1000..1999 on each axis.
            return pasteClipboard(map, m.clip, events, int32_t(a % 3000) - 1000,
                                  int32_t(b % 3000) - 1000);
        case MapOp::PasteInPlace:
            return pasteClipboardInPlace(map, m.clip, events);
        case MapOp::Swap:
            swapClipboard(map, m.clip);
            break;
        case MapOp::LinkRepair:
            // Both steps work on the whole map; the raw numbers are not used.
            updateWallSectnums(map);
            repairWallLinks(map, events);
            break;
        case MapOp::CheckWallPointer:
            checkWallPointer(map, events, wall(a), b % 2 == 0, c % 2 == 0);
            break;
        case MapOp::MergeVertices: {
            // A vertex dragged onto the next one, as the drag commit finishes it: the walls at
            // the vertex move, then each marked wall is repaired from the last index down,
            // which removes the wall that lost its length.
            const int32_t w = wall(a);
            // Both the wall and its end wall must exist. The end wall's record is copied so the
            // destination stays fixed while the walls at the vertex are written.
            if (!isWall(map, w) || !isWall(map, map.walls[w].point2)) return false;
            const WallRecord target = map.walls[map.walls[w].point2];
            findMovWalls(map, w);
            // Every wall that findMovWalls marked with StartPoint is moved onto the target point.
            for (int32_t i = 0; i < map.wallCount; ++i)
                if (map.wallMoveState[i] & int16_t(WallMoveState::StartPoint)) {
                    map.walls[i].x = target.x;
                    map.walls[i].y = target.y;
                }
            // checkWallPointer can remove walls and shrink wallCount, so i is pulled back to the
            // new last wall, and the loop stops once no walls remain.
            for (int32_t i = map.wallCount - 1; i >= 0; --i) {
                if (i >= map.wallCount) i = map.wallCount - 1;
                if (i < 0) break;
                if (map.wallMoveState[i] != 0) checkWallPointer(map, events, i, false, false);
            }
            map.movedWallCount = 0;
            break;
        }
        case MapOp::Undo:
            // The selection mode comes from a % 8, as it does for InvertSelection.
            restoreUndo(map, m.undo, m.clip, SelectionMode(a % 8), events);
            break;
        case MapOp::FlipSectors:
            flipSelSectors(map, events, uint8_t(a % 2));
            break;
        case MapOp::FlipSprites:
            flipSelSprites(map, uint8_t(a % 2));
            break;
        case MapOp::FlipVertices:
            flipSelVertices(map, events, uint8_t(a % 2));
            break;
        case MapOp::MirrorSectors: {
            const IntPoint p = pointOn(wall(a), b);
            const IntPoint q = pointOn(wall(c), a);
            return mirrorSelSectors(map, events, p.x, p.y, q.x, q.y);
        }
        case MapOp::MirrorByZ: {
            // Every tile is 32 high; the table is built once.
            static const std::vector<int16_t> heights(kTileCount, 32);
            mirrorSelByZ(map, heights);
            break;
        }
        case MapOp::ZShift:
            // The shift lies in -10000..10000.
            zShiftSelSectors(map, events, int32_t(a % 20001) - 10000);
            break;
        case MapOp::BindVertex:
            bindVertex(map, events, wall(a), double(b % 5000));
            break;
        case MapOp::SkySelect:
            skySelect(map, sector(a));
            break;
        case MapOp::EqualizeCeilings:
            equalizeCeilingHeights(map);
            break;
        case MapOp::ExtractLoop:
            return extractLoop(map, events, wall(a));
        case MapOp::ExtractSelLoops:
            return extractSelLoops(map, events);
        case MapOp::ExtractSelLoopsWi:
            return extractSelLoopsWi(map, events);
        case MapOp::SplitIsolatedLoops:
            return splitIsolatedLoops(map, events, sector(a));
        case MapOp::CloneLoop:
            return cloneLoop(map, events, wall(a));
        case MapOp::CloneSelectedLoops:
            return cloneSelectedLoops(map, events);
        case MapOp::CloneSector:
            return cloneSector(map, events, sector(a));
        case MapOp::CloneSelectedSectors:
            return cloneSelectedSectors(map, events);
        case MapOp::CloneSprite:
            return cloneSprite(map, events, sprite(a));
        case MapOp::CloneSelectedSprites:
            return cloneSelectedSprites(map, events);
        case MapOp::ReverseLoop:
            return reverseLoop(map, events, wall(a));
        case MapOp::ReverseSector:
            return reverseSector(map, events, sector(a));
        case MapOp::SelectOppositeWalls:
            selectOppositeWalls(map);
            break;
        case MapOp::ScanLine: {
            const IntPoint p = pointOn(wall(a), c), q = pointOn(wall(b), a);
            const int32_t s = sector(c);
            // z runs from -32768 to 32752 in steps of 16.
            const int32_t z1 = int32_t(b % 4096) * 16 - 32768, z2 = int32_t(c % 4096) * 16 - 32768;
            // With exact indices the scan runs only from a valid sector; otherwise invalid sectors
            // reach scanLine as well.
            if (!exactIndices || isSector(map, s)) scanLine(map, p.x, p.y, z1, s, q.x, q.y, z2);
            break;
        }
        case MapOp::SelfIntersection:
            // Runs only with valid indices, and its answer is dropped, because only the call
            // itself is being exercised.
            if (isWall(map, wall(a)) && isWall(map, wall(b)) && isSector(map, sector(c)))
                isSelfIntersecting(map, wall(a), wall(b), sector(c));
            break;
        case MapOp::ShiftSectorTile:
            // Direction -1 or 0, and both offsets within -2000..2000.
            shiftSectorTile(map, detail::testTiles(), sector(a), int32_t(b % 2) - 1,
                            int32_t(c % 4001) - 2000, int32_t(a % 4001) - 2000);
            break;
        case MapOp::AlignWallTexture: {
            // The marks buffer lives across calls and is cleared before each alignment, so walls
            // visited in one run do not count as visited in the next.
            static std::vector<BufferPoint> marks =
                std::vector<BufferPoint>(size_t(kPointBufferSize));
            clearWallVisitMarks(marks);
            alignWallTexture(map, TextureWalk{detail::testTiles(), marks, b % 2 == 0, nullptr},
                             wall(a));
            break;
        }
        case MapOp::ShadeWallsByLight: {
            // Angle within -36000..35999, shade from -32..31 up to 0..63, and the light's position
            // within -1000..2999.
            WallLightParams p;
            p.directional = uint8_t(a % 2);
            p.angle = int32_t(b % 72000) - 36000;
            p.x = int32_t(c % 4000) - 1000;
            p.y = int32_t(b % 4000) - 1000;
            p.falloffMode = uint8_t(c % 3);
            p.shadeMin = int32_t(a % 64) - 32;
            p.shadeMax = int32_t(b % 64);
            p.relative = uint8_t(c % 2);
            p.distanceFalloff = uint8_t(a % 3 == 0);
            shadeSelectedWallsByLight(map, p);
            break;
        }
        case MapOp::Reel:
        case MapOp::Arch:
        case MapOp::Sphere: {
            // Small structures at random places, some over the rooms.
            CompletionFeed feed(map, events);
            const IntPoint p0 = pointOn(wall(a), c);
            // The second point lies within 600 units of the first on each axis.
            const IntPoint p1{shifted(p0.x, int64_t(b % 1200) - 600), shifted(p0.y, int64_t(c % 1200) - 600)};
            GeneratorResult r;
            if (op == MapOp::Reel)
                r = buildReel(map, events, feed,
                              {int32_t(a % 4096) - 2048, int32_t(b % 20000), int32_t(c % 6),
                               int32_t(a % 300) + 1},
                              p0, p1);
            else if (op == MapOp::Arch)
                r = buildArch(map, events, feed,
                              {int32_t(a % 4096) - 2048, -8192, int32_t(c % 600), int32_t(b % 2048),
                               int32_t(a % 1024) - 512, int32_t(c % 6)},
                              p0, p1);
            else
                r = buildSphere(map, events, feed,
                                {0, -8192, int32_t(a % 7), int32_t(b % 4096) - 2048,
                                 int32_t(c % 2048), int32_t(b % 4)},
                                p0, p1);
            // A structure counts as done only when it built at least one piece.
            return r.piecesBuilt > 0;
        }
        case MapOp::Terrain: {
            // A 3 x 3 picture. When a % 5 is 0 its height is 0, an empty picture, and level maps
            // each value to itself.
            static const std::vector<uint8_t> pixels = {0, 90, 200, 30, 255, 120, 60, 10, 180};
            TerrainPicture pic;
            pic.width = 3;
            pic.height = a % 5 == 0 ? 0 : 3;
            pic.pixels = pixels;
            for (int32_t i = 0; i < 256; ++i) pic.level[size_t(i)] = uint8_t(i);
            CompletionFeed feed(map, events);
            const IntPoint p0 = pointOn(wall(b), c);
            // cols 0..3 and rows 0..2, so a size of zero is passed now and then.
            const int32_t cols = int32_t(a % 4), rows = int32_t(b % 3);
            const int32_t hitX = shifted(p0.x, int64_t(c % 1500) - 200);
            const auto tris = terrainTriangles(p0, hitX, cols, rows);
            return buildTerrainFromTile(map, events, feed, {cols, rows, int32_t(b % 16384)}, pic, p0,
                                        hitX, tris)
                       .sectorsBuilt > 0;
        }
        case MapOp::TriangleLoops: {
            CompletionFeed feed(map, events);
            const IntPoint p0 = pointOn(wall(a), b), p1 = pointOn(wall(c), a);
            bool any = false;
            // A triangle loop is tried in each selected sector, and one success is enough for
            // true.
            for (int32_t s = 0; s < map.sectorCount; ++s)
                if (map.sectorSelected[s] != 0 &&
                    addTriangleLoop(map, events, feed, s, p0.x, p0.y, p1.x, p1.y, int32_t(c % 20000)))
                    any = true;
            return any;
        }
        case MapOp::TransformBySegments:
        case MapOp::WarpByParallelograms:
        case MapOp::WarpByQuads: {
            const std::array<IntPoint, 8> points = handleToolPoints(a, b, c);
            // transformBySegments takes the first four points; parallelograms take 3 source and 3
            // target points, quads 4 and 4.
            const IntPoint* p = points.data();
            HandleResult res;
            if (op == MapOp::TransformBySegments)
                res = transformBySegments(map, events, p[0], p[1], p[2], p[3]);
            else if (op == MapOp::WarpByParallelograms)
                res = warpByParallelograms(map, events, p, p + 3);
            else
                res = warpByQuads(map, events, p, p + 4);
            return res == HandleResult::Moved;
        }
        case MapOp::ArrayPaste: {
            ArrayParams p;
            p.pattern = ArrayPattern(a % 5);
            // One time in 16 the copy count is the int32 maximum; otherwise it lies in 0..4.
            p.copyCount = a % 16 == 0 ? 2147483647 : int32_t(b % 5);
            // Each step lies in -48..48, taken from a shifted right by i % 24.
            for (size_t i = 0; i < p.steps.size(); ++i) p.steps[i] = int32_t((a >> (i % 24)) % 97) - 48;
            p.steps[13] = int32_t(c % 3);  // sectnum steps into and out of the map
            p.steps[20] = 0;               // lotag: the sequences tag objects there
            p.centerX = int32_t(b % 2000) - 500;
            p.centerY = int32_t(c % 2000) - 500;
            p.check = uint8_t(b % 2);
            p.radioA = uint8_t(c % 4);
            p.radioB = uint8_t(a % 4);
            p.rotationStep = int32_t(c % 72000);
            p.option1 = uint8_t(c % 2);
            p.option2 = uint8_t(a % 3 == 0);
            p.option3 = uint8_t(b % 3 == 0);
            p.option4 = uint8_t(c % 3 == 0);
            p.option5 = uint8_t(a % 2);
            p.option6 = uint8_t(b % 2);
            p.option7 = uint8_t(c % 2);
            p.paramA = int32_t(c % 300);
            p.paramB = int32_t(b % 500);
            p.paramC = int32_t(a % 7) - 3;
            p.paramD = int32_t(b % 3) * 100;
            p.angleCenter = int32_t(a % 36000);
            p.angleRange = int32_t(b % 9000);
            // Seeded from a ^ b, so the same raw numbers repeat the same array.
            Random random{a ^ b};
            const ArrayResult r = arrayPasteTool(map, m.clip, events, p, random);
            return !r.refused;
        }
        // Count is not an operation and falls through to true, like every operation that breaks
        // out of the switch.
        case MapOp::Count:
            break;
    }
    return true;
}

// Runs the operation as a command does: what writes the map inside a MapEdit, which commits
// what the operation did and rolls back what it refused. False for a refused edit.
inline bool runMapOp(MapModel& m, MapOp op, uint32_t a, uint32_t b, uint32_t c, bool exactIndices) {
    // Operations that do not write the map run on the model's own events with no MapEdit.
    if (!writesMap(op)) return applyMapOp(m, m.events, op, a, b, c, exactIndices);
    // Edits get an undo snapshot; Swap runs inside a MapEdit without one.
    MapEdit edit(m.map, m.undo, m.events, isEdit(op) ? EditUndo::Snapshot : EditUndo::None);
    // finish takes the operation's result, and its own return is this function's result.
    return edit.finish(applyMapOp(m, edit.events(), op, a, b, c, exactIndices));
}

}  // namespace korvel::test
