/*
 * Tests for the light tools: picking sprites into the map's light list, shading walls or a floor
 * from those lights, and cutting a room into shadow sectors around a pillar. Each test arms a tool
 * and presses, either through a DrawingRig or by calling the tool's press function directly. It
 * then checks the map against values the lighting functions compute, against the map invariants,
 * and against a copy taken beforehand that undo must restore. Two helpers reduce a whole map to
 * one number: a summed polygon area, which a cut must keep, and a byte hash compared with fixed
 * expected values.
 */
#include "editing/tools/LightTools.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "geometry/Lighting.h"
#include "map/UndoSnapshot.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/PillarRooms.h"

namespace korvel::test {
namespace {

// Twice the area of every sector together: outer loops count positive, holes negative.
int64_t totalArea2(const MapStore& map) {
    // The shoelace sum is kept in 64 bits because each product of two 32-bit coordinates can
    // exceed the 32-bit range.
    int64_t sum = 0;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const WallRecord& a = map.walls[w];
        // point2 names the next wall of the same ring, so a and b are the two ends of wall w.
        const WallRecord& b = map.walls[a.point2];
        // A wall shared by two sectors appears once in each direction, so its two terms cancel.
        // Splitting a sector along new walls therefore leaves the sum unchanged.
        sum += int64_t(a.x) * b.y - int64_t(b.x) * a.y;
    }
    // The absolute value makes the result independent of which winding the outer loops use.
    return std::abs(sum);
}

void undo(Editor& ed) {
    // Inside a void helper, ASSERT_EQ only returns from the helper, so the calling test goes on.
    // Restoring without a snapshot is therefore skipped rather than run.
    ASSERT_EQ(mapOf(ed.doc).undoState, UndoState::Snapshot);
    restoreUndo(mapOf(ed.doc), undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode,
                ed.doc.events());
}

void pressOnSprite(DrawingRig& r, int32_t sprite) {
    const SpriteRecord& sp = mapOf(r.ed->doc).sprites[sprite];
    // Setting the hovered sprite makes the press count as a hit on that sprite; the press lands at
    // the sprite's own position and sector.
    r.ed->hover.hoveredSprite = sprite;
    r.press(sp.x, sp.y, sp.sectnum);
}

TEST(LightTools, PickedLightsShadeTheSelectedWallsAndUndoPutsThemBack) {
    DrawingRig r;
    Editor& ed = *r.ed;
    MapStore& map = mapOf(ed.doc);
    MapBuilder b(map);
    b.addRoom(0, 0, 2048, 2048);
    b.link();
    map.sectors[0].floorz = 0;
    map.sectors[0].ceilingz = -32768;
    const int32_t k0 = b.addSprite(1024, 300, -16384, 0);
    const int32_t k1 = b.addSprite(300, 1024, -16384, 0);
    b.addSprite(1800, 1800, -16384, 0);  // not a light

    ed.tool.currentTool = Tool::PickLightSprites;
    // The third press picks k0 again. The list stays at two entries in pick order, so a repeat is
    // refused rather than toggled off.
    for (int32_t k : {k0, k1, k0}) pressOnSprite(r, k);
    ASSERT_EQ(map.lightSpriteCount, 2);
    EXPECT_EQ(map.lightSprites[0], k0);
    EXPECT_EQ(map.lightSprites[1], k1);

    // Every wall starts at shade 5, so walls 1 and 2, which are not selected, can be seen to stay
    // untouched.
    for (int32_t w = 0; w < 4; ++w) map.walls[w].shade = 5;
    map.wallSelected[0] = map.wallSelected[3] = 1;
    map.selectedWallCount = 2;
    // Full copy of the map, compared with the map after undo.
    const auto before = std::make_unique<MapStore>(map);
    ed.tool.currentTool = Tool::ShadeFromLight;
    // No sprite is hovered, so the press is not taken as a pick of a sprite.
    ed.hover.hoveredSprite = -1;
    r.press(1024, 1024, 0);
    for (int32_t w : {0, 3}) {
        // The expected shade repeats the tool's sum: the light value at wall w turned into a shade
        // against the tool's light height, then clamped to -127..32.
        const int32_t want = std::clamp(
            lightValueToShade(ed.tool.shadeLightHeight, getWallLightValue(map, w)), -127, 32);
        EXPECT_EQ(map.walls[w].shade, want) << w;
        EXPECT_LT(map.walls[w].shade, ed.tool.shadeLightHeight) << w;  // lit, so brighter
    }
    EXPECT_EQ(map.walls[1].shade, 5);
    EXPECT_EQ(map.walls[2].shade, 5);
    undo(ed);
    // An empty difference means undo brought back every record, including walls 0 and 3.
    EXPECT_EQ(recordDifference(*before, map), "");

    // Nothing selected: the hovered sector's floor.
    map.wallSelected[0] = map.wallSelected[3] = 0;
    map.selectedWallCount = 0;
    // The preset floor shade of 5 makes a change visible, with no wall selected to take the press.
    map.sectors[0].floorshade = 5;
    r.press(1024, 1024, 0);
    EXPECT_EQ(
        map.sectors[0].floorshade,
        std::clamp(lightValueToShade(ed.tool.shadeLightHeight, getSectorLightValue(map, 0, 0)),
                   -127, 32));
    EXPECT_NE(map.sectors[0].floorshade, 5);
    // The second shading has no undo step in between, so the invariant check covers the map as
    // shaded.
    EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
}

TEST(LightTools, ShadowsCutTheRoomPastThePillarKeepingItsArea) {
    DrawingRig r;
    Editor& ed = *r.ed;
    MapStore& map = mapOf(ed.doc);
    MapBuilder b(map);
    b.addRoom(0, 0, 3000, 3000);
    // A square hole in the middle of the room stands for the pillar that casts the shadow.
    b.addRectHole(1000, 1000, 2000, 2000);
    b.link();
    map.sectors[0].floorz = 0;
    map.sectors[0].ceilingz = -32768;
    const int32_t light = b.addSprite(1500, 500, -16384, 0);
    const int32_t other = b.addSprite(2500, 2500, -16384, 0);
    // Only `light` enters the light list; `other` stays an ordinary sprite.
    ASSERT_TRUE(addLightSprite(map, light));
    const auto before = std::make_unique<MapStore>(map);
    // Twice the room's area minus the hole's, taken before the cut.
    const int64_t area = totalArea2(map);

    ed.tool.currentTool = Tool::CastShadows;
    // A press on a sprite outside the light list leaves the single sector in place and keeps the
    // tool armed.
    pressOnSprite(r, other);  // not a light: nothing happens
    EXPECT_EQ(map.sectorCount, 1);
    EXPECT_EQ(ed.tool.currentTool, Tool::CastShadows);

    pressOnSprite(r, light);
    // A cast that succeeds returns the tool to Idle.
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_GT(map.sectorCount, 1);
    // Equal area shows that the new sectors tile exactly the floor that was there, with no gap or
    // overlap.
    EXPECT_EQ(totalArea2(map), area);
    EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
    // A batch depth of 0 means every sound batch opened during the cast was closed again.
    EXPECT_EQ(ed.sound.batchDepth, 0);
    undo(ed);
    // One undo removes all the new sectors at once.
    EXPECT_EQ(recordDifference(*before, map), "");
}

// FNV-1a over the records in use, so that a faster cut is seen to leave every byte as before.
uint64_t recordsHash(const MapStore& map) {
    // Standard 64-bit FNV-1a offset basis; each byte is XORed in and then multiplied by the FNV
    // prime.
    uint64_t h = 14695981039346656037u;
    const auto add = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211u;
    };
    // Only the records below each count are hashed, so stale entries past the counts cannot change
    // the result.
    add(map.sectors.data(), sizeof(SectorRecord) * size_t(map.sectorCount));
    add(map.walls.data(), sizeof(WallRecord) * size_t(map.wallCount));
    add(map.sprites.data(), sizeof(SpriteRecord) * size_t(map.spriteCount));
    return h;
}

