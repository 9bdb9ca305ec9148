/*
 * Loads map records into the record editor's columns, draws them and writes them back. The
 * prompt's three target fields choose the subject: an index names one sprite, sector or wall, and
 * kAllSelected names every selected record of that kind. recordEditorSubjectOf reads those fields,
 * and the page keeps the result in recordEditorSubject. Opening the page sets the targets from the
 * hover or 3D hit and fills the values, per-row states and stat-bit entries. applyRecordEditor
 * writes these into the map as one undoable edit, clears the deltas and reloads. The drawing,
 * hit-area, cursor and field code reads the kept subject to pick its kind's layout.
 */
#include "pages/RecordEditor.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "commands/CommandTargets.h"
#include "commands/View3dScene.h"
#include "editor/EditorCanvas.h"
#include "editor/PageStack.h"
#include "editor/PanelWidgets.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "pages/PageChanges.h"
#include "pages/PropertyTyping.h"
#include "pages/RecordFields.h"
#include "ui/Raster.h"
#include "ui/Skin.h"
#include "ui/Text.h"
#include "view3d/HitQueries3d.h"
#include "view3d/Scene3d.h"

#include "editing/CursorRules.h"
#include "pages/PageMouse.h"
#include "pages/PanelContextOf.h"
#include "pages/PanelKit.h"
#include "pages/RecordRows.h"
#include "ui/ColorSettings.h"
#include "ui/Languages.h"

