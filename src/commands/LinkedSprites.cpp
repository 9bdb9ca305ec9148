/*
 * Decides whether one sprite answers another through its tile's category and its lotag and hitag,
 * and glides the plan view to the next such sprite. areSpritesLinked tests P against Q in a fixed
 * order: Q's category rules, tiles of the tag set on both sides, the sector effector rules of
 * specialLinked, a camera and a view screen, and last a bare hitag match for tiles without a
 * category. jumpToLinkedSprite walks the sprites round from the hovered one, tests both
 * directions, and starts a glide from the view origin to the first hit.
 */
#include "commands/LinkedSprites.h"

#include <cmath>
#include <cstdint>

#include "commands/CommandTargets.h"
#include "editor/Editor.h"
#include "map/GameCodes.h"
#include "map/TileCategories.h"

namespace korvel {

namespace {

// Tiles of these categories answer an equal tag; a multi-switch instead answers a span of four
// tags counted from its own.
constexpr uint8_t kAnswersEqualTag = TileCategory::Switches | TileCategory::DoorTiles;
constexpr uint8_t kAnswersTagRange = TileCategory::MultiSwitches;

// The tiles that react to a tag of their own (switches, doors and the like).
bool inTagSet(int32_t picnum) {
    return picnum == kTileActivator || picnum == kTileLockedActivator ||
           picnum == kTileMasterSwitch || picnum == kTileRespawn;
}

bool between(int32_t lo, int32_t v, int32_t hi) {
    return lo <= v && v <= hi;
}

// Gives 0, no category, for a picnum outside the tile range or past the loaded table, so such a
// tile can only link through the hitag rule.
uint8_t categoryOf(const TileCatalog& catalog, int32_t picnum) {
    const std::vector<uint8_t>& c = catalog.tileCategories;
    if (picnum < 0 || picnum >= kTileCount || size_t(picnum) >= c.size()) return 0;
    return c[size_t(picnum)];
}

// The special sprite rules of a sector effector reference, by its lotag.
bool specialLinked(const SpriteRecord& P, const SpriteRecord& Q, uint8_t cp) {
    const int32_t h = Q.hitag;
    const int32_t pl = P.lotag, ph = P.hitag;
    const bool p1 = P.picnum == kTileSectorEffector;
    // The group rule: P must be a sector effector whose hitag equals Q's.
    const bool sameGroup = p1 && ph == h;
    // The rotating, subway and teleporter pairs use this, so either member of a pair answers Q as
    // either member.
    const auto either = [&](int16_t a, int16_t b) { return sameGroup && (pl == a || pl == b); };
    switch (Q.lotag) {
        case kEffectorRotatingSector:
        case kEffectorRotationPivot:
            return either(kEffectorRotatingSector, kEffectorRotationPivot);
        case kEffectorShotOutLight:
        case kEffectorFlickeringLight:
        case kEffectorDoorLightsUp:
        case kEffectorDoorLightsDown:
        case kEffectorSwingingDoor:
        case kEffectorLightSwitch:
        case kEffectorExplosive:
        case kEffectorSlidingDoor:
        case kEffectorElevatorTeleporter:
            return sameGroup && pl == Q.lotag;
        case kEffectorSubwayEngine:
        case kEffectorSubwayCar:
            return either(kEffectorSubwayEngine, kEffectorSubwayCar);
        case kEffectorTeleporter:
        case kEffectorTeleporterExit:
            return either(kEffectorTeleporter, kEffectorTeleporterExit);
        case kEffectorLightning:
            return (sameGroup && pl == kEffectorLightning) ||
                   (P.picnum == kTileNaturalLightning && ph == h);
        case kEffectorTwoWayTrain:
            // A two-way train also answers a tag equal to its hitag or one above it. For a
            // multi-switch the span is wider: with lotag 10, between(9, h, 13) links every hitag
            // from 9 to 13.
            return ((cp & kAnswersEqualTag) && (pl == h || pl == h + 1)) ||
                   ((cp & kAnswersTagRange) && between(pl - 1, h, pl + 3)) ||
                   (inTagSet(P.picnum) && (pl == h || pl == h + 1)) ||
                   (P.picnum == kTileCycler && (ph == h || ph == h + 1)) ||
                   (p1 && (pl == kEffectorLightSwitch || pl == kEffectorConveyorBelt) &&
                    (ph == h || ph == h + 1));
        case kEffectorRoomOverRoomUpper:
        case kEffectorRoomOverRoomLower:
        case kEffectorRoomOverRoomUpperWater:
        case kEffectorRoomOverRoomLowerWater:
        case kEffectorRoomOverRoomView:
        case kEffectorRoomOverRoomSecondView:
            // Room-over-room effectors of one group link whatever their lotags are, as long as P's
            // lotag lies between the first and last room-over-room codes.
            return sameGroup &&
                   between(kEffectorRoomOverRoomUpper, pl, kEffectorRoomOverRoomSecondView);
        default:
            return false;
    }
}

// A view origin in whole map units, halves to the even neighbour.
int32_t wholeUnits(float v) {
    const double r = std::nearbyint(double(v));
    // Values past the int32 range saturate. NaN fails both comparisons, so the first test gives it
    // INT32_MIN.
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (!(r < 2147483647.0)) return INT32_MAX;
    return int32_t(r);
}

}  // namespace

bool areSpritesLinked(const Document& doc, const TileCatalog& catalog, int32_t p, int32_t q) {
    const MapStore& map = doc.map();
    // Any index that is not a sprite answers false before a record is read.
    if (!isSprite(map, p) || !isSprite(map, q)) return false;
    const SpriteRecord& P = map.sprites[size_t(p)];
    const SpriteRecord& Q = map.sprites[size_t(q)];
    const uint8_t cq = categoryOf(catalog, Q.picnum), cp = categoryOf(catalog, P.picnum);
    const int32_t ql = Q.lotag, pl = P.lotag, ph = P.hitag;
    const bool pSpecialSwitch = P.picnum == kTileSectorEffector &&
                                (pl == kEffectorLightSwitch || pl == kEffectorConveyorBelt);

    // When Q is a switch or door, a multi-switch P with lotag 5 links to Q lotags 5 to 8, because
    // between(5, ql, 8) must hold.
    if (cq & kAnswersEqualTag) {
        if ((cp & kAnswersEqualTag) && pl == ql) return true;
        if ((cp & kAnswersTagRange) && between(pl, ql, pl + 3)) return true;
        if (inTagSet(P.picnum) && pl == ql) return true;
        if (P.picnum == kTileCycler && ph == ql) return true;
        if (pSpecialSwitch && ph == ql) return true;
    }
    // When Q is a multi-switch the roles are reversed: P's tag must lie in Q's lotag or one of the
    // three above it.
    if (cq & kAnswersTagRange) {
        if (inTagSet(P.picnum) && between(ql, pl, ql + 3)) return true;
        if (P.picnum == kTileCycler && between(ql, ph, ql + 3)) return true;
        if (pSpecialSwitch && between(ql, ph, ql + 3)) return true;
    }
    if (inTagSet(Q.picnum) && inTagSet(P.picnum) && pl == ql) return true;
    if (Q.picnum == kTileSectorEffector && specialLinked(P, Q, cp)) return true;
    if ((Q.picnum == kTileViewScreen2 || Q.picnum == kTileViewScreen) && P.picnum == kTileCamera &&
        pl == Q.hitag)
        return true;
    // The last rule applies only when Q's tile has no category: a positive hitag that both sprites
    // share.
    if (cq == 0 && Q.hitag > 0 && ph == Q.hitag) return true;
    return false;
}

void jumpToLinkedSprite(Editor& ed) {
    const int32_t h = hoveredSprite(ed.doc, ed.hover);
    // With no hovered sprite nothing happens and no cue plays.
    if (h < 0) return;
    const MapStore& map = ed.doc.map();
    // The walk starts just after h, wraps round, and stops before it reaches h again, so h is
    // never chosen. With a single sprite, (h + 1) % 1 equals h and the loop never runs.
    for (int32_t j = (h + 1) % map.spriteCount; j != h; j = (j + 1) % map.spriteCount) {
        // Both directions are tested because areSpritesLinked is not symmetric.
        if (!areSpritesLinked(ed.doc, ed.tileCatalog, j, h) &&
            !areSpritesLinked(ed.doc, ed.tileCatalog, h, j))
            continue;
        ViewMotionState& m = ed.viewMotion;
        m.glideFromX = wholeUnits(ed.view.viewOriginX);
        m.glideFromY = wholeUnits(ed.view.viewOriginY);
        // The origin's X is the sprite's X negated, as loadMap does with startX. The negation is
        // done in 64 bits so that the most negative X cannot overflow.
        m.glideToX = saturate32(-int64_t(map.sprites[size_t(j)].x));
        m.glideToY = map.sprites[size_t(j)].y;
        // The glide restarts from step 0 even when an earlier glide is still under way.
        m.glideStep = 0;
        playSound(ed.app, ed.settings, "beep2");
        return;
    }
}

}  // namespace korvel
