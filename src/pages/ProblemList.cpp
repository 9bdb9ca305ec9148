/*
 * Fills, paints and handles the report list page. Painting the panel while on the page sets the
 * busy cursor and a deferred CheckMap. runMapCheck then empties the list and runs checkMap through
 * ReportListSink, which adds structural findings at once and warnings afterwards, and marks the
 * list dirty. drawProblemListPage draws the scroll bar on every call but repaints the entries only
 * when dirty, clearing the flag. problemListHitAreas opens a clicked entry, selecting its object
 * and gliding the plan view to it, or moves the scroll position and marks the list dirty.
 */
#include "pages/ProblemList.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/Sound.h"
#include "map/MapCheck.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "pages/ListPanels.h"
#include "pages/ListScrollBar.h"
#include "pages/PageMouse.h"
#include "ui/Text.h"
#include "views/PieChart.h"

namespace korvel {

namespace {

// Rows of the report list (from the bottom) and its columns.
constexpr int32_t kListTop = 554;
// The list occupies rows 134..554 and columns 6..779. An entry whose band would reach below row
// 135 is not drawn.
constexpr int32_t kListBottom = 134;
constexpr int32_t kLowestBandRow = 135;
constexpr int32_t kListLeft = 6;
constexpr int32_t kListRight = 779;

// The rectangle is inclusive and clipped to the surface. It fills nothing when x1 > x2 or y1 > y2.
void fillBg(const SurfaceView& bg, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t c) {
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, bg.width - 1), y2 = std::min(y2, bg.height - 1);
    for (int32_t y = y1; y <= y2; ++y)
        for (int32_t x = x1; x <= x2; ++x) bg.at(x, y) = c;
}

// Drawn at both sides in one colour, then in the middle in another: a shadowed caption.
void drawFlanked(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                 int32_t y, int32_t sideColour, int32_t colour) {
    drawPropTextBg(cv, fonts, text, x - 1, y, sideColour);
    drawPropTextBg(cv, fonts, text, x + 1, y, sideColour);
    drawPropTextBg(cv, fonts, text, x, y, colour);
}

void drawProblemList(const Canvas& cv, const Skin& skin, const Fonts& fonts, const Languages& langs,
                     const MessageLists& messages, ProblemListState& ps, int32_t hoveredWidget) {
    // The bar is drawn on every call. The entries are redrawn only after something sets the dirty
    // flag, which is then cleared.
    drawListScrollBar(cv, skin, kReportListBar, messages.problemCount, ps.problemListScroll,
                      hoveredWidget);
    if (!ps.problemListDirty) return;
    ps.problemListDirty = 0;
    drawProblemEntries(cv, skin, fonts, langs, messages, ps.problemListScroll);
}

}  // namespace

void blitSkinBlock(const SurfaceView& target, const Skin& skin, int32_t x, int32_t y, int32_t sx,
                   int32_t sy, int32_t w, int32_t h, int32_t shift, bool transparent) {
    // Only target pixels are clipped. The sum v + shift wraps within a byte.
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) {
            const int32_t tx = x + i, ty = y + j;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            const uint8_t v = skin.skin[size_t(sy + j) * kSkinSize + size_t(sx + i)];
            if (transparent && v == kSkinTransparent) continue;
            target.at(tx, ty) = uint8_t(v + shift);
        }
}