namespace korvel {

namespace {

// Fixed layout of one kind's panel, read by drawRecordEditorPanel. headers holds four (message, x)
// pairs drawn at y 536, and the 16 bit labels use consecutive message ids from firstBitLabel, one
// every 20 pixels down from y 512.
struct SubjectPanel {
    RecordKind kind;  // the rows' record kind
    int32_t stripeWidth;
    int32_t b, b2;
    int32_t headers[4][2];  // message, x
    int32_t firstBitLabel, bitLabelX;
};

constexpr SubjectPanel kSpritePanel{
    RecordKind::Sprite, 100, 100, 220, {{874, 8}, {875, 100}, {876, 220}, {877, 400}}, 878, 424};
constexpr SubjectPanel kSectorPanel{
    RecordKind::Sector, 200, 200, 320, {{874, 8}, {875, 200}, {876, 320}, {894, 440}}, 897, 464};
constexpr SubjectPanel kWallPanel{
    RecordKind::Wall, 150, 150, 270, {{874, 8}, {875, 150}, {876, 270}, {877, 440}}, 913, 464};

void drawNothingToEdit(const PanelContext& pc) {
    constexpr int32_t kLines[][3] = {{929, 8, 512},   {930, 8, 488},   {931, 8, 464},
                                     {932, 8, 416},   {933, 480, 416}, {934, 8, 392},
                                     {935, 32, 368},  {936, 32, 344},  {937, 32, 320},
                                     {938, 232, 368}, {939, 406, 368}, {940, 232, 344}};
    for (const auto& l : kLines) pc.label(l[0], l[1], l[2]);
}

// Target value meaning the whole selection of a kind. It is nonnegative, so recordEditorSubjectOf
// and the stale check must test for it before treating a target as an index.
constexpr int32_t kAllSelected = 0xFFFFFF;
constexpr int32_t kMsgRecordMissing = 1366;
constexpr int32_t kHeaderY = 560;

RecordKind kindOf(RecordEditorSubject s) {
    switch (s) {
        case RecordEditorSubject::Sector:
        case RecordEditorSubject::SelectedSectors:
            return RecordKind::Sector;
        case RecordEditorSubject::Wall:
        case RecordEditorSubject::SelectedWalls:
            return RecordKind::Wall;
        default:
            return RecordKind::Sprite;
    }
}

// Returns a reference so that callers can both read and assign the target of the kind.
int32_t& targetOf(ValuePromptState& p, RecordKind kind) {
    switch (kind) {
        case RecordKind::Sector:
            return p.targetSector;
        case RecordKind::Wall:
            return p.targetWall;
        default:
            return p.targetSprite;
    }
}

// The stat bit blocks of a kind: the first stat row with entries 0..15 and, for sectors, the
// floor's with entries 16..31.
struct StatBlock {
    int32_t row;
    int32_t firstEntry;
};

// Fills out and returns how many blocks it used: 1 for sprites and walls, 2 for sectors.
// writeRecord and loadSelected loop over exactly that many.
int32_t statBlocks(RecordKind kind, StatBlock out[2]) {
    out[0] = {statRow(kind), 0};
    if (kind != RecordKind::Sector) return 1;
    out[1] = {kSectorFloorStatRow, 16};
    return 2;
}

// Resets the deltas and every row state, and clears only the stat entries the kind uses: 32 for
// sectors, 16 otherwise.
void clearColumns(PropertyColumns& c, RecordKind kind, uint8_t state) {
    c.propertyDeltas.fill(0);
    c.propertyState.fill(state);
    const int32_t bits = kind == RecordKind::Sector ? 32 : 16;
    for (int32_t b = 0; b < bits; ++b) c.propertyStatBits[size_t(b)] = 0;
}

// A target that names no record leaves every row blank.
void loadOne(PropertyColumns& c, const MapStore& map, int32_t target, RecordKind kind) {
    // Every row state becomes 0 (shows a value) and all stat entries become 0, so each box follows
    // the loaded bit. For a record that does not exist, the states become 2 instead, which the
    // painter draws as blank.
    const uint8_t* r = recordOf(map, kind, target);
    clearColumns(c, kind, 0);
    if (r == nullptr) {
        c.propertyState.fill(2);
        return;
    }
    for (int32_t row = 0; row < recordRowCount(kind); ++row)
        c.propertyValues[size_t(row)] = readField(r, recordRow(kind, row));
}

// Merges every selected record of the kind. States start at 2 (no record read yet). The first
// record seen sets a row's value and state 0, and a later record with a different value turns the
// row to 1, which is drawn blank and keeps each record's own field on apply. With nothing
// selected, every row stays 2.
void loadSelected(PropertyColumns& c, const MapStore& map, RecordKind kind) {
    clearColumns(c, kind, 2);
    const int32_t count = objectCount(map, kind);
    const int32_t rows = recordRowCount(kind);
    for (int32_t i = 0; i < count; ++i) {
        if (!objectSelected(map, kind, i)) continue;
        const uint8_t* r = recordOf(map, kind, i);
        for (int32_t row = 0; row < rows; ++row) {
            const int32_t v = readField(r, recordRow(kind, row));
            uint8_t& state = c.propertyState[size_t(row)];
            if (state == 2) {
                c.propertyValues[size_t(row)] = v;
                state = 0;
            } else if (state == 0 && v != c.propertyValues[size_t(row)]) {
                state = 1;
            }
        }
    }
    // Stat rows whose records differ are merged bit by bit with the same 2, 0, 1 scheme. Example:
    // cstat 0x1 and 0x3 give bit 0 entry 0 with the bit set, and bit 1 entry 1 (mixed). So the
    // value holds the bits all records agree on, and the mixed boxes are skipped when writing.
    StatBlock blocks[2];
    const int32_t n = statBlocks(kind, blocks);
    for (int32_t k = 0; k < n; ++k) {
        const StatBlock b = blocks[k];
        if (c.propertyState[size_t(b.row)] != 1) continue;
        int32_t& value = c.propertyValues[size_t(b.row)];
        for (int32_t bit = 0; bit < 16; ++bit) c.propertyStatBits[size_t(b.firstEntry + bit)] = 2;
        value = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (!objectSelected(map, kind, i)) continue;
            const int32_t stat = readField(recordOf(map, kind, i), recordRow(kind, b.row));
            for (int32_t bit = 0; bit < 16; ++bit) {
                uint8_t& e = c.propertyStatBits[size_t(b.firstEntry + bit)];
                const int32_t mask = 1 << bit;
                const bool set = (stat & mask) != 0;
                if (e == 2) {
                    e = 0;
                    value = set ? (value | mask) : (value & ~mask);
                } else if (e == 0 && set != ((value & mask) != 0)) {
                    e = 1;
                }
            }
        }
    }
}

// The three subjects that stand for a whole selection rather than one record.
bool selectionSubject(RecordEditorSubject s) {
    return s == RecordEditorSubject::SelectedSprites || s == RecordEditorSubject::SelectedSectors ||
           s == RecordEditorSubject::SelectedWalls;
}

// Reloads for the subject already chosen, leaving the targets unchanged; with no subject the
// columns are left as they are.
void load(PropertyColumns& c, const MapStore& map, ValuePromptState& prompt,
          RecordEditorSubject s) {
    if (s == RecordEditorSubject::Nothing) return;
    if (selectionSubject(s))
        loadSelected(c, map, kindOf(s));
    else
        loadOne(c, map, targetOf(prompt, kindOf(s)), kindOf(s));
}

// A row in state 0 writes its shown value plus the delta. Other rows add the delta to each
// record's own field, so a delta of 5 on a mixed row raises every record by 5. The sum passes
// through uint32_t, so it wraps to 32 bits rather than overflowing the signed type.
void writeRecord(PropertyColumns& c, RecordKind kind, uint8_t* r) {
    for (int32_t row = 0; row < recordRowCount(kind); ++row) {
        const RowField f = recordRow(kind, row);
        const int64_t base =
            c.propertyState[size_t(row)] == 0 ? c.propertyValues[size_t(row)] : readField(r, f);
        writeField(r, f, int32_t(uint32_t(base + c.propertyDeltas[size_t(row)])));
    }
    // After the rows are written, the stat fields are read back. Only bits whose entry is 0 take
    // the shown value's bit; mixed bits keep what the row loop wrote.
    StatBlock blocks[2];
    const int32_t n = statBlocks(kind, blocks);
    for (int32_t k = 0; k < n; ++k) {
        const RowField f = recordRow(kind, blocks[k].row);
        int32_t stat = readField(r, f);
        const int32_t shown = c.propertyValues[size_t(blocks[k].row)];
        for (int32_t bit = 0; bit < 16; ++bit) {
            if (c.propertyStatBits[size_t(blocks[k].firstEntry + bit)] != 0) continue;
            const int32_t mask = 1 << bit;
            stat = (shown & mask) ? (stat | mask) : (stat & ~mask);
        }
        writeField(r, f, stat);
    }
}

// Drag-handle and value columns of the painter.
struct PainterColumns {
    int32_t valueX, deltaX, valueHandleX, deltaHandleX, bitsX;
};

// Pixel x of the value text, delta text, their drag handles and the check-box column, per kind.
PainterColumns paintColumns(RecordKind kind) {
    switch (kind) {
        case RecordKind::Sprite:
            return {104, 224, 195, 315, 400};
        case RecordKind::Sector:
            return {204, 324, 295, 415, 440};
        default:
            return {154, 274, 245, 365, 440};
    }
}

void drawCaret(const Canvas& cv, int32_t x, int32_t y, int32_t ink) {
    drawLineScreen(cv, x, y, x, y + 10, ink);
}

}  // namespace

