/*
 * Thin adapters that let the script built-ins run editing operations on the run's map. Each one
 * takes the MapEdit, unpacks its map (and, for most, its event sink) and forwards to the geometry
 * function of the same name. Some first check the index with isSector, isWall or isSprite, so an
 * out-of-range operand does nothing; the others pass it on as given. The sector clones first carry
 * the faults of their source sectors onto the run, and the two queries read the document's map and
 * answer 1 or 0 for a script register.
 */
#include "script/ScriptPendingOps.h"

#include <algorithm>

#include "geometry/LineOfSight.h"
#include "geometry/LinearCutter.h"
#include "geometry/LoopCopies.h"
#include "geometry/SectorTileShift.h"
#include "geometry/SkyAndSpriteTools.h"
#include "geometry/TransformTools.h"
#include "map/Document.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/Selection.h"

namespace korvel {

namespace {

// Only the low 8 bits of the operand survive: 0x101 becomes 1 and -1 becomes 0xFF.
uint8_t axisByte(int32_t axis) {
    return uint8_t(axis & 0xFF);
}

}  // namespace

void flipSelSectors(MapEdit& run, int32_t axis) {
    flipSelSectors(run.map(), run.events(), axisByte(axis));
}

void flipSelSprites(MapEdit& run, int32_t axis) {
    flipSelSprites(run.map(), axisByte(axis));
}

void flipSelVertices(MapEdit& run, int32_t axis) {
    flipSelVertices(run.map(), run.events(), axisByte(axis));
}

void skySelect(MapEdit& run, int32_t sector) {
    if (isSector(run.map(), sector)) skySelect(run.map(), sector);
}

void reverseSector(MapEdit& run, int32_t sector) {
    reverseSector(run.map(), run.events(), sector);
}

void reverseLoop(MapEdit& run, int32_t wall) {
    reverseLoop(run.map(), run.events(), wall);
}

void extractLoop(MapEdit& run, int32_t wall) {
    extractLoop(run.map(), run.events(), wall);
}

void linearCutter(MapEdit& run, ShapeFeed& feed, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t variant) {
    // Any nonzero variant turns the cutter's first flag on; the final flag is passed as false on
    // every call from here.
    linearCutter(run.map(), run.events(), feed, CutSegment{x1, y1, x2, y2}, variant != 0, false);
}

// The copies hold what their sources hold: the run carries their faults.
void cloneSector(MapEdit& run, int32_t sector) {
    // A one-element list lets a single sector go through the same fault carrying as a selection.
    // The faults are carried before the copy is made.
    const int32_t source[1] = {sector};
    run.carryFaultsOfSectors(source);
    cloneSector(run.map(), run.events(), sector);
}

void cloneSprite(MapEdit& run, int32_t sprite) {
    cloneSprite(run.map(), run.events(), sprite);
}

void shiftSectorTile(const TileStore& tiles, MapEdit& run, int32_t sector, int32_t isCeiling,
                     int32_t dx, int32_t dy) {
    // A nonzero isCeiling becomes -1 and zero stays 0, so isCeiling 1 and isCeiling 7 both pass
    // -1.
    if (isSector(run.map(), sector))
        shiftSectorTile(run.map(), tiles, sector, isCeiling ? -1 : 0, dx, dy);
}

void alignSprite(MapEdit& run, int32_t sprite) {
    if (isSprite(run.map(), sprite)) alignSprite(run.map(), sprite);
}

void mirrorSelSectors(MapEdit& run, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    mirrorSelSectors(run.map(), run.events(), x1, y1, x2, y2);
}

void moveVertex(MapEdit& run, int32_t wall, int32_t x, int32_t y) {
    if (isWall(run.map(), wall)) moveVertex(run.map(), run.events(), wall, x, y);
}

void bindVertex(MapEdit& run, int32_t wall, double squaredDistance) {
    if (isWall(run.map(), wall)) bindVertex(run.map(), run.events(), wall, squaredDistance);
}

int32_t scanLine(const Document& doc, const int32_t* from, const int32_t* to) {
    // Reads four entries of from and three of to, so the caller must supply arrays at least that
    // long.
    return scanLine(doc.map(), from[0], from[1], from[2], from[3], to[0], to[1], to[2]) ? 1 : 0;
}

int32_t isSelfIntersecting(const Document& doc, int32_t wallA, int32_t wallB, int32_t sector) {
    const MapStore& map = doc.map();
    // An invalid wall or sector gives 0, the same answer as no self-intersection.
    if (!isWall(map, wallA) || !isWall(map, wallB) || !isSector(map, sector)) return 0;
    return isSelfIntersecting(map, wallA, wallB, sector) ? 1 : 0;
}

// Each refuses as a whole, the map as it was.
void cloneSelectedSectors(MapEdit& run) {
    // The selected sectors' faults are carried before their copies exist, as for a single sector.
    run.carryFaultsOfSectors(selectedSectorList(run.map()));
    cloneSelectedSectors(run.map(), run.events());
}

void cloneSelectedSprites(MapEdit& run) {
    cloneSelectedSprites(run.map(), run.events());
}

void cloneSelectedLoops(MapEdit& run) {
    cloneSelectedLoops(run.map(), run.events());
}

void cloneLoop(MapEdit& run, int32_t wall) {
    cloneLoop(run.map(), run.events(), wall);
}

void splitIsolatedLoops(MapEdit& run, int32_t sector) {
    splitIsolatedLoops(run.map(), run.events(), sector);
}

}  // namespace korvel