void drawProblemEntries(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                        const Languages& langs, const MessageLists& lists, int32_t scroll) {
    const SurfaceView bg = backgroundView(cv.frame);
    // The whole area is cleared first, so rows from a longer earlier view do not linger.
    fillBg(bg, kListLeft, kListBottom, kListRight, kListTop, 0);
    const int32_t count = std::clamp(lists.problemCount, 0, kProblemListCapacity);
    // With no entries, the message is drawn in colour 78 one pixel off on each of the four sides,
    // then in 83 in the middle, which outlines it.
    if (count == 0) {
        const std::string text = getMessage(kMsgNoProblems, langs);
        drawPropTextBg(cv, fonts, text, 11, 540, 78);
        drawPropTextBg(cv, fonts, text, 13, 540, 78);
        drawPropTextBg(cv, fonts, text, 12, 541, 78);
        drawPropTextBg(cv, fonts, text, 12, 539, 78);
        drawPropTextBg(cv, fonts, text, 12, 540, 83);
        return;
    }
    int32_t y = kListTop;
    // A negative scroll starts at the first entry.
    for (int32_t n = std::max(scroll, 0); n < count; ++n) {
        const MessageListEntry& e = lists.problemList[size_t(n)];
        const int32_t k = std::max<int32_t>(int32_t(e.lines.size()) - 1, 0);
        // Each line after the first adds 12 rows to the band. A one-line entry at 554 spans
        // 539..554, and a three-line entry at 554 spans 515..554.
        const int32_t low = y - 12 * k - 15;
        // The first entry that does not fit ends the list, even if a later one is shorter.
        if (low < kLowestBandRow) break;
        // Colours alternate by entry index, so the stripes move with their entries when scrolled.
        fillBg(bg, kListLeft, low, kListRight, y, n % 2 == 0 ? 87 : 88);
        // Bit 4 of the kind picks which 12x12 skin icon is drawn, from row 432 or 420.
        blitSkinBlock(bg, skin, 8, y - 13, 102, (e.kind & 4) ? 432 : 420, 12, 12, 0, true);
        const std::string number = std::to_string(n + 1) + ".";
        drawFlanked(cv, fonts, number, 24, y - 13, 209, 212);
        int32_t x = propTextWidth(fonts, number) + 29;
        const std::string caption = checkEntryCaption(langs, e.kind, e.objectNumber);
        drawFlanked(cv, fonts, caption, x, y - 13, 89, 92);
        x += propTextWidth(fonts, caption) + 5;
        for (size_t i = 0; i < e.lines.size(); ++i) {
            drawPropTextBg(cv, fonts, e.lines[i], x, y - 13 - 12 * int32_t(i), 83);
            x = 16;
        }
        // The next entry's band begins one row below this one.
        y = low - 1;
    }
}

void drawProblemListPage(Editor& ed) {
    drawProblemList(canvasOf(ed), ed.skin, ed.fonts, ed.langs, ed.messages, ed.pages.problemList,
                    ed.app.hoveredWidget);
}

namespace {

// Turns findings into report entries while the list has room: the structural errors as they
// come, the warnings after all of them.
class ReportListSink : public CheckSink {
public:
    explicit ReportListSink(const MapCheckRun& w) : w_(w) {}
    bool add(const CheckFinding& f) override {
        // Structural findings go straight into the list until it is full. After that, add returns
        // false.
        if ((f.kind & CheckKind::Structural) != 0) {
            if (full()) return false;
            put(f);
            return true;
        }
        // No more warnings than the list could ever show are held back.
        if (warnings_.size() >= size_t(kProblemListCapacity)) return false;
        warnings_.push_back(f);
        return true;
    }
    // Held warnings are appended after all structural entries, and those that find the list full
    // are counted as dropped. For example, 5 warnings with room for 3 add 3 and return 2.
    int64_t finish() override {
        int64_t dropped = 0;
        for (const CheckFinding& f : warnings_) {
            if (full())
                ++dropped;
            else
                put(f);
        }
        warnings_.clear();
        return dropped;
    }

private:
    bool full() const { return w_.lists.problemCount >= kProblemListCapacity; }
    void put(const CheckFinding& f) {
        // The message text is built now, in the current language, with the finding's argument.
        addCheckReportEntry(w_.lists, w_.fonts, w_.langs, f.object, f.kind, f.code,
                            getMessage(f.message, w_.langs, f.arg));
    }