// Selection markers win over single indices, and sprite is checked before sector before wall. Each
// opener sets only one target, so the order matters only if several are set.
RecordEditorSubject recordEditorSubjectOf(const ValuePromptState& p) {
    if (p.targetSprite == kAllSelected) return RecordEditorSubject::SelectedSprites;
    if (p.targetSector == kAllSelected) return RecordEditorSubject::SelectedSectors;
    if (p.targetWall == kAllSelected) return RecordEditorSubject::SelectedWalls;
    if (p.targetSprite >= 0) return RecordEditorSubject::Sprite;
    if (p.targetSector >= 0) return RecordEditorSubject::Sector;
    if (p.targetWall >= 0) return RecordEditorSubject::Wall;
    return RecordEditorSubject::Nothing;
}

void updateRecordEditorSubject(RecordEditorState& re, const ValuePromptState& p) {
    re.recordEditorSubject = uint8_t(recordEditorSubjectOf(p));
}

RecordEditorOpening recordEditorOpeningOf(Editor& ed) {
    return {ed.app,          ed.settings,     ed.prompt, ed.hover, ed.pages.recordEditor,
            ed.pages.search, ed.pages.view3d, ed.view,   ed.doc};
}

// All targets are reset first, so exactly the one chosen below, if any, survives.
void loadRecordEditor(const RecordEditorOpening& w) {
    ValuePromptState& p = w.prompt;
    RecordEditorState& re = w.page;
    p.targetSprite = p.targetSector = p.targetWall = -1;
    // A ceilingView of 1 opens the sector's stat panel on the ceiling tab (0); any other value
    // opens the floor tab (1).
    const uint8_t floorTab = w.settings.ceilingView == 1 ? 0 : 1;
    const HoverState& h = w.hover;
    const MapStore& map = w.doc.map();
    switch (h.panelSubject) {
        case PanelSubject::HoveredSector:
            p.targetSector = h.hoveredSector;
            re.statPanelShowsFloor = floorTab;
            loadOne(re, map, p.targetSector, RecordKind::Sector);
            break;
        case PanelSubject::HoveredWall:
            p.targetWall = h.hoveredWall;
            loadOne(re, map, p.targetWall, RecordKind::Wall);
            break;
        case PanelSubject::HoveredSprite:
            p.targetSprite = h.hoveredSprite;
            loadOne(re, map, p.targetSprite, RecordKind::Sprite);
            break;
        case PanelSubject::SelectedSectors:
            p.targetSector = kAllSelected;
            re.statPanelShowsFloor = floorTab;
            loadSelected(re, map, RecordKind::Sector);
            break;
        case PanelSubject::SelectedWalls:
            p.targetWall = kAllSelected;
            loadSelected(re, map, RecordKind::Wall);
            break;
        case PanelSubject::SelectedSprites:
            p.targetSprite = kAllSelected;
            loadSelected(re, map, RecordKind::Sprite);
            break;
        default:
            break;
    }
    // Coming back from the side view with a wall in it and nothing under the pointer edits that
    // wall, replacing any target set above.
    if (w.app.previousPage == Page::SideView &&
        w.view.sideViewSubjectKind == SideViewSubjectKind::Wall &&
        h.panelSubject == PanelSubject::None) {
        p.targetWall = w.view.sideViewSubject;
        loadOne(re, map, p.targetWall, RecordKind::Wall);
    }
    // A stale hovered index loads nothing: the page then shows no record.
    const auto stale = [&](int32_t& t, RecordKind kind) {
        if (t >= 0 && t != kAllSelected && t >= objectCount(map, kind)) t = -1;
    };
    stale(p.targetSector, RecordKind::Sector);
    stale(p.targetWall, RecordKind::Wall);
    stale(p.targetSprite, RecordKind::Sprite);
    updateRecordEditorSubject(re, p);
}

void openRecordEditor(const RecordEditorOpening& w, int32_t force) {
    const Page page = w.app.currentPage;
    const bool live3d = page == Page::View3D && w.view3d.view3dState == View3DMode::Live;
    // Unless forced with 1, the page opens only from the plan view, the side view or the live 3D
    // view.
    if (force != 1 && page != Page::PlanView && page != Page::SideView && !live3d) return;
    const uint8_t userCeilingView = w.settings.ceilingView;
    if (page == Page::View3D) {
        HoverState& h = w.hover;
        const int32_t wall = getHitWall3d(w.view3d, w.doc).index;
        const Hit3d sectorHit = getHitSector3d(w.view3d, w.doc);
        const int32_t sector = sectorHit.index;
        const int32_t sprite = getHitSprite3d(w.view3d, w.doc).index;
        // A selection marker on any query wins over a single hit, in the order wall, sector,
        // sprite. With no hit at all, the hover state keeps whatever subject it had.
        if (wall == kAllSelected3d) {
            h.panelSubject = PanelSubject::SelectedWalls;
        } else if (sector == kAllSelected3d) {
            h.panelSubject = PanelSubject::SelectedSectors;
        } else if (sprite == kAllSelected3d) {
            h.panelSubject = PanelSubject::SelectedSprites;
        } else if (wall >= 0) {
            h.hoveredWall = wall;
            h.panelSubject = PanelSubject::HoveredWall;
        } else if (sector >= 0) {
            h.hoveredSector = sector;
            h.panelSubject = PanelSubject::HoveredSector;
        } else if (sprite >= 0) {
            h.hoveredSprite = sprite;
            h.panelSubject = PanelSubject::HoveredSprite;
        }
        // Every query looks at the same aimed surface: a ceiling opens the ceiling tab.
        w.settings.ceilingView = sectorHit.kind != int32_t(SurfaceKind::Floor) ? 1 : 0;
    }
    // The page is switched before loading. The ceilingView forced for the 3D hit is only read by
    // loadRecordEditor, so the user's setting is restored right after.
    w.app.currentPage = Page::RecordEditor;
    loadRecordEditor(w);
    w.settings.ceilingView = userCeilingView;
    w.search.searchFromProperties = 1;
    playSound(w.app, w.settings, "mode1");
}

