/*
 * Selects map objects of one kind by comparing their fields with the search page's template.
 * templateRows turns the page's rows into masked values once per run. taken then tests each object
 * against those rows, the index range and a random draw. selectByTemplate,
 * combineSelectionByTemplate and growSelectionByTemplate differ only in which objects they examine
 * and how a take changes the selection. Each runs inside a MapEdit that records marks only,
 * commits, cues the command and reports the new count in a message form chosen by the count's last
 * digits. applyPropertiesToSelection writes the page's second column through an edit the caller
 * owns.
 */
#include "pages/TemplateSelection.h"

#include <string>
#include <vector>

#include "commands/CommandTargets.h"
#include "editor/PageStack.h"
#include "map/MapEdit.h"
#include "map/Selection.h"

namespace korvel {

namespace {

constexpr int32_t kMsgGrowNeedsOneSector = 1204;

uint32_t widthMask(FieldForm f) {
    switch (f) {
        case FieldForm::L:
            return 0xFFFFFFFFu;
        case FieldForm::I:
        case FieldForm::U:
            return 0xFFFFu;
        default:
            return 0xFFu;
    }
}

// The template rows that take part, with their values cut to the field's width.
struct TemplateRow {
    RowField field;
    uint32_t value;
    uint32_t mask;
};

std::vector<TemplateRow> templateRows(const SearchState& s, RecordKind kind) {
    std::vector<TemplateRow> rows;
    for (int32_t r = 0; r < recordRowCount(kind); ++r) {
        // Rows whose state is non-zero take no part. If no row takes part, every object matches
        // the template.
        if (s.propertyState[size_t(r)] != 0) continue;
        const RowField f = recordRow(kind, r);
        const uint32_t mask = widthMask(f.form);
        // The template value is masked the same way as the field, so -1 typed into a 16-bit row
        // compares as 0xFFFF.
        rows.push_back({f, uint32_t(s.propertyValues[size_t(r)]) & mask, mask});
    }
    return rows;
}

bool ignored(const MapStore& map, RecordKind kind, int32_t i) {
    switch (kind) {
        case RecordKind::Sector:
            return map.sectorIgnored[size_t(i)] != 0;
        case RecordKind::Wall:
            return map.wallIgnored[size_t(i)] != 0;
        default:
            return map.spriteIgnored[size_t(i)] != 0;
    }
}

void setSelected(MapStore& map, RecordKind kind, int32_t i, bool on) {
    const uint8_t v = on ? 1 : 0;
    switch (kind) {
        case RecordKind::Sector:
            map.sectorSelected[size_t(i)] = v;
            // The count moves by one on every call, so callers may only call this when the flag
            // actually changes, or the count drifts from the flags.
            map.selectedSectorCount += on ? 1 : -1;
            break;
        case RecordKind::Wall:
            map.wallSelected[size_t(i)] = v;
            map.selectedWallCount += on ? 1 : -1;
            break;
        default:
            map.spriteSelected[size_t(i)] = v;
            map.selectedSpriteCount += on ? 1 : -1;
            break;
    }
}

int32_t selectedCountOf(const MapStore& map, RecordKind kind) {
    switch (kind) {
        case RecordKind::Sector:
            return map.selectedSectorCount;
        case RecordKind::Wall:
            return map.selectedWallCount;
        default:
            return map.selectedSpriteCount;
    }
}

// Steps 2 to 4 of taking an object: the template, the index range, then one random draw that
// every examined object costs, matching or not.
bool taken(const TemplateSearch& ts, const std::vector<TemplateRow>& rows, RecordKind kind,
           int32_t i) {
    const SearchState& s = ts.search;
    bool match = true;
    const uint8_t* r = recordOf(ts.doc.map(), kind, i);
    for (const TemplateRow& t : rows)
        if ((uint32_t(readField(r, t.field)) & t.mask) != t.value) match = false;
    if (s.searchIndexRange && (i < s.searchIndexMin || i > s.searchIndexMax)) match = false;
    const float draw = randomSingle(ts.random);
    // With searchFraction at 32768, a matching object is taken when its draw times 65536 is below
    // 32768, that is, when the draw is below 0.5.
    return match && int64_t(double(draw) * 65536.0) < int64_t(s.searchFraction);
}

// The first message of the kind's three: sectors, walls, sprites.
int32_t firstMessage(RecordKind kind) {
    switch (kind) {
        case RecordKind::Sector:
            return 728;
        case RecordKind::Wall:
            return 731;
        default:
            return 734;
    }
}

int32_t threeFormMessage(RecordKind kind, int32_t n) {
    const int32_t first = firstMessage(kind);
    // When the last two digits are 10 to 19, the third form is used whatever the last digit is:
    // 11, 112 and 215 all give first + 2.
    if ((n / 10) % 10 == 1) return first + 2;
    // For example, 21 gives first, 23 gives first + 1, and 25 or 30 falls through to first + 2.
    if (n % 10 == 1) return first;
    if (n % 10 >= 2 && n % 10 <= 4) return first + 1;
    return first + 2;
}

void reportCount(Document& doc, RecordKind kind, bool threeForms) {
    const int32_t n = selectedCountOf(doc.map(), kind);
    int32_t message = threeFormMessage(kind, n);
    // Without a plural rule only two forms are used: the first for exactly one object and the
    // second for any other count.
    if (!threeForms) message = firstMessage(kind) + (n == 1 ? 0 : 1);
    doc.events().statusMessage(message, {num(n)}, 0);
}

bool languageHasPluralRule(const Languages& l) {
    // A current language index outside the table counts as a language with no rule.
    return l.currentLanguage < l.languages.size() && l.languages[l.currentLanguage].pluralRule > 0;
}

}  // namespace

RecordKind searchedKind(const SearchState& s) {
    switch (SearchObjectKind(s.searchObjectKind)) {
        case SearchObjectKind::Walls:
            return RecordKind::Wall;
        case SearchObjectKind::Sprites:
            return RecordKind::Sprite;
        default:
            return RecordKind::Sector;
    }
}

void selectByTemplate(const TemplateSearch& ts) {
    MapEdit edit(ts.doc, EditUndo::MarksOnly);
    MapStore& map = edit.map();
    const RecordKind kind = searchedKind(ts.search);
    // Every kind and all vertices are cleared first, so each setSelected below turns a flag from 0
    // to 1 and the counts stay exact.
    deselectSectors(map);
    deselectSprites(map);
    deselectWalls(map);
    deselectVertices(map);
    const std::vector<TemplateRow> rows = templateRows(ts.search, kind);
    const int32_t count = objectCount(map, kind);
    for (int32_t i = 0; i < count; ++i) {
        // Ignored objects are skipped before taken runs, so they cost no random draw.
        if (ignored(map, kind, i)) continue;
        if (taken(ts, rows, kind, i)) setSelected(map, kind, i, true);
    }
    edit.commit();
    cueCommand(ts.app, ts.settings);
    reportCount(ts.doc, kind, languageHasPluralRule(ts.langs));
}

void combineSelectionByTemplate(const TemplateSearch& ts, TemplateSelectOp op) {
    MapEdit edit(ts.doc, EditUndo::MarksOnly);
    MapStore& map = edit.map();
    const RecordKind kind = searchedKind(ts.search);
    const std::vector<TemplateRow> rows = templateRows(ts.search, kind);
    const int32_t count = objectCount(map, kind);
    for (int32_t i = 0; i < count; ++i) {
        if (ignored(map, kind, i)) continue;
        const bool take = taken(ts, rows, kind, i);
        const bool on = objectSelected(map, kind, i);
        // Each op changes only objects whose flag differs from the wanted state, which keeps
        // setSelected's counts exact. Add turns on taken objects, Keep turns off untaken ones, and
        // Remove turns off taken ones.
        if (op == TemplateSelectOp::Add && take && !on) setSelected(map, kind, i, true);
        if (op == TemplateSelectOp::Keep && !take && on) setSelected(map, kind, i, false);
        if (op == TemplateSelectOp::Remove && take && on) setSelected(map, kind, i, false);
    }
    // The other kinds are cleared only after the loop, so the op combines with the searched kind's
    // existing selection.
    if (kind != RecordKind::Sprite) deselectSprites(map);
    if (kind != RecordKind::Wall) deselectWalls(map);
    if (kind != RecordKind::Sector) deselectSectors(map);
    deselectVertices(map);
    edit.commit();
    cueCommand(ts.app, ts.settings);
    reportCount(ts.doc, kind, true);
}

void growSelectionStep(const TemplateSearch& ts, MapStore& map, int32_t start,
                       const std::vector<TemplateRow>& rows) {
    // The recursion of "examine each neighbour, and on taking one grow from it at once", with
    // its frames kept in a list so that a long chain of sectors cannot exhaust the stack.
    struct Frame {
        int32_t sector;
        int32_t wall;
        int32_t end;
    };
    const auto frameOf = [&map](int32_t s) {
        const SectorRecord& r = map.sectors[size_t(s)];
        // The wall range is clamped to 0 and wallCount, so a sector with a bad wallptr or wallnum
        // reads no wall outside the table.
        const int32_t first = std::max<int32_t>(r.wallptr, 0);
        const int32_t end = std::min<int32_t>(int32_t(r.wallptr) + r.wallnum, map.wallCount);
        return Frame{s, first, end};
    };
    std::vector<Frame> stack{frameOf(start)};
    while (!stack.empty()) {
        // f refers into the vector and must not be used after push_back, which can move the
        // frames. That is why f.wall is advanced before any push.
        Frame& f = stack.back();
        if (f.wall >= f.end) {
            stack.pop_back();
            continue;
        }
        // The wall index advances before the neighbour is examined, so once the neighbour's frame
        // is popped, this sector resumes at its next wall.
        const int32_t n = map.walls[size_t(f.wall++)].nextsector;
        // Already selected sectors are skipped, the start sector included, so each sector is
        // pushed at most once and the loop ends.
        if (!isSector(map, n) || map.sectorIgnored[size_t(n)] != 0 ||
            map.sectorSelected[size_t(n)] != 0)
            continue;
        if (!taken(ts, rows, RecordKind::Sector, n)) continue;
        setSelected(map, RecordKind::Sector, n, true);
        // The taken neighbour's frame is pushed on top, so it is examined before this sector's
        // remaining walls, which gives depth-first order.
        stack.push_back(frameOf(n));
    }
}

void growSelectionByTemplate(const TemplateSearch& ts) {
    const MapStore& map = ts.doc.map();
    const SearchState& s = ts.search;
    const int32_t first = getFirstSelectedSector(map);
    // The grow needs sectors to be searched, exactly one selected sector, and that sector to be a
    // valid index. Otherwise nothing is edited and the page stays open.
    if (searchedKind(s) != RecordKind::Sector || map.selectedSectorCount != 1 ||
        !isSector(map, first)) {
        ts.doc.events().statusMessage(kMsgGrowNeedsOneSector, {}, 0);
        playSound(ts.app, ts.settings, "beep1");
        return;
    }
    MapEdit edit(ts.doc, EditUndo::MarksOnly);
    // The rows are built for the Sector kind directly, which agrees with the searchedKind check
    // above.
    growSelectionStep(ts, edit.map(), first, templateRows(s, RecordKind::Sector));
    edit.commit();
    // The page is popped only when the grow succeeds.
    popPage(ts.app);
    cueCommand(ts.app, ts.settings);
    reportCount(ts.doc, RecordKind::Sector, true);
}

void applyPropertiesToSelection(const SearchState& s, MapEdit& edit) {
    MapStore& map = edit.map();
    const RecordKind kind = searchedKind(s);
    const int32_t count = objectCount(map, kind);
    for (int32_t i = 0; i < count; ++i) {
        if (!objectSelected(map, kind, i)) continue;
        uint8_t* r = recordOf(map, kind, i);
        for (int32_t row = 0; row < recordRowCount(kind); ++row)
            if (s.propertyKeep[size_t(row)] == 0)
                writeField(r, recordRow(kind, row), s.propertyDeltas[size_t(row)]);
    }
    // This runs after sector and wall writes but not after sprite writes. The edit is not
    // committed here; the caller commits it.
    if (kind != RecordKind::Sprite) updateWallSectnums(map);
}

}  // namespace korvel
