/*
 * Turns object codes from the pick buffer into objects that still exist, maps a screen pixel to a
 * pick cell, and answers the wall, sector and sprite queries. The shared query checks three things
 * in order: a lock from the left button wins, then any 3D selection, then the hovered object. An
 * index is given only when the object's kind is one of the two the query accepts.
 */
#include "view3d/HitQueries3d.h"

#include "map/MapStore.h"
#include "view3d/Scene3d.h"

namespace korvel {

namespace {

constexpr int32_t kPictureBottom = 134;

bool accepted(int32_t kind, SurfaceKind a, SurfaceKind b) {
    return kind == int32_t(a) || kind == int32_t(b);
}

// With a lock whose object is gone, or whose kind is not accepted, the result still carries the
// lock's kind but no index. With a selection, the index is kAllSelected3d only when the query's
// own kind has at least one selected object.
Hit3d query(const Pick3d& pick, bool any3dSelected, const MapStore& map, SurfaceKind a,
            SurfaceKind b, int32_t selectedCount) {
    const int32_t locked = liveObject3d(map, pick.picked3dObject);
    const int32_t hovered = liveObject3d(map, pick.hover3dObject);
    Hit3d h;
    // A lock wins over the whole selection, even when what it names is gone.
    if (pick.picked3dObject >= 0) {
        h.kind = kindOf3d(pick.picked3dObject);
        if (locked >= 0 && accepted(h.kind, a, b)) h.index = indexOf3d(locked);
        return h;
    }
    // A missing hover has code -1, whose kind is 0.
    h.kind = kindOf3d(hovered);
    if (any3dSelected) {
        if (selectedCount >= 1) h.index = kAllSelected3d;
        return h;
    }
    if (hovered >= 0 && accepted(h.kind, a, b)) h.index = indexOf3d(hovered);
    return h;
}

}  // namespace

// The code comes back unchanged only if its index names an existing sector, wall or sprite of the
// matching kind. Unknown kinds give -1.
int32_t liveObject3d(const MapStore& map, int32_t code) {
    if (code < 0) return -1;
    const int32_t index = indexOf3d(code);
    switch (kindOf3d(code)) {
        case int32_t(SurfaceKind::Floor):
        case int32_t(SurfaceKind::Ceiling):
            return isSector(map, index) ? code : -1;
        case int32_t(SurfaceKind::Wall):
        case int32_t(SurfaceKind::WallPart):
            return isWall(map, index) ? code : -1;
        case int32_t(SurfaceKind::Sprite):
            return isSprite(map, index) ? code : -1;
        default:
            return -1;
    }
}

int32_t cellObject3d(const Scene3d& scene, const MapStore& map, int32_t col, int32_t row) {
    const size_t cell = size_t(row) * kCellColumns3d + size_t(col);
    if (cell >= scene.pickObjectBuffer3d.size()) return -1;
    return liveObject3d(map, scene.pickObjectBuffer3d[cell]);
}

// Each cell is two screen pixels wide and starts at kPictureBottom. For example, x 401 and y 140
// give column 200 and row 6.
bool pictureCell3d(int32_t x, int32_t y, int32_t& col, int32_t& row) {
    if (x < 0 || x >= kImageWidth3d || y < kPictureBottom || y >= kPictureBottom + kImageHeight3d)
        return false;
    col = x / 2;
    row = y - kPictureBottom;
    return true;
}

Hit3d hitWall3d(const Pick3d& pick, bool any3dSelected, const MapStore& map) {
    return query(pick, any3dSelected, map, SurfaceKind::Wall, SurfaceKind::WallPart,
                 map.selectedWallCount);
}
Hit3d hitSector3d(const Pick3d& pick, bool any3dSelected, const MapStore& map) {
    return query(pick, any3dSelected, map, SurfaceKind::Floor, SurfaceKind::Ceiling,
                 map.selectedSectorCount);
}
Hit3d hitSprite3d(const Pick3d& pick, bool any3dSelected, const MapStore& map) {
    return query(pick, any3dSelected, map, SurfaceKind::Sprite, SurfaceKind::Sprite,
                 map.selectedSpriteCount);
}

}  // namespace korvel
