/*
 * Checks template search on the search page. Each test builds a map through SearchRig, marks some
 * property rows as required values, and runs one of selectByTemplate, combineSelectionByTemplate,
 * growSelectionByTemplate, searchPageButton or openSearchPage. It then compares selection flags,
 * counts, status text and the editor's random stream with what the template implies. Object kind 0
 * searches sectors, 1 walls and 2 sprites, as the record-editor case pins down. Random use is
 * checked by advancing a copy of the editor's random state the expected number of draws and
 * comparing the next draw, so a search that draws more or fewer numbers fails.
 */
#include "pages/Search.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/Random.h"
#include "commands/PageCommands.h"
#include "editor/PanelWidgets.h"
#include "map/Selection.h"
#include "map/UndoSnapshot.h"
#include "support/EditCommandRig.h"
#include "support/GridMaps.h"
#include "support/MapInvariants.h"

namespace korvel {
namespace {

using test::EditCommandRig;

// Puts the editor on the search page with a template that constrains nothing, so each test states
// only the rows it needs.
struct SearchRig : EditCommandRig {
    SearchRig() {
        ed->app.currentPage = Page::Search;
        resetTemplate();
    }
    SearchState& s() { return ed->pages.search; }
    void resetTemplate() {
        // State 1 leaves a row out of the match and 0 makes it required, as require does; keep 0
        // lets the select-and-set button write that row's delta.
        s().propertyState.fill(1);
        s().propertyKeep.fill(1);
        // Index range 0 turns the index window off, and fraction 65536 lets every matching object
        // through the random draw, while 0 lets none through.
        s().searchIndexRange = 0;
        s().searchFraction = 65536;
    }
    // Rows used here: 4 picnum and 5 shade for sprites, 7 ceilingpal for sectors, 20 lotag, and
    // for sectors 21 hitag and 22 extra.
    void require(int32_t row, int32_t value) {
        s().propertyValues[size_t(row)] = value;
        s().propertyState[size_t(row)] = 0;
    }
    // A row of n sectors side by side.
    void rowOfRooms(int32_t n) {
        // An n by 1 grid, so growth can walk from each sector to its neighbour; wall sector
        // numbers are refreshed after building.
        test::buildSplitRoomGrid(map, n, 1, 0);
        updateWallSectnums(map);
    }
    // Ascending index order, so results compare directly with sorted vector literals.
    std::vector<int32_t> selectedSectors() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < map.sectorCount; ++i)
            if (map.sectorSelected[size_t(i)]) out.push_back(i);
        return out;
    }
};

// Template values are cut to the field's width before comparing: shade -1 matches whether written
// -1 or 255, picnum -1 whether -1 or 65535, and int16(40000) is 40000 - 65536 = -25536, so both
// 40000 and -25536 pick sprite 2 while 7 picks none.
TEST(Search, TemplateConvertsToTheFieldWidth) {
    struct Case {
        uint8_t kind;
        int32_t row;
        int32_t value;
        int32_t expectCount;
    };
    // Sprites: shade -1 in sprite 0, picnum -1 in sprite 1, lotag 40000 in sprite 2.
    const Case cases[] = {
        {2, 5, -1, 1},     {2, 5, 255, 1},     {2, 4, 65535, 1}, {2, 4, -1, 1},
        {2, 20, 40000, 1}, {2, 20, -25536, 1}, {2, 20, 7, 0},
    };
    for (const Case& c : cases) {
        // Packs row and value into one traced number, for example row 20 and value 40000 give
        // 20040000.
        SCOPED_TRACE(c.row * 1000000 + c.value);
        SearchRig r;
        r.twoRooms();
        test::MapBuilder b(r.map);
        // Three sprites, only one of them changed in each field below, so each case expects one
        // match at most.
        for (int32_t i = 0; i < 3; ++i) b.addSprite(32 + 16 * i, 32, 0, 0, 5);
        r.map.sprites[0].shade = -1;
        r.map.sprites[1].picnum = -1;
        r.map.sprites[2].lotag = int16_t(40000);
        r.s().searchObjectKind = c.kind;
        r.require(c.row, c.value);
        selectByTemplate(templateSearchOf(*r.ed));
        EXPECT_EQ(r.map.selectedSpriteCount, c.expectCount);
    }
}