// Runs as one snapshot-undo edit, so a whole selection changes in a single undo step. The deltas
// are zeroed after the commit, so applying twice does not add a delta twice. The reload then shows
// the values the map now holds.
void applyRecordEditor(RecordEditorState& c, ValuePromptState& prompt, Document& doc,
                       const PanelContext& pc, const NameTable& tileNames) {
    const RecordEditorSubject s = recordEditorSubjectOf(prompt);
    MapEdit edit(doc, EditUndo::Snapshot);
    // The fields hold whatever the user typed, geometry included.
    edit.keepUserGeometry();
    if (s != RecordEditorSubject::Nothing) {
        const RecordKind kind = kindOf(s);
        MapStore& map = edit.map();
        if (selectionSubject(s)) {
            const int32_t count = objectCount(map, kind);
            for (int32_t i = 0; i < count; ++i)
                if (objectSelected(map, kind, i)) writeRecord(c, kind, recordOf(map, kind, i));
        } else if (uint8_t* r = recordOf(map, kind, targetOf(prompt, kind))) {
            writeRecord(c, kind, r);
        }
        // Sector and wall edits can change which sector owns each wall, so the owners are
        // recomputed; sprite rows cannot.
        if (kind != RecordKind::Sprite) updateWallSectnums(map);
    }
    edit.commit();
    c.propertyDeltas.fill(0);
    load(c, doc.map(), prompt, s);
    // The header names the sprite's tile, which the rows may just have changed.
    if (s == RecordEditorSubject::Sprite)
        drawRecordEditorHeader(pc, recordPanelInput(prompt, doc.map(), tileNames));
}

namespace {

// Accepts only 0..count-1 of the kind. Any other number posts a status message and leaves the
// targets and columns untouched.
bool loadRecordNumber(RecordEditorState& re, ValuePromptState& p, Document& doc, RecordKind kind) {
    const int32_t n = re.recordNumberInput;
    if (n < 0 || n >= objectCount(doc.map(), kind)) {
        doc.events().statusMessage(kMsgRecordMissing, {num(n)}, 0);
        return false;
    }
    p.targetSprite = p.targetSector = p.targetWall = -1;
    targetOf(p, kind) = n;
    loadOne(re, doc.map(), n, kind);
    updateRecordEditorSubject(re, p);
    return true;
}

}  // namespace

// Apply and OK write the columns; OK, Cancel and Close leave the page. A failed record-number load
// and unknown buttons return before the command cue.
void recordEditorButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::RecordApply:
            applyRecordEditor(ed.pages.recordEditor, ed.prompt, ed.doc, panelContextOf(ed),
                              ed.tileCatalog.tileNames);
            break;
        case PushButton::RecordOk:
            applyRecordEditor(ed.pages.recordEditor, ed.prompt, ed.doc, panelContextOf(ed),
                              ed.tileCatalog.tileNames);
            popPage(ed.app);
            break;
        case PushButton::RecordCancel:
        case PushButton::RecordClose:
            popPage(ed.app);
            break;
        case PushButton::RecordSector:
        case PushButton::RecordWall:
        case PushButton::RecordSprite: {
            const RecordKind kind = id == PushButton::RecordSector ? RecordKind::Sector
                                    : id == PushButton::RecordWall ? RecordKind::Wall
                                                                   : RecordKind::Sprite;
            if (!loadRecordNumber(ed.pages.recordEditor, ed.prompt, ed.doc, kind)) return;
            onPageChanged(ed);
            break;
        }
        default:
            return;
    }
    cueCommand(ed.app, ed.settings);
}

// The current values are applied before moving. A whole selection, no subject or an out-of-range
// target does not move. Example: target 4 with 5 records and step +1 gives 5, which is not below
// 5, so the editor stays on record 4.
void stepRecordInEditor(Editor& ed, int32_t step) {
    applyRecordEditor(ed.pages.recordEditor, ed.prompt, ed.doc, panelContextOf(ed),
                      ed.tileCatalog.tileNames);
    cueCommand(ed.app, ed.settings);
    const RecordEditorSubject s = recordEditorSubjectOf(ed.prompt);
    if (s == RecordEditorSubject::Nothing || selectionSubject(s)) return;
    const RecordKind kind = kindOf(s);
    int32_t& t = targetOf(ed.prompt, kind);
    const int32_t count = objectCount(ed.doc.map(), kind);
    if (t < 0 || t >= count) return;
    const int32_t next = t + step;
    if (next < 0 || next >= count) return;
    t = next;
    loadOne(ed.pages.recordEditor, ed.doc.map(), t, kind);
    updateRecordEditorSubject(ed.pages.recordEditor, ed.prompt);
    onPageChanged(ed);
}