// Rooms with pillars, steps and slopes, and a light in a room among them and one at the edge:
// the cuts, the walls they split and the sprites they re-home come out as they always have.
TEST(LightTools, ShadowsOfTheBenchmarkRoomsComeOutAsBefore) {
    // Each case gives a light sprite's index in the built rooms, plus the sector count, wall count
    // and record hash expected after the cut.
    struct Case {
        int32_t light;
        int32_t sectors, walls;
        uint64_t hash;
    } const cases[] = {
        {(4 * 8 + 4) * 3, 110, 754, 13365992983610914427u},
        {(0 * 8 + 3) * 3 + 1, 70, 584, 9703528355730254317u},
    };
    for (const Case& c : cases) {
        DrawingRig r;
        Editor& ed = *r.ed;
        // A fresh rig for each case, so the two cuts start from identical rooms.
        buildPillarRooms(mapOf(ed.doc), 8, 8, 3);
        ASSERT_TRUE(addLightSprite(mapOf(ed.doc), c.light));
        ed.tool.currentTool = Tool::CastShadows;
        ed.hover.hoveredSprite = c.light;
        // The press function is called directly, with the hovered sprite naming the light.
        pressCastShadowsTool(ed);
        EXPECT_EQ(mapOf(ed.doc).sectorCount, c.sectors) << c.light;
        EXPECT_EQ(mapOf(ed.doc).wallCount, c.walls) << c.light;
        // The counts alone could match while walls or sprites landed elsewhere; the hash covers
        // every byte of the used records.
        EXPECT_EQ(recordsHash(mapOf(ed.doc)), c.hash) << c.light;
        EXPECT_EQ(describeViolations(checkMapInvariants(mapOf(ed.doc))), "") << c.light;
    }
}

TEST(LightTools, TheListKeepsOrderRefusesRepeatsAndDropsEntries) {
    auto map = std::make_unique<MapStore>();
    MapBuilder b(*map);
    b.addRoom(0, 0, 100, 100);
    // Four sprites get indices 0..3, so -1 and 4 in the picks below are out of range.
    for (int i = 0; i < 4; ++i) b.addSprite(10 * i, 10, 0, 0);
    struct Case {
        int32_t sprite;
        bool added;
    } picks[] = {{2, true}, {0, true}, {2, false}, {3, true}, {-1, false}, {4, false}};
    for (const Case& c : picks) EXPECT_EQ(addLightSprite(*map, c.sprite), c.added) << c.sprite;
    // Removing position 0 drops sprite 2 and leaves [0, 3]. Position 7 lies past the count and
    // changes nothing.
    removeLightSpriteAt(*map, 0);
    removeLightSpriteAt(*map, 7);
    ASSERT_EQ(map->lightSpriteCount, 2);
    EXPECT_EQ(map->lightSprites[0], 0);
    EXPECT_EQ(map->lightSprites[1], 3);
    // Removing position 1 drops sprite 3 and leaves [0].
    removeLightSpriteAt(*map, 1);
    EXPECT_EQ(map->lightSpriteCount, 1);
    clearLightSprites(*map);
    EXPECT_EQ(map->lightSpriteCount, 0);
}

}  // namespace
}  // namespace korvel::test
