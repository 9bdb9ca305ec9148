#include "geometry/DeferredRelink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "geometry/WallLinks.h"
#include "map/MapFile.h"
#include "map/WallTables.h"
#include "support/GridMaps.h"
#include "support/RandomMaps.h"
#include "support/RecordingMapEvents.h"

namespace korvel::test {
namespace {

int32_t draw(std::mt19937& rng, int32_t n) {
    return int32_t(rng() % uint32_t(n));
}

// How a map's walls are spoilt before their links are repaired. Percentages of the walls.
struct Damage {
    const char* what;
    int32_t atOnePoint;   // moved onto one point, most of them losing their length
    int32_t strayPoint2;  // led to another wall anywhere, past the walls or below 0
    int32_t strayLink;    // linked to wall 0, another wall, past the walls or below 0
    bool startInside;     // the start position inside a room, so that its sector is searched
    bool moveMarks;       // wallMoveState holds a mark per wall
    bool selected;        // walls, vertices and sectors selected
};

const Damage kDamages[] = {
    {"every wall at one point, leading anywhere, linked to wall 0", 100, 90, 100, false, false,
     false},
    {"most walls at one point, loops kept", 70, 0, 0, true, false, true},
    {"most walls at one point, half leading across sectors", 80, 50, 30, true, true, false},
    {"nearly every wall at one point, links astray", 90, 10, 60, false, false, true},
    {"walls at one point leading past the walls", 80, 40, 40, true, true, true},
};

void spoil(MapStore& map, const Damage& d, std::mt19937& rng) {
    const IntPoint p{map.walls[9].x, map.walls[9].y};
    for (int32_t w = 0; w < map.wallCount; ++w) {
        WallRecord& r = map.walls[w];
        if (draw(rng, 100) < d.atOnePoint) r.x = p.x, r.y = p.y;
        if (draw(rng, 100) < d.strayPoint2) {
            const int32_t kind = draw(rng, 8);
            r.point2 = int16_t(kind == 0   ? map.wallCount + draw(rng, 50)
                               : kind == 1 ? -1 - draw(rng, 3)
                               : kind == 2 ? 256 * draw(rng, 4)
                                           : draw(rng, map.wallCount));
        }
        if (draw(rng, 100) < d.strayLink) {
            const int32_t kind = draw(rng, 6);
            r.nextwall = int16_t(kind == 0   ? map.wallCount + draw(rng, 50)
                                 : kind == 1 ? -1 - draw(rng, 3)
                                 : kind <= 3 ? 0
                                             : draw(rng, map.wallCount));
            r.nextsector = int16_t(draw(rng, map.sectorCount + 20) - 2);
        }
        if (draw(rng, 6) == 0) r.extra = int16_t(draw(rng, 2));
        if (d.selected && draw(rng, 5) == 0) {
            map.wallSelected[w] = 1;
            ++map.selectedWallCount;
        }
        if (d.selected && draw(rng, 5) == 0) {
            map.vertexSelected[w] = 1;
            ++map.selectedVertexCount;
        }
        if (draw(rng, 40) == 0) map.wallIgnored[w] = 1;
        if (d.moveMarks) map.wallMoveState[w] = int16_t(draw(rng, 4));
        map.wallPassMark[w] |= kPassRelink;
    }
    if (d.moveMarks) map.movedWallCount = kAllWallsMarked;
    if (d.selected)
        for (int32_t s = 0; s < map.sectorCount; s += 3) {
            map.sectorSelected[s] = 1;
            ++map.selectedSectorCount;
        }
    if (d.startInside) {
        // Inside the first room of the grid, whose walls may all have stayed where they were.
        map.startX = 100;
        map.startY = 100;
    }
    map.startSector = int16_t(draw(rng, map.sectorCount));
    map.booleanTargetSector = draw(rng, map.sectorCount + 2) - 2;
    for (int32_t k = 0; k < map.spriteCount; k += 5) map.sprites[k].sectnum = -1;
    updateWallSectnums(map);
}

template <typename Kind>
std::string differingTables(const MapStore& a, const MapStore& b) {
    std::string names;
    forEachTable<Kind>([&](auto table, TableRole, const char* name) {
        const auto& x = a.*table;
        const auto& y = b.*table;
        if (std::memcmp(x.data(), y.data(), sizeof(x[0]) * size_t(x.size())) != 0)
            names += std::string(name) + " ";
    });
    return names;
}

// The pass that keeps removed walls in place must leave every table entry (behind the counts
// too), every single value and every event exactly as the wall-by-wall pass does; the pass
// given a callback always goes wall by wall. Returns how many walls the pass removed.
int32_t expectSameAsWallByWall(const MapStore& start, const std::string& what) {
    auto byWall = std::make_unique<MapStore>(start);
    auto deferred = std::make_unique<MapStore>(start);
    RecordingMapEvents byWallEvents, deferredEvents;
    relinkMarkedWalls(*byWall, byWallEvents, kPassRelink, false, [](const RelinkedWall&) {});
    relinkMarkedWalls(*deferred, deferredEvents);
    EXPECT_EQ(differingTables<SectorTables>(*byWall, *deferred), "") << what;
    EXPECT_EQ(differingTables<WallTables>(*byWall, *deferred), "") << what;
    EXPECT_EQ(differingTables<SpriteTables>(*byWall, *deferred), "") << what;
    EXPECT_TRUE(static_cast<const MapScalars&>(*byWall) ==
                static_cast<const MapScalars&>(*deferred))
        << what;
    EXPECT_EQ(byWallEvents.statusNumbers(), deferredEvents.statusNumbers()) << what;
    EXPECT_EQ(byWallEvents.sparks, deferredEvents.sparks) << what;
    EXPECT_EQ(byWallEvents.renumberings, deferredEvents.renumberings) << what;
    return start.wallCount - byWall->wallCount;
}

TEST(DeferredRelinkTest, SpoiltMapsEndAsInTheWallByWallPass) {
    auto start = std::make_unique<MapStore>();
    for (const Damage& d : kDamages)
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            std::mt19937 rng(seed);
            *start = MapStore{};
            // Rooms with 8 walls and sprites, then rooms with holes, islands and a triangle.
            buildSplitRoomGrid(*start, 2 + draw(rng, 6), 2 + draw(rng, 6), draw(rng, 2));
            buildRandomMap(*start, rng);
            spoil(*start, d, rng);
            const std::string what = std::string(d.what) + ", seed " + std::to_string(seed);
            // Enough removals that the pass stops going wall by wall.
            EXPECT_GT(expectSameAsWallByWall(*start, what), 8) << what;
        }
}

// A file whose sector count is one short: every wall and sprite is read from the wrong place,
// so that nearly every wall loses its length and the sectors go one after another.
TEST(DeferredRelinkTest, AMisalignedFileEndsAsInTheWallByWallPass) {
    auto grid = std::make_unique<MapStore>();
    buildSplitRoomGrid(*grid, 16, 16, 2);
    std::string image = serializeMap(*grid);
    const uint16_t oneShort = uint16_t(grid->sectorCount - 1);
    std::memcpy(image.data() + 20, &oneShort, 2);
    const auto layout = parseMapFile(image);
    ASSERT_TRUE(layout.has_value());
    auto start = std::make_unique<MapStore>();
    start->sectorCount = layout->sectorCount;
    start->wallCount = layout->wallCount;
    start->spriteCount = layout->spriteCount;
    std::memcpy(start->sectors.data(), image.data() + layout->sectorOffset,
                sizeof(SectorRecord) * size_t(layout->sectorCount));
    std::memcpy(start->walls.data(), image.data() + layout->wallOffset,
                sizeof(WallRecord) * size_t(layout->wallCount));
    std::memcpy(start->sprites.data(), image.data() + layout->spriteOffset,
                sizeof(SpriteRecord) * size_t(layout->spriteCount));
    updateWallSectnums(*start);
    for (int32_t w = 0; w < start->wallCount; ++w) start->wallPassMark[w] = kPassRelink;
    EXPECT_GT(expectSameAsWallByWall(*start, "misaligned"), 256);
}

// A map of rooms with two sprites each, damaged so that every wall leads to itself or every
// wall stands at one point, merged into itself: the copy's walls are relinked, and each of them
// goes, its sector and sprites with it, in a pass that must not hand over to the wall-by-wall
// operations at each sector.
TEST(DeferredRelinkTest, ADegenerateMapMergedIntoItselfEndsAsInTheWallByWallPass) {
    for (const bool atOnePoint : {false, true}) {
        auto start = std::make_unique<MapStore>();
        buildSplitRoomGrid(*start, 8, 6, 2);
        for (int32_t w = 0; w < start->wallCount; ++w) {
            WallRecord& r = start->walls[w];
            if (atOnePoint)
                r.x = r.y = 0;
            else
                r.point2 = int16_t(w);
        }
        // The copy appended as a merge appends it, every index moved past the map's own.
        const int32_t sectors = start->sectorCount, walls = start->wallCount;
        const int32_t sprites = start->spriteCount;
        for (int32_t s = 0; s < sectors; ++s) {
            start->sectors[sectors + s] = start->sectors[s];
            start->sectors[sectors + s].wallptr = int16_t(start->sectors[s].wallptr + walls);
        }
        for (int32_t w = 0; w < walls; ++w) {
            WallRecord r = start->walls[w];
            r.point2 = int16_t(r.point2 + walls);
            if (r.nextwall >= 0) r.nextwall = int16_t(r.nextwall + walls);
            if (r.nextsector >= 0) r.nextsector = int16_t(r.nextsector + sectors);
            start->walls[walls + w] = r;
            start->wallPassMark[walls + w] = kPassRelink;
        }
        for (int32_t k = 0; k < sprites; ++k) {
            start->sprites[sprites + k] = start->sprites[k];
            start->sprites[sprites + k].sectnum = int16_t(start->sprites[k].sectnum + sectors);
        }
        start->sectorCount *= 2;
        start->wallCount *= 2;
        start->spriteCount *= 2;
        updateWallSectnums(*start);
        const char* what = atOnePoint ? "at one point" : "leading to themselves";
        EXPECT_GE(expectSameAsWallByWall(*start, what), walls) << what;
    }
}

}  // namespace
}  // namespace korvel::test