// Applies, then drops every target, so the page falls back to its no-record fields.
void applyAndClearRecordEditor(Editor& ed) {
    applyRecordEditor(ed.pages.recordEditor, ed.prompt, ed.doc, panelContextOf(ed),
                      ed.tileCatalog.tileNames);
    ValuePromptState& p = ed.prompt;
    p.targetSprite = p.targetSector = p.targetWall = -1;
    updateRecordEditorSubject(ed.pages.recordEditor, ed.prompt);
    cueCommand(ed.app, ed.settings);
    onPageChanged(ed);
}

// Focus ids 7..7+rows-1 are the value column and 30..30+rows-1 the delta column. Tab moves down a
// column, then jumps to the other column's first row. With 17 rows, 23 goes to 30 and 46 goes back
// to 7; other focus ids stay unchanged.
void nextRecordEditorField(Editor& ed) {
    const RecordEditorSubject s = RecordEditorSubject(ed.pages.recordEditor.recordEditorSubject);
    if (s >= RecordEditorSubject::Nothing) return;
    const int32_t rows = recordRowCount(kindOf(s));
    int32_t& f = ed.app.focusedField;
    if (f >= 7 && f < 7 + rows - 1)
        ++f;
    else if (f == 7 + rows - 1)
        f = 30;
    else if (f >= 30 && f < 30 + rows - 1)
        ++f;
    else if (f == 30 + rows - 1)
        f = 7;
}

void drawRecordEditor(Editor& ed) {
    const RecordEditorState& c = ed.pages.recordEditor;
    const RecordEditorSubject s = RecordEditorSubject(c.recordEditorSubject);
    if (s >= RecordEditorSubject::Nothing) return;
    const RecordKind kind = kindOf(s);
    const PainterColumns col = paintColumns(kind);
    const Canvas cv = canvasOf(ed);
    const int32_t ink = ed.colorSettings.colorUiTextBoxText;
    // The caret shows during the first 200 of every 400 time units.
    const bool caretDue = ed.input.frameTime % 400 < 200;
    const int32_t focus = ed.app.focusedField;
    for (int32_t i = 0; i < recordRowCount(kind); ++i) {
        // Rows run down the screen 16 pixels apart: row 0 at y 512, row 1 at 496.
        const int32_t y = 512 - 16 * i;
        const std::string value = std::to_string(c.propertyValues[size_t(i)]);
        const std::string delta = std::to_string(c.propertyDeltas[size_t(i)]);
        const bool shown = c.propertyState[size_t(i)] == 0;
        // The focused row's text feeds the expression calculator as its x. A blank row gives it no
        // x.
        if (focus == 7 + i) {
            ed.app.panelHasMouse = 1;
            // A blank row (values that differ over the selection) gives the calculator no x.
            ed.pages.scriptEditor.exprXText = shown ? value : std::string();
        } else if (focus == 30 + i) {
            ed.app.panelHasMouse = 1;
            ed.pages.scriptEditor.exprXText = delta;
        }
        if (shown) drawText(cv, ed.fonts, value, col.valueX, y, ink);
        if (caretDue && focus == 7 + i)
            drawCaret(cv, col.valueX + (shown ? 8 * int32_t(value.size()) : 0), y, ink);
        drawText(cv, ed.fonts, delta, col.deltaX, y, ink);
        if (caretDue && focus == 30 + i)
            drawCaret(cv, col.deltaX + 8 * int32_t(delta.size()), y, ink);
        const int32_t hw = ed.app.hoveredWidget;
        // Value handles are widgets 2010+i and delta handles 2040+i; a hovered handle takes its
        // image from skin row 460 instead of 475.
        blitSkinOpaque(cv, ed.skin, col.valueHandleX, y - 2, 80, hw == 2010 + i ? 460 : 475, 15,
                       15);
        blitSkinOpaque(cv, ed.skin, col.deltaHandleX, y - 2, 80, hw == 2040 + i ? 460 : 475, 15,
                       15);
    }
    int32_t row = statRow(kind), first = 0;
    if (kind == RecordKind::Sector) {
        const std::string floorTab = getMessage(896, ed.langs),
                          ceilingTab = getMessage(895, ed.langs);
        const int32_t frame = ed.colorSettings.colorUiButton;
        const int32_t text = ed.colorSettings.colorUiButtonText;
        // The selected sector tab gets the highlighted frame and decides which stat row and which
        // 16 entries the boxes show.
        if (c.statPanelShowsFloor == 1) {
            drawFrameStyle2(cv, ed.skin, 630, 534, 750, 548, frame, 72);
            drawText(cv, ed.fonts, floorTab, 690 - 4 * int32_t(floorTab.size()), 536, text);
            row = kSectorFloorStatRow;
            first = 16;
        } else {
            drawFrameStyle2(cv, ed.skin, 500, 534, 620, 548, frame, 72);
            drawText(cv, ed.fonts, ceilingTab, 560 - 4 * int32_t(ceilingTab.size()), 536, text);
        }
    }
    const int32_t stat = c.propertyValues[size_t(row)];
    for (int32_t b = 0; b < 16; ++b) {
        // A nonzero entry draws state 2, the undecided box; otherwise the box shows the value's
        // bit.
        const int32_t state = c.propertyStatBits[size_t(first + b)] != 0 ? 2
                              : (stat >> b) & 1                          ? 1
                                                                         : 0;
        drawCheckBox(cv, ed.skin, col.bitsX, 512 - 20 * b, state);
    }
}

