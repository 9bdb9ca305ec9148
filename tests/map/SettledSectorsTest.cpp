#include "map/SettledSectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/SectorDeletion.h"
#include "geometry/SectorOrder.h"
#include "map/KeptLayout.h"
#include "map/SectorSearch.h"
#include "support/MapTestFixture.h"
#include "support/RandomMaps.h"

namespace korvel::test {
namespace {

// The tables' answers against a pass over every wall and a search made now, at every wall's
// start and beside it.
void expectAnswersOfTheMap(const MapStore& map, const SettledSectors& settled) {
    ASSERT_TRUE(settled.fits(map));
    ASSERT_EQ(settledSectorsOf(map), &settled);
    const SectorSearch search(map, SectorSearch::Use::FewPoints);
    for (int32_t s = -1; s <= map.sectorCount; ++s)
        EXPECT_EQ(settled.isSound(map, s), search.isSound(s)) << "sector " << s;
    for (int32_t w = 0; w < map.wallCount; ++w)
        for (const IntPoint p : {IntPoint{map.walls[w].x, map.walls[w].y},
                                 IntPoint{map.walls[w].x + 3, map.walls[w].y + 5}}) {
            std::vector<int32_t> found, walls, sectors, candidates;
            settled.forEachWallAt(map, p, [&](int32_t j) { found.push_back(j); });
            for (int32_t j = 0; j < map.wallCount; ++j)
                if (map.walls[j].x == p.x && map.walls[j].y == p.y) walls.push_back(j);
            EXPECT_EQ(found, walls) << "walls at " << p.x << "," << p.y;
            settled.forEachCandidate(map, p.x, p.y, [&](int32_t s) { sectors.push_back(s); });
            search.forEachCandidate(p.x, p.y, [&](int32_t s) { candidates.push_back(s); });
            EXPECT_EQ(sectors, candidates) << "sectors at " << p.x << "," << p.y;
        }
}

// A sector of `corners` corners round (cx, cy).
void addRing(MapStore& map, int32_t cx, int32_t cy, int32_t r, int32_t corners) {
    std::vector<IntPoint> ring;
    for (int32_t i = 0; i < corners; ++i) {
        const double a = -2 * M_PI * i / corners;
        ring.push_back({cx + int32_t(std::lround(r * std::cos(a))),
                        cy + int32_t(std::lround(r * std::sin(a)))});
    }
    MapBuilder(map).addSector(ring);
}

// As the rip uses them: sectors added at the end are read from the records, the first sector
// goes or moves, the newest settle; a settling of many walls joins the large table, and a sector
// far outside the first ones' grid is found all the same.
TEST(SettledSectors, AnswerAsThePassesOverTheMapWould) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        MapModel m;
        MapStore& map = m.map;
        std::mt19937 rng(seed);
        buildRandomMap(map, rng);
        MapBuilder(map).addGrid(2000, 0, 3, 2, 300);
        MapBuilder(map).link();
        const KeptLayout layout(map);
        ASSERT_TRUE(layout.holds());
        SettledSectors settled(map);
        expectAnswersOfTheMap(map, settled);
        for (int32_t round = 0; round < 4; ++round) {
            MapBuilder b(map);
            b.addRoom(100 * round, 50, 100 * round + 300, 400);  // over the first rooms
            if (round == 1) addRing(map, 2400, 300, 250, 600);
            if (round == 2) b.addRoom(90000, 90000, 90100, 90100);
            expectAnswersOfTheMap(map, settled);
            settled.firstSectorRemoved(deleteSectorCore(map, m.events, 0));
            expectAnswersOfTheMap(map, settled);
            settled.settleNewest();
            expectAnswersOfTheMap(map, settled);
        }
        // The rip's move of a hidden sector behind the cutter, and a weld's moved corners.
        const int32_t to = map.sectorCount - 3;
        ASSERT_TRUE(moveSectorSp(map, m.events, 0, to));
        settled.firstSectorMoved(to);
        expectAnswersOfTheMap(map, settled);
        for (int32_t w = 0; w < map.wallCount; w += 5) map.walls[w].x += 7;
        settled.remake();
        expectAnswersOfTheMap(map, settled);
        // A removal the tables are not told of: they answer no more.
        deleteSectorCore(map, m.events, 0);
        EXPECT_FALSE(settled.fits(map));
        EXPECT_EQ(settledSectorsOf(map), nullptr);
    }
}

TEST(SettledSectors, AreMadeOnlyWhileTheLayoutIsKept) {
    MapModel m;
    MapBuilder(m.map).addGrid(0, 0, 2, 2, 100);
    {
        const SettledSectors settled(m.map);
        EXPECT_EQ(settledSectorsOf(m.map), nullptr);
    }
    {
        const KeptLayout layout(m.map);
        const SettledSectors settled(m.map);
        EXPECT_EQ(settledSectorsOf(m.map), &settled);
    }
    EXPECT_EQ(m.map.work.settled, nullptr);
}

}  // namespace
}  // namespace korvel::test