// The search draws one random number per examined object, so four sectors with one hidden cost
// exactly three draws, whether the template matches or not and whatever the fraction.
TEST(Search, OneDrawPerVisibleObjectWhateverTheTemplate) {
    struct Case {
        int32_t fraction;
        bool templateOn;
        int32_t selected;
    };
    // Fraction 1 << 20 still selects all three visible sectors, and -5 selects none even when the
    // template matches sector 1's lotag.
    const Case cases[] = {
        {65536, false, 3}, {1 << 20, false, 3}, {0, false, 0}, {-5, true, 0}, {65536, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        SearchRig r;
        r.rowOfRooms(4);
        r.map.sectorIgnored[2] = 2;  // hidden: never examined
        r.map.sectors[1].lotag = 9;
        r.s().searchObjectKind = 0;
        r.s().searchFraction = c.fraction;
        if (c.templateOn) r.require(20, 9);
        // A copy advanced three times; equal next draws afterwards prove the search made exactly
        // three draws.
        Random expect = r.ed->random;
        for (int32_t i = 0; i < 3; ++i) randomSingle(expect);
        selectByTemplate(templateSearchOf(*r.ed));
        EXPECT_EQ(r.map.selectedSectorCount, c.selected);
        EXPECT_EQ(randomSingle(r.ed->random), randomSingle(expect));
        EXPECT_EQ(r.map.sectorSelected[2], 0);
    }
}

// With the index window on, min 1 and max 2 keep sectors 1 and 2 inclusive; min above max selects
// nothing.
TEST(Search, IndexRangeAndWallRowsPastTheKind) {
    SearchRig r;
    r.rowOfRooms(4);
    r.s().searchObjectKind = 0;
    r.s().searchIndexRange = 1;
    r.s().searchIndexMin = 1;
    r.s().searchIndexMax = 2;
    selectByTemplate(templateSearchOf(*r.ed));
    EXPECT_EQ(r.selectedSectors(), (std::vector<int32_t>{1, 2}));
    r.s().searchIndexMin = 3;
    r.s().searchIndexMax = 1;
    // This search leaves nothing selected, so selectByTemplate replaces the previous selection
    // rather than adding to it.
    selectByTemplate(templateSearchOf(*r.ed));
    EXPECT_TRUE(r.selectedSectors().empty());

    // Walls: rows 17 to 22 have no field and never affect the match.
    r.s().searchIndexRange = 0;
    r.s().searchObjectKind = 1;
    for (int32_t row = 17; row < 23; ++row) r.require(row, 12345);
    selectByTemplate(templateSearchOf(*r.ed));
    // Every wall matches because the only required rows are ones walls lack, and the index window
    // is off again.
    EXPECT_EQ(r.map.selectedWallCount, r.map.wallCount);
}

// Sector 3 is hidden and keeps its flag under every operation; Add unions matches 1 and 2 into the
// selection, Keep intersects with them, Remove takes them out, and each operation drops the sprite
// selection.
TEST(Search, CombineOperations) {
    struct Case {
        TemplateSelectOp op;
        std::vector<int32_t> expect;
    };
    // Sectors 0 and 1 selected, sector 3 selected but hidden; sectors 1 and 2 match.
    const Case cases[] = {
        {TemplateSelectOp::Add, {0, 1, 2, 3}},
        {TemplateSelectOp::Keep, {1, 3}},
        {TemplateSelectOp::Remove, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.op));
        SearchRig r;
        r.rowOfRooms(4);
        test::MapBuilder(r.map).addSprite(100, 100, 0, 0);
        r.selectSprite(0);
        for (int32_t s : {0, 1, 3}) r.selectSector(s);
        r.map.sectorIgnored[3] = 1;
        r.map.sectors[1].hitag = 4;
        r.map.sectors[2].hitag = 4;
        r.s().searchObjectKind = 0;
        r.require(21, 4);
        combineSelectionByTemplate(templateSearchOf(*r.ed), c.op);
        EXPECT_EQ(r.selectedSectors(), c.expect);
        // The count must agree with the flags afterwards, hidden sector included.
        EXPECT_EQ(r.map.selectedSectorCount, int32_t(c.expect.size()));
        EXPECT_EQ(r.map.selectedSpriteCount, 0);
        EXPECT_EQ(r.map.spriteSelected[0], 0);
    }
}