namespace {

// The header line naming the records the page edits; returns that subject.
RecordEditorSubject drawHeader(const PanelContext& pc, const RecordPanelInput& in) {
    RecordEditorSubject subject = RecordEditorSubject::Nothing;
    std::string header;
    // Same precedence as recordEditorSubjectOf, but tested against kWholeSelection on the panel
    // input.
    if (in.targetSprite == kWholeSelection) {
        subject = RecordEditorSubject::SelectedSprites;
        header = getMessage(867, pc.langs, std::to_string(in.selectedSprites));
    } else if (in.targetSector == kWholeSelection) {
        subject = RecordEditorSubject::SelectedSectors;
        header = getMessage(868, pc.langs, std::to_string(in.selectedSectors));
    } else if (in.targetWall == kWholeSelection) {
        subject = RecordEditorSubject::SelectedWalls;
        header = getMessage(869, pc.langs, std::to_string(in.selectedWalls));
    } else if (in.targetSprite >= 0) {
        subject = RecordEditorSubject::Sprite;
        header = getMessage(870, pc.langs, std::to_string(in.targetSprite));
        if (!in.tileName.empty()) header += " [" + in.tileName + "]";
    } else if (in.targetSector >= 0) {
        subject = RecordEditorSubject::Sector;
        header = getMessage(871, pc.langs, std::to_string(in.targetSector));
    } else if (in.targetWall >= 0) {
        subject = RecordEditorSubject::Wall;
        header = getMessage(872, pc.langs, std::to_string(in.targetWall));
    } else {
        header = pc.msg(873);
    }
    // Centred on x 400 at 8 pixels per character; the min only bounds the length before the
    // int32_t cast.
    pc.outlined(header, 400 - 4 * int32_t(std::min<size_t>(header.size(), 100000)), kHeaderY, 244);
    return subject;
}

}  // namespace

RecordPanelInput recordPanelInput(const ValuePromptState& prompt, const MapStore& map,
                                  const NameTable& tileNames) {
    RecordPanelInput in;
    in.targetSprite = prompt.targetSprite;
    in.targetSector = prompt.targetSector;
    in.targetWall = prompt.targetWall;
    in.selectedSprites = map.selectedSpriteCount;
    in.selectedSectors = map.selectedSectorCount;
    in.selectedWalls = map.selectedWallCount;
    // The name of a sprite that exists and whose tile is one of the tiles.
    const int32_t s = in.targetSprite;
    // The tile name is read only for a sprite inside both the map's count and the array, and a
    // tile inside both tables.
    if (s >= 0 && s < map.spriteCount && s < kMaxSprites) {
        const int32_t tile = map.sprites[size_t(s)].picnum;
        if (tile >= 0 && tile < kTileCount && size_t(tile) < tileNames.size())
            in.tileName = tileNames[size_t(tile)];
    }
    return in;
}

void drawRecordEditorHeader(const PanelContext& pc, const RecordPanelInput& in) {
    FrameBuffer& fb = pc.cv.frame;
    // Skipped until the background covers a full screen, since the restore copies whole screen
    // rows.
    if (fb.background.size() < size_t(kScreenWidth) * kScreenHeight) return;
    // The outline reaches one row below the text and one above its 11 rows.
    const SurfaceView bg = backgroundView(fb);
    // Rows kHeaderY-1 through kHeaderY+11 are copied back from viewBackdrop, whose row 0 is
    // kMapViewBottom. This erases the old header before it is redrawn, so a shorter name leaves no
    // trace.
    for (int32_t y = kHeaderY - 1; y <= kHeaderY + 11; ++y)
        std::copy_n(&fb.viewBackdrop[size_t(y - kMapViewBottom) * kScreenWidth], kScreenWidth,
                    &bg.at(0, y));
    drawHeader(pc, in);
}

// Returns the subject the header showed. kind is written only when there is a record panel; with
// no subject it keeps its old value and the map-level labels are drawn instead.
uint8_t drawRecordEditorPanel(const PanelContext& pc, const RecordPanelInput& in, uint8_t& kind) {
    const RecordEditorSubject subject = drawHeader(pc, in);
    const SubjectPanel* panel = nullptr;
    switch (subject) {
        case RecordEditorSubject::Sprite:
        case RecordEditorSubject::SelectedSprites:
            panel = &kSpritePanel;
            break;
        case RecordEditorSubject::Sector:
        case RecordEditorSubject::SelectedSectors:
            panel = &kSectorPanel;
            break;
        case RecordEditorSubject::Wall:
        case RecordEditorSubject::SelectedWalls:
            panel = &kWallPanel;
            break;
        default:
            break;
    }
    if (panel == nullptr) {
        drawNothingToEdit(pc);
        return uint8_t(subject);
    }
    kind = uint8_t(panel->kind);
    const auto rows = int32_t(recordRows(panel->kind).size());
    pc.rowStripes(509, panel->stripeWidth, rows);
    for (const auto& h : panel->headers) pc.label(h[0], h[1], 536, 28);
    for (int32_t k = 0; k < 16; ++k)
        pc.label(panel->firstBitLabel + k, panel->bitLabelX, 512 - 20 * k);
    drawRecordRows(pc, panel->kind, 512, 88, panel->b, panel->b2);
    if (panel->kind == RecordKind::Sector) {
        pc.frameA(500, 534, 620, 548, pc.colors.colorUiButton);
        pc.label(895, pc.centredOn(895, 560), 536, pc.colors.colorUiButtonText);
        pc.frameA(630, 534, 750, 548, pc.colors.colorUiButton);
        pc.label(896, pc.centredOn(896, 690), 536, pc.colors.colorUiButtonText);
    }
    return uint8_t(subject);
}