    const MapCheckRun& w_;
    std::vector<CheckFinding> warnings_;
};

// Entering the report page: the busy cursor and the request for the deferred action that fills
// the page.
void requestMapCheck(AppState& app, CursorState& cursor) {
    // The request is ignored unless the report page is the current one.
    if (app.currentPage != Page::ProblemList) return;
    cursor.cursorShape = CursorShape::Busy;
    app.deferredAction = DeferredAction::CheckMap;
}

}  // namespace

MapCheckRun mapCheckRunOf(Editor& ed) {
    return {ed.pages.problemList, ed.messages, ed.fonts,       ed.langs,
            ed.doc.map(),         ed.tiles,    ed.doc.events()};
}

void runMapCheck(const MapCheckRun& w) {
    ProblemListState& ps = w.page;
    // The list is emptied and scrolled to the top before the check, so a new run starts at its
    // first entry.
    w.lists.problemCount = 0;
    ps.problemListScroll = 0;
    ReportListSink sink(w);
    checkMap(w.map, TileSizes{w.tiles.tileWidths, w.tiles.tileHeights}, ps.problemListOption,
             w.events, sink);
    // The dirty flag makes the next paint draw the new entries.
    ps.problemListDirty = 1;
}

// The page asks for its list when its panel is painted.
void problemListPanel(Editor& ed, const PanelContext& pc) {
    drawProblemListPanel(pc);
    requestMapCheck(ed.app, ed.cursor);
}

namespace {

constexpr int32_t kReportThumb = 3003;

// The point a report entry's object is glided to: false when the object is gone or broken.
bool entryPoint(const MapStore& map, int32_t kind, int32_t obj, int64_t& px, int64_t& py) {
    const int32_t walls = storedWalls(map);
    switch (kind) {
        case CheckKind::Sector: {
            // A sector is glided to its first wall's point. A wall pointer outside the stored
            // walls returns false.
            const int32_t w = map.sectors[size_t(obj)].wallptr;
            if (w < 0 || w >= walls) return false;
            px = map.walls[size_t(w)].x, py = map.walls[size_t(w)].y;
            return true;
        }
        case CheckKind::Wall: {
            const WallRecord& w = map.walls[size_t(obj)];
            px = w.x, py = w.y;
            // A wall uses the midpoint of itself and its point2 when point2 is valid. For example,
            // (100, 200) and (300, 400) give (200, 300). Otherwise it uses its own point.
            if (w.point2 >= 0 && w.point2 < walls) {
                px = (px + map.walls[size_t(w.point2)].x) / 2;
                py = (py + map.walls[size_t(w.point2)].y) / 2;
            }
            return true;
        }
        default:
            px = map.sprites[size_t(obj)].x, py = map.sprites[size_t(obj)].y;
            return true;
    }
}

void openReportEntry(Editor& ed, const MessageListEntry& e) {
    const int32_t kind = e.kind & 3, obj = e.objectNumber;  // CheckKind's object bits
    const MapStore& map = ed.doc.map();
    const int32_t counts[] = {storedSectors(map), storedWalls(map), storedSprites(map)};
    // An entry about the whole map, or whose object number is outside the map's current stored
    // count, does nothing: there is no cue and no page change.
    if (kind == CheckKind::WholeMap || obj < 0 || obj >= counts[kind]) return;
    pageCue(ed, "beep1");
    ed.app.currentPage = Page::PlanView;
    {
        // Only the marks are recorded for undo. The selection of the entry's kind is cleared, then
        // just that object is selected, and the change is committed before the block ends.
        MapEdit edit(ed.doc, EditUndo::MarksOnly);
        MapStore& marks = edit.map();
        switch (kind) {
            case CheckKind::Sector:
                deselectSectors(marks);
                marks.sectorSelected[size_t(obj)] = 1, marks.selectedSectorCount = 1;
                break;
            case CheckKind::Wall:
                deselectWalls(marks);
                marks.wallSelected[size_t(obj)] = 1, marks.selectedWallCount = 1;
                break;
            default:
                deselectSprites(marks);
                marks.spriteSelected[size_t(obj)] = 1, marks.selectedSpriteCount = 1;
                break;
        }
        edit.commit();
    }
    int64_t px = 0, py = 0;
    // When no point is found, the page switch and the selection still stand, but no glide starts.
    if (!entryPoint(map, kind, obj, px, py)) return;
    ViewMotionState& m = ed.viewMotion;
    m.glideStep = 0;
    // A non-finite origin becomes 0. Otherwise the origin is clamped to ±3e9 before rounding, so
    // clamp32 always receives a representable value.
    const auto origin = [](float v) {
        return std::isfinite(v) ? clamp32(int64_t(std::nearbyint(std::clamp(double(v), -3e9, 3e9))))
                                : 0;
    };
    m.glideFromX = origin(ed.view.viewOriginX);
    m.glideFromY = origin(ed.view.viewOriginY);
    // The glide target takes the object's x negated and its y as is, and the glide restarts from
    // step 0.
    m.glideToX = clamp32(-px);
    m.glideToY = clamp32(py);
}

}  // namespace