// The message is chosen from the current language's plural rule and the match count, which is also
// its argument: rule 0 gives 728 for one match and 729 otherwise, zero included; rule 1 gives 728
// for 1, 729 for 3, and 730 for 0, 5 and 11.
TEST(Search, StatusMessageForms) {
    struct Case {
        int32_t matches;
        int32_t plural;
        int32_t message;
    };
    const Case cases[] = {{1, 0, 728}, {2, 0, 729}, {0, 0, 729},  {1, 1, 728},
                          {3, 1, 729}, {5, 1, 730}, {11, 1, 730}, {0, 1, 730}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matches * 10 + c.plural);
        SearchRig r;
        // Twelve rooms, so that eleven matches fit.
        r.rowOfRooms(12);
        for (int32_t i = 0; i < c.matches; ++i) r.map.sectors[size_t(i)].extra = 77;
        r.ed->langs.languages[r.ed->langs.currentLanguage].pluralRule = c.plural;
        r.s().searchObjectKind = 0;
        r.require(22, 77);
        selectByTemplate(templateSearchOf(*r.ed));
        EXPECT_EQ(r.ed->app.statusText, r.msg(c.message, {std::to_string(c.matches)}));
    }
}

// The reference: the recursion as written, on a copy of the editor's random state.
void referenceGrow(MapStore& map, Random& rnd, int32_t s, int32_t lotag,
                   std::vector<int32_t>& order) {
    const SectorRecord sec = map.sectors[size_t(s)];
    // Walls are visited in record order and each kept neighbour is followed depth-first before the
    // next wall, so selection order and draw sequence follow the recursion. Neighbours that are
    // missing, hidden or already selected cost no draw; one with the wrong lotag still consumes a
    // draw.
    for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w) {
        const int32_t n = map.walls[size_t(w)].nextsector;
        if (n < 0 || map.sectorIgnored[size_t(n)] || map.sectorSelected[size_t(n)]) continue;
        const bool match = map.sectors[size_t(n)].lotag == lotag;
        const float draw = randomSingle(rnd);
        // The draw is scaled to 65536, truncated and kept when below 40000, the fraction the test
        // sets: 0.6 gives 39321 and is kept, 0.62 gives 40632 and is rejected.
        if (!match || int64_t(draw * 65536.0) >= 40000) continue;
        map.sectorSelected[size_t(n)] = 1;
        order.push_back(n);
        referenceGrow(map, rnd, n, lotag, order);
    }
}

// Seed sector 14 has lotag 0 yet stays selected, since only neighbours are compared; sectors whose
// index is a multiple of 7 get lotag 0 and break chains, and sector 8 is hidden.
TEST(Search, GrowFollowsTheRecursionOrder) {
    SearchRig r;
    test::buildSplitRoomGrid(r.map, 6, 6, 0);
    updateWallSectnums(r.map);
    for (int32_t i = 0; i < r.map.sectorCount; ++i) r.map.sectors[size_t(i)].lotag = i % 7 ? 1 : 0;
    r.map.sectorIgnored[8] = 1;
    r.selectSector(14);
    r.s().searchObjectKind = 0;
    r.s().searchFraction = 40000;
    r.require(20, 1);
    // The reference runs on copies of the map and random state taken before growing, so both sides
    // start equal.
    auto ref = std::make_unique<MapStore>(r.map);
    Random rnd = r.ed->random;
    std::vector<int32_t> order;
    referenceGrow(*ref, rnd, 14, 1, order);
    // Ensures the layout and draws give a real chain, not a trivial pass.
    ASSERT_GT(order.size(), 3u);

    growSelectionByTemplate(templateSearchOf(*r.ed));
    for (int32_t i = 0; i < r.map.sectorCount; ++i)
        EXPECT_EQ(r.map.sectorSelected[size_t(i)], ref->sectorSelected[size_t(i)]) << i;
    // The reference order lists only grown sectors, so the seed adds one.
    EXPECT_EQ(r.map.selectedSectorCount, int32_t(order.size()) + 1);
    EXPECT_EQ(randomSingle(r.ed->random), randomSingle(rnd));
}