// Enter applies the values and goes back.
void recordEditorConfirm(Editor& ed) {
    applyRecordEditor(ed.pages.recordEditor, ed.prompt, ed.doc, panelContextOf(ed),
                      ed.tileCatalog.tileNames);
    popPage(ed.app);
    cueCommand(ed.app, ed.settings);
}

// Each frame, the subject drawn becomes the page's recordEditorSubject, which the painter, hit
// areas, cursor and field visibility then read. The kind goes to the search page's object kind.
void recordEditorPagePanel(Editor& ed, const PanelContext& pc) {
    ed.pages.recordEditor.recordEditorSubject = drawRecordEditorPanel(
        pc, recordPanelInput(ed.prompt, ed.doc.map(), ed.tileCatalog.tileNames),
        ed.pages.search.searchObjectKind);
}

namespace {

// Row and column geometry for the shared row mouse code, matching the painter's columns for the
// kind. With no subject, only the columns pointer and statBits are set.
RowColumns recordEditorColumns(RecordEditorState& editor) {
    RowColumns c;
    switch (RecordEditorSubject(editor.recordEditorSubject)) {
        case RecordEditorSubject::Sprite:
        case RecordEditorSubject::SelectedSprites:
            c = {512, 23, 100, 220, 400, 7, 30, 2010, 2};
            break;
        case RecordEditorSubject::Sector:
        case RecordEditorSubject::SelectedSectors:
            c = {512, 23, 200, 320, 440, 7, 30, 2010, 0};
            break;
        case RecordEditorSubject::Wall:
        case RecordEditorSubject::SelectedWalls:
            c = {512, 17, 150, 270, 440, 7, 30, 2010, 1};
            break;
        default:
            break;
    }
    c.columns = &editor;
    c.statBits = true;
    return c;
}

}  // namespace

// The rows, then on a press the sector's floor and ceiling switch and the flag-bit boxes.
void recordEditorHitAreas(Editor& ed, const Pointer& p) {
    const RowColumns c = recordEditorColumns(ed.pages.recordEditor);
    if (!recordRowsMouse(ed.app, p, c) || !p.press()) return;
    // The floor and ceiling tabs exist only on sector panels, kind 0 here. The tab areas match the
    // frames drawRecordEditorPanel draws.
    if (c.kind == 0 && pointerIn(p, 500, 620, 534, 548)) {
        ed.pages.recordEditor.statPanelShowsFloor = 0;
        pageCue(ed, "mode1");
    } else if (c.kind == 0 && pointerIn(p, 630, 750, 534, 548)) {
        ed.pages.recordEditor.statPanelShowsFloor = 1;
        pageCue(ed, "mode1");
    }
    flagBitBox(ed.pages.recordEditor, c, p);
}

// A text beam over the value columns of the subject's kind, the value-drag arrows on a spin.
CursorShape recordEditorCursor(const CursorScene& scene) {
    const int32_t x = scene.mouseX, y = scene.mouseY;
    bool beam = false;
    switch (RecordEditorSubject(scene.recordEditorSubject)) {
        case RecordEditorSubject::Sprite:
        case RecordEditorSubject::SelectedSprites:
            // Same column x positions and row counts as recordEditorColumns.
            beam = overValueColumns(x, {100, 220}) && overValueRows(y, 524, 23);
            break;
        case RecordEditorSubject::Sector:
        case RecordEditorSubject::SelectedSectors:
            beam = overValueColumns(x, {200, 320}) && overValueRows(y, 524, 23);
            break;
        case RecordEditorSubject::Wall:
        case RecordEditorSubject::SelectedWalls:
            beam = overValueColumns(x, {150, 270}) && overValueRows(y, 524, 17);
            break;
        default:
            break;
    }
    CursorShape shape = beam ? CursorShape::TextBeam : CursorShape::Arrow;
    // Widgets 2010..2069 cover both handle ranges, 2010+i and 2040+i.
    if (pointerWithin(scene.hoveredWidget, 2010, 2069)) shape = CursorShape::ValueDrag;
    return shape;
}

// A condition equal to the subject's number matches it; condition 1 also matches every subject
// except Nothing.
bool recordEditorWidgetsShown(const Pages& pages, int32_t condition) {
    const int32_t subject = pages.recordEditor.recordEditorSubject;
    return condition == subject ||
           (condition == 1 && subject != int32_t(RecordEditorSubject::Nothing));
}