void problemListHitAreas(Editor& ed, const Pointer& p) {
    ProblemListState& ps = ed.pages.problemList;
    const MessageLists& ml = ed.messages;
    // The count is clamped to both the vector's size and the capacity, so indexing stays within
    // the stored entries.
    const int32_t count = std::clamp(
        ml.problemCount, 0, int32_t(std::min<size_t>(ml.problemList.size(), kProblemListCapacity)));
    if (p.held && ed.app.hoveredWidget == 0 && count > 0 && p.x >= 6 && p.x <= 779) {
        // The walk uses drawing rows shifted down by 13, with top 541 and floor 122, and adds the
        // 13 back in the test. Each entry's hit band is therefore exactly its drawn band, such as
        // 539..554 for a one-line first entry.
        int64_t top = 541;
        for (int32_t i = std::clamp(ps.problemListScroll, 0, count - 1); i < count; ++i) {
            const int64_t n = std::max<int64_t>(int64_t(ml.problemList[size_t(i)].lines.size()), 1);
            const int64_t bottom = top - 12 * (n - 1) - 15;
            if (bottom < 122) break;
            if (p.y >= bottom + 13 && p.y <= top + 13) {
                // Opening an entry returns at once, so the scroll bar takes no input on that
                // frame.
                openReportEntry(ed, ml.problemList[size_t(i)]);
                return;
            }
            top = bottom - 1;
        }
    }
    // Hits pick up an arrow or thumb first, and moves then apply them to the current position.
    listBarHits(ed.app, ed.dispatch, p, kReportListBar, kReportThumb, count, ps.problemListScroll);
    const int32_t before = ps.problemListScroll;
    const int32_t after =
        listBarMoves(ed.app, ed.dispatch, p, kReportListBar, kReportThumb, count, before);
    // The list is redrawn when the position changed, on every frame of a thumb drag, and on every
    // arrow repeat, even at an end where the position cannot change.
    if (after != before || ed.app.hoveredWidget == kReportThumb ||
        (p.repeat && (ed.app.hoveredWidget == kReportListBar.lowerId ||
                      ed.app.hoveredWidget == kReportListBar.upperId))) {
        ps.problemListScroll = after;
        ps.problemListDirty = 1;
    }
}

namespace {

constexpr WidgetPlace kListChoices[] = {{4, 24}, {4, 4}};
// Another choice runs the map check again, after the busy pointer has shown.
constexpr PageRadioGroup kProblemListRadioGroups[] = {
    pageRadioGroup<&Pages::problemList, &ProblemListState::problemListOption>(
        34, 0, kListChoices,
        [](AppState& app, CursorState& cursor, ChromeEvents&) {
            cursor.cursorShape = CursorShape::Busy;
            app.deferredAction = DeferredAction::CheckMap;
        }),
};

}  // namespace

std::span<const PageRadioGroup> problemListRadioGroups() {
    return kProblemListRadioGroups;
}

}  // namespace korvel