TEST(Search, GrowRefusalsAndALongChain) {
    SearchRig r;
    r.rowOfRooms(3);
    r.s().searchObjectKind = 0;
    // With no sector selected, growth refuses, showing message 1204 and one beep cue.
    growSelectionByTemplate(templateSearchOf(*r.ed));  // nothing selected
    EXPECT_EQ(r.ed->app.statusText, r.msg(1204));
    EXPECT_EQ(r.cues(), std::vector<std::string>{"beep1"});
    r.selectSector(0);
    r.s().searchObjectKind = 1;
    // With the wall kind, growth leaves the one selected sector as it is.
    growSelectionByTemplate(templateSearchOf(*r.ed));
    EXPECT_EQ(r.map.selectedSectorCount, 1);

    // A bad nextsector is not followed.
    r.s().searchObjectKind = 0;
    for (int32_t w = 0; w < r.map.wallCount; ++w)
        if (r.map.walls[size_t(w)].nextsector >= 0) r.map.walls[size_t(w)].nextsector = 30000;
    growSelectionByTemplate(templateSearchOf(*r.ed));
    EXPECT_EQ(r.map.selectedSectorCount, 1);

    SearchRig big;
    // A chain as long as the sector limit: with an empty template and full fraction every sector
    // joins, so growth must reach kMaxSectors deep along the row.
    big.rowOfRooms(kMaxSectors);
    big.selectSector(0);
    big.s().searchObjectKind = 0;
    growSelectionByTemplate(templateSearchOf(*big.ed));
    EXPECT_EQ(big.map.selectedSectorCount, kMaxSectors);
}

TEST(Search, ButtonsSelectApplyAndUndo) {
    SearchRig r;
    r.rowOfRooms(3);
    r.selectSector(0);
    r.map.sectors[1].lotag = 5;
    r.s().searchObjectKind = 0;
    r.require(20, 5);
    // A delta of 300 on a ceilingpal of 0 wraps to 300 - 256 = 44.
    r.s().propertyDeltas[7] = 300;  // ceilingpal, written as a byte
    r.s().propertyKeep[7] = 0;
    const auto before = std::make_unique<MapStore>(r.map);
    // Select-and-set replaces the selection with the matches and writes deltas only to them;
    // sector 0 loses its flag and keeps its ceilingpal.
    searchPageButton(templateSearchOf(*r.ed), PushButton::SearchSelectAndSet);
    EXPECT_EQ(r.map.sectors[1].ceilingpal, 44);
    EXPECT_EQ(r.map.sectors[0].ceilingpal, 0);
    EXPECT_EQ(r.selectedSectors(), std::vector<int32_t>{1});
    EXPECT_EQ(r.map.undoState, UndoState::Snapshot);
    // Restoring the snapshot undoes both the field write and the selection change: no record
    // differs and sector 0 is selected again.
    restoreUndo(r.map, undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode,
                r.ed->doc.events());
    EXPECT_EQ(test::recordDifference(*before, r.map), "");
    EXPECT_EQ(r.selectedSectors(), std::vector<int32_t>{0});

    searchPageButton(templateSearchOf(*r.ed), PushButton::SearchReset);
    EXPECT_EQ(r.s().propertyState[20], 1);
    EXPECT_EQ(r.s().searchFraction, 65536);
}

// With searchFromProperties set, opening the page takes the kind from the record editor's subject
// and copies its property values and states, so row 3 stays required at 42 and unset rows stay
// unset.
TEST(Search, OpeningFromTheRecordEditorPresetsTheKindAndTemplate) {
    struct Case {
        RecordEditorSubject subject;
        uint8_t kind;
    };
    const Case cases[] = {{RecordEditorSubject::Sprite, 2},
                          {RecordEditorSubject::SelectedSectors, 0},
                          {RecordEditorSubject::Wall, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.subject));
        SearchRig r;
        RecordEditorState& re = r.ed->pages.recordEditor;
        re.recordEditorSubject = uint8_t(c.subject);
        re.propertyValues[3] = 42;
        re.propertyState.fill(1);
        re.propertyState[3] = 0;
        r.s().searchFromProperties = 1;
        r.ed->app.currentPage = Page::RecordEditor;
        openSearchPage(*r.ed);
        EXPECT_EQ(r.s().searchObjectKind, c.kind);
        EXPECT_EQ(r.s().propertyState[3], 0);
        EXPECT_EQ(r.s().propertyValues[3], 42);
        EXPECT_EQ(r.s().propertyState[4], 1);
        EXPECT_EQ(r.ed->app.currentPage, Page::Search);
    }
}

}  // namespace
}  // namespace korvel