namespace {

// A typed object count stays within the store. The records it reveals or hides stay as they
// are, inside the extent the store keeps; the selection past the count is cleared and the wall
// owners follow.
template <int32_t MapScalars::*Count>
void typeCount(const FieldInput& in, const PageField& f, int32_t) {
    // Returning false, when the digit is not taken, leaves the map unchanged.
    typeIntoMap(in, [&](MapStore& map) {
        int32_t n = map.*Count;
        if (!typeDigitUInt(in.digits, n)) return false;
        noteRecordExtent(map);
        // Clamped to the field's range, {0, capacity} from mapCount. So a count typed past
        // kMaxWalls stops at kMaxWalls.
        map.*Count = int32_t(std::clamp<int64_t>(n, f.range.low, f.range.high));
        noteRecordExtent(map);
        // All three kinds are cleared, because the lambda does not know which count changed;
        // clearing past a count that stayed the same does nothing new.
        for (int32_t i = map.sectorCount; i < kMaxSectors; ++i) map.sectorSelected[i] = 0;
        for (int32_t i = map.wallCount; i < kMaxWalls; ++i)
            map.wallSelected[i] = map.vertexSelected[i] = 0;
        for (int32_t i = map.spriteCount; i < kMaxSprites; ++i) map.spriteSelected[i] = 0;
        recountSelection(map);
        updateWallSectnums(map);
        return true;
    });
}

// Overloads pick int or short digit typing from the member's type, so mapNumber serves both
// widths.
bool typeDigit(const DigitTyping& t, int32_t& v) {
    return typeDigitInt(t, v);
}

bool typeDigit(const DigitTyping& t, int16_t& v) {
    return typeDigitShort(t, v);
}

// A number of the map itself: the object counts and the start position, typed into the map.
template <auto Member>
constexpr PageField mapNumber(ValueField id, FieldPlace place, FieldRange range = {}) {
    // shownWhen Nothing makes these fields appear only while no record is being edited.
    return {.id = id,
            .shownWhen = int32_t(RecordEditorSubject::Nothing),
            .place = place,
            .value = [](const FieldSource& s, int32_t) -> std::optional<int64_t> {
                return s.doc.map().*Member;
            },
            .type =
                [](const FieldInput& in, const PageField&, int32_t) {
                    typeIntoMap(in,
                                [&](MapStore& map) { return typeDigit(in.digits, map.*Member); });
                },
            .range = range};
}

// Keeps mapNumber's value reader but types through typeCount, with a range of 0..capacity.
template <int32_t MapScalars::*Count>
constexpr PageField mapCount(ValueField id, FieldPlace place, int32_t capacity) {
    PageField f = mapNumber<Count>(id, place, {0, capacity});
    f.type = &typeCount<Count>;
    return f;
}

using F = ValueField;

// The painter draws a row of the columns for each field of the records edited, and none while
// there are none.
bool recordRowDrawn(const Pages& pages, int32_t row) {
    // Nothing sorts after every editable subject, so the first test also excludes unknown values.
    const auto s = RecordEditorSubject(pages.recordEditor.recordEditorSubject);
    return s < RecordEditorSubject::Nothing && row < recordRowCount(kindOf(s));
}

// The value and delta columns are the page's own table; with nothing to edit, the map's counts,
// a record number to load and the start position.
constexpr PageField kRecordEditorFields[] = {
    {.id = F::RecordValueFirst,
     .rows = kPropertyColumns,
     .type =
         [](const FieldInput& in, const PageField&, int32_t row) {
             // Types into the row of whichever subject the page last drew, so the stat boxes
             // refilled belong to that kind.
             RecordEditorState& re = in.pages.recordEditor;
             typeDigitIntoRecordEditor(in.digits, re, RecordEditorSubject(re.recordEditorSubject),
                                       row);
         },
     .drawn = recordRowDrawn},
    {.id = F::RecordDeltaFirst,
     .rows = kPropertyColumns,
     .type =
         [](const FieldInput& in, const PageField& f, int32_t row) {
             // Deltas take a sign and stay in the field's range; they are added on apply, then
             // zeroed.
             typeNumber(in, in.pages.recordEditor.propertyDeltas[size_t(row)], Digits::Signed,
                        f.range);
         },
     .drawn = recordRowDrawn},
    mapCount<&MapScalars::sectorCount>(F::SectorCount, {304, 510, {}, 32}, kMaxSectors),
    mapCount<&MapScalars::wallCount>(F::WallCount, {304, 486, {}, 33}, kMaxWalls),
    mapCount<&MapScalars::spriteCount>(F::SpriteCount, {304, 462, {}, 34}, kMaxSprites),
    pageNumber<&Pages::recordEditor, &RecordEditorState::recordNumberInput, Digits::Unsigned>(
        F::RecordNumberInput, int32_t(RecordEditorSubject::Nothing), {512, 414, {}, 35}),
    mapNumber<&MapScalars::startX>(F::StartX, {56, 366, {}, 36}),
    mapNumber<&MapScalars::startY>(F::StartY, {56, 342, {}, 37}),
    mapNumber<&MapScalars::startZ>(F::StartZ, {56, 318, {}, 38}),
    mapNumber<&MapScalars::startAngle>(F::StartAngle, {304, 366, {}, 39}),
    mapNumber<&MapScalars::startSector>(F::StartSector, {304, 342, {}, 40}),
};

}  // namespace

// The spans refer to static constexpr tables, so they stay valid for the whole program.
std::span<const PageField> recordEditorFields() {
    return kRecordEditorFields;
}

namespace {

constexpr PagePushButton kRecordEditorPushButtons[] = {
    pushButton(PushButton::RecordSector, 14, 6, {96, 414}, 120, 1162),
    pushButton(PushButton::RecordWall, 15, 6, {224, 414}, 120, 1163),
    pushButton(PushButton::RecordSprite, 16, 6, {352, 414}, 120, 1164),
    pushButton(PushButton::RecordClose, 17, 6, {32, 232}, 735, 1165),
    pushButton(PushButton::RecordApply, 18, 1, {460, 180}, 290, 435),
    pushButton(PushButton::RecordOk, 19, 1, {460, 162}, 290, 432),
    pushButton(PushButton::RecordCancel, 20, 1, {460, 144}, 290, 433),
};

}  // namespace

// Returns the page's push buttons in table order.
std::span<const PagePushButton> recordEditorPushButtons() {
    return kRecordEditorPushButtons;
}

}  // namespace korvel
