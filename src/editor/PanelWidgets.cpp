/*
 * Builds the panel's widget table from what every page declares, then answers per-frame questions
 * about it and draws it. layoutWidgets empties the table and refills it in five passes (value
 * fields, check boxes, radio choices, push buttons, scroll bars), placing each widget after the
 * captions before it on its line in the current language. It must run before the visibility,
 * enable and draw functions, which index the table. A widget's visibility depends on whether its
 * page is the one shown and on that page's widgetsShown predicate. Values, check-box bytes, radio
 * choices and scroll ranges are read back through the page table by id, type, code or source.
 */
#include "editor/PanelWidgets.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageTable.h"
#include "ui/Skin.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace korvel {

namespace {

// Characters of message n without arguments: what a computed x is measured with.
int32_t L(const Languages& langs, int32_t n) {
    // The length is capped at 1 << 20 before narrowing, so a huge message cannot wrap the int32_t
    // that placedX multiplies by 8.
    return int32_t(std::min<size_t>(getMessage(n, langs).size(), 1 << 20));
}

// Appends widgets to the five arrays of a WidgetState in call order, so a widget's index is the
// position at which the layout passes wrote it.
class TableWriter {
public:
    explicit TableWriter(WidgetState& w) : w_(w) {
        // All counts start at zero, so each layout replaces the previous table instead of adding
        // to it.
        w_.valueFieldCount = w_.checkBoxCount = w_.radioButtonCount = 0;
        w_.pushButtonCount = w_.scrollBarCount = 0;
    }
    void field(int32_t id, int32_t x, int32_t y, Page page, int32_t condition) {
        w_.valueFields[w_.valueFieldCount++] = {x, y, id, page, condition};
    }
    void check(int32_t setting, int32_t x, int32_t y, Page page, int32_t condition) {
        w_.checkBoxes[w_.checkBoxCount++] = {x, y, setting, page, condition};
    }
    void radio(int32_t choice, int32_t x, int32_t y, Page page, int32_t condition) {
        w_.radioButtons[w_.radioButtonCount++] = {x, y, choice, page, condition};
    }
    void button(PushButton id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Page page,
                int32_t condition, std::string caption) {
        w_.pushButtons[size_t(w_.pushButtonCount++)] = {
            x1, y1, x2, y2, int32_t(id), page, condition, std::move(caption)};
    }
    void scrollBar(int32_t id, int32_t x, int32_t y, int32_t length, int32_t visible,
                   ScrollSource source, Page page, int32_t condition) {
        w_.scrollBars[w_.scrollBarCount++] = {x,      y,  length, visible,  1,
                                              source, id, page,   condition};
    }

private:
    WidgetState& w_;
};

// x moved right past the captions before it on its line, at 8 pixels a character.
int32_t placedX(const Languages& langs, int32_t x, const std::array<int32_t, 2>& after) {
    // Zero entries are skipped. For example, x 100 with after {12, 0}, where message 12 has 5
    // characters, gives 100 + 8 * 5 = 140.
    for (const int32_t caption : after)
        if (caption != 0) x += 8 * L(langs, caption);
    return x;
}

// What the pages declare in one column of their rows (fields, check boxes, radio groups), with
// the page of each, in the order of `key`: the order of its widget table.
template <class T>
struct Declared {
    const T* item;
    Page page;
};
// Walks the rows in page-value order and skips pages whose column is null. The stable sort keeps
// that page order among items with equal keys. The stored pointers refer to the items in the spans
// the column functions return.
template <class T, class Key>
std::vector<Declared<T>> declaredInOrder(std::span<const T> (*PageEntry::*column)(), Key key) {
    std::vector<Declared<T>> all;
    for (const PageEntry& e : pageEntries()) {
        if (!(e.*column)) continue;
        for (const T& item : (e.*column)()) all.push_back({&item, e.page});
    }
    std::stable_sort(all.begin(), all.end(), [&](const Declared<T>& a, const Declared<T>& b) {
        return key(*a.item) < key(*b.item);
    });
    return all;
}

// Every page's fields in the widget table, in the order of their slots; the fields a page draws
// itself stay out of it.
void layoutValueFields(const Languages& langs, TableWriter& t) {
    const auto placed =
        declaredInOrder(&PageEntry::fields, [](const PageField& f) { return f.place.slot; });
    // A field marked kDrawnByPage gets no table slot, so no widget pass draws or finds it.
    for (const auto& [f, page] : placed)
        if (f->shownWhen != kDrawnByPage)
            t.field(int32_t(f->id), placedX(langs, f->place.x, f->place.after), f->place.y, page,
                    f->shownWhen);
}

// Every page's check boxes, in the order of their types.
void layoutCheckBoxes(const Languages& langs, TableWriter& t) {
    const auto placed =
        declaredInOrder(&PageEntry::checkBoxes, [](const PageCheckBox& c) { return c.type; });
    for (const auto& [c, page] : placed)
        t.check(int32_t(c->type), placedX(langs, c->place.x, c->place.after), c->place.y, page,
                c->shownWhen);
}

// Every page's radio choices, in the order of their codes.
void layoutRadioButtons(const Languages& langs, TableWriter& t) {
    const auto placed =
        declaredInOrder(&PageEntry::radioGroups, [](const PageRadioGroup& g) { return g.first; });
    // A group's choices are numbered consecutively from its first code. For example, first 40 with
    // three places writes choices 40, 41 and 42, and radioChoiceOn compares choice - first with
    // the group's value.
    for (const auto& [g, page] : placed) {
        int32_t choice = g->first;
        for (const WidgetPlace& p : g->choices)
            t.radio(choice++, placedX(langs, p.x, p.after), p.y, page, g->shownWhen);
    }
}

// Every page's push buttons, in the order of their slots.
void layoutPushButtons(const Languages& langs, TableWriter& t) {
    const auto placed =
        declaredInOrder(&PageEntry::pushButtons, [](const PagePushButton& b) { return b.slot; });
    for (const auto& [b, page] : placed) {
        int32_t x = placedX(langs, b->place.x, b->place.after);
        // A non-zero besidePosition shifts the button right by the x of that message's position,
        // on top of the caption offsets.
        if (b->besidePosition != 0) x += messagePosition(langs, b->besidePosition).x;
        // Every button is 14 pixels tall, and its right edge is its left edge plus its declared
        // width.
        t.button(b->id, x, b->place.y, x + b->width, b->place.y + 14, page, b->shownWhen,
                 getMessage(b->caption, langs));
    }
}

// Every page's scroll bars, in the order of the lists they scroll.
void layoutScrollBars(const Languages& langs, TableWriter& t) {
    const auto placed =
        declaredInOrder(&PageEntry::scrollBars, [](const PageScrollBar& s) { return s.source; });
    for (const auto& [s, page] : placed)
        t.scrollBar(s->id, placedX(langs, s->place.x, s->place.after), s->place.y, s->length,
                    s->visible, s->source, page, s->shownWhen);
}

// A demo counts as running whenever its frame index is not -1.
bool demoRuns(const DemoState& demo) {
    return demo.demoFrameIndex != -1;
}

// The look of a push button now: held while the mouse presses it, lit under the mouse with the
// button highlight on (not through an open menu).
PushButtonLook pushButtonLook(const WidgetScene& scene, const WidgetPushButton& b, bool enabled) {
    const MenuState& m = scene.menus;
    const int64_t mx = scene.input.mouseX, my = scene.input.mouseY;
    // The sums are taken in int64_t so a box edge plus its size cannot overflow. A pointer inside
    // an open menu's box never lights a button beneath it.
    const bool overMenu = m.openMenu != 0 && mx >= m.menuBoxX &&
                          mx < int64_t(m.menuBoxX) + m.menuBoxWidth && my >= m.menuBoxY &&
                          my < int64_t(m.menuBoxY) + m.menuBoxHeight;
    // The button's edges count as inside, on all four sides.
    const bool under = !overMenu && mx >= b.x1 && mx <= b.x2 && my >= b.y1 && my <= b.y2;
    return {b.x1,      b.y1,
            b.x2,      b.y2,
            b.caption, scene.app.hoveredWidget == b.id,
            enabled,   scene.settings.buttonHighlight != 0 && under};
}

ScrollBarLook scrollBarLook(const WidgetScene& scene, const WidgetScrollBar& bar) {
    const ScrollRange r = scrollRangeOf(scene.pages, scene.demo, bar.source);
    // The last flag is set when the hovered widget is the id right after the bar's own. It is
    // compared in int64_t so id + 1 cannot overflow.
    return {bar.x,
            bar.y,
            bar.length,
            bar.visible,
            r.total,
            r.first,
            scene.app.hoveredWidget == bar.id,
            int64_t(scene.app.hoveredWidget) == int64_t(bar.id) + 1};
}

}  // namespace

void layoutWidgets(WidgetState& widgets, const Languages& langs) {
    TableWriter t(widgets);
    layoutValueFields(langs, t);
    layoutCheckBoxes(langs, t);
    layoutRadioButtons(langs, t);
    layoutPushButtons(langs, t);
    layoutScrollBars(langs, t);
}

// Only widgets of the page shown can be visible. A page without a widgetsShown predicate shows all
// of its widgets, whatever their condition.
bool uiConditionHolds(const AppState& app, const Pages& pages, Page page, int32_t condition) {
    if (page != app.currentPage) return false;
    const auto shown = pageEntry(page).widgetsShown;
    return !shown || shown(pages, condition);
}

bool valueFieldVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t i) {
    // The index is checked against both the count and the array capacity, so a count beyond the
    // capacity cannot read past the array. The same check guards every per-index query below.
    if (i < 0 || i >= std::min(w.valueFieldCount, kValueFieldCapacity)) return false;
    return uiConditionHolds(app, pages, w.valueFields[i].page, w.valueFields[i].condition);
}

bool checkBoxVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t i) {
    if (i < 0 || i >= std::min(w.checkBoxCount, kCheckBoxCapacity)) return false;
    return uiConditionHolds(app, pages, w.checkBoxes[i].page, w.checkBoxes[i].condition);
}

bool radioButtonVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t i) {
    if (i < 0 || i >= std::min(w.radioButtonCount, kRadioButtonCapacity)) return false;
    return uiConditionHolds(app, pages, w.radioButtons[i].page, w.radioButtons[i].condition);
}

bool pushButtonVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t i) {
    if (i < 0 || i >= std::min(w.pushButtonCount, kPushButtonCapacity)) return false;
    const WidgetPushButton& b = w.pushButtons[size_t(i)];
    return uiConditionHolds(app, pages, b.page, b.condition);
}

bool scrollBarVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t i) {
    if (i < 0 || i >= std::min(w.scrollBarCount, kScrollBarCapacity)) return false;
    return uiConditionHolds(app, pages, w.scrollBars[i].page, w.scrollBars[i].condition);
}

ScrollRange scrollRangeOf(const Pages& pages, const DemoState& demo, ScrollSource source) {
    const PageScrollBar* bar = pageScrollBarOf(source);
    // A source no page declares, or a bar without a range function, yields a default range.
    return bar == nullptr || bar->range == nullptr ? ScrollRange{} : bar->range(pages, demo);
}

bool pushButtonEnabled(const WidgetState& w, const DemoState& demo, int32_t i) {
    if (i < 0 || i >= std::min(w.pushButtonCount, kPushButtonCapacity)) return false;
    const PagePushButton* b = pagePushButtonOf(w.pushButtons[size_t(i)].id);
    // A button is disabled only when its declaration is offDuringDemo and a demo is running. An id
    // no page declares stays enabled.
    return !(b != nullptr && b->offDuringDemo && demoRuns(demo));
}

std::string valueFieldText(const Pages& p, const Settings& s, const Document& doc,
                           const ViewState& v, int32_t id) {
    const FieldAt at = pageFieldOf(id);
    if (at.field == nullptr || at.field->value == nullptr) return "";
    // A field whose value function returns nothing, or an id no page declares, shows as empty text
    // rather than a number.
    const std::optional<int64_t> n = at.field->value({p, s, doc, v}, at.row);
    return n ? std::to_string(*n) : "";
}

uint8_t* checkBoxByte(Pages& p, Settings& settings, ViewState& view, int32_t type) {
    const PageCheckBox* c = pageCheckBoxOf(type);
    return c == nullptr || c->byte == nullptr ? nullptr : c->byte(p, settings, view);
}

uint8_t checkBoxSetting(const Pages& pages, const Settings& settings, const ViewState& view,
                        int32_t setting) {
    // The const_casts let this read through the mutable accessor. Only the byte it points at is
    // read, and a type with no byte reads as 0.
    const uint8_t* b = checkBoxByte(const_cast<Pages&>(pages), const_cast<Settings&>(settings),
                                    const_cast<ViewState&>(view), setting);
    return b == nullptr ? 0 : *b;
}

bool radioChoiceOn(const Pages& pages, const Settings& settings, int32_t choice) {
    const PageRadioGroup* g = pageRadioGroupOf(choice);
    // A code outside every group is never on.
    return g != nullptr && g->value(pages, settings) == choice - g->first;
}

WidgetScene widgetSceneOf(Editor& ed) {
    return {canvasOf(ed), ed.widgets, ed.app,           ed.pages, ed.settings, ed.view, ed.doc,
            ed.skin,      ed.fonts,   ed.colorSettings, ed.demo,  ed.input,    ed.menus};
}

// Draws in a fixed order, radio choices, check boxes, push buttons, value fields, then scroll
// bars, so later kinds paint over earlier ones where they overlap.
void drawWidgets(const WidgetScene& scene) {
    const Canvas& cv = scene.cv;
    const WidgetState& w = scene.widgets;
    // Every loop bounds its index by both the count and the capacity, like the visibility checks.
    for (int32_t i = 0; i < std::min(w.radioButtonCount, kRadioButtonCapacity); ++i)
        if (radioButtonVisible(w, scene.app, scene.pages, i)) {
            const WidgetRadioButton& r = w.radioButtons[i];
            drawRadioButton(cv, scene.skin, r.x, r.y,
                            radioChoiceOn(scene.pages, scene.settings, r.choice) ? 1 : 0);
        }
    for (int32_t i = 0; i < std::min(w.checkBoxCount, kCheckBoxCapacity); ++i)
        if (checkBoxVisible(w, scene.app, scene.pages, i)) {
            const WidgetCheckBox& c = w.checkBoxes[i];
            drawCheckBox(cv, scene.skin, c.x, c.y,
                         checkBoxSetting(scene.pages, scene.settings, scene.view, c.setting));
        }
    for (int32_t i = 0; i < std::min(w.pushButtonCount, kPushButtonCapacity); ++i)
        if (pushButtonVisible(w, scene.app, scene.pages, i))
            drawPushButton(cv, scene.skin, scene.fonts, scene.colors,
                           pushButtonLook(scene, w.pushButtons[size_t(i)],
                                          pushButtonEnabled(w, scene.demo, i)));
    const uint8_t ink = scene.colors.colorUiTextBoxText;
    for (int32_t i = 0; i < std::min(w.valueFieldCount, kValueFieldCapacity); ++i) {
        if (!valueFieldVisible(w, scene.app, scene.pages, i)) continue;
        const WidgetValueField& f = w.valueFields[i];
        const std::string text =
            valueFieldText(scene.pages, scene.settings, scene.doc, scene.view, f.id);
        // The focused field is matched by id, so it stays focused across relayouts that change its
        // index.
        const bool focused = scene.app.focusedField == f.id;
        // The caret blinks: shown for the first 200 ms of every 400.
        drawValueField(cv, scene.fonts, f.x, f.y, text, ink,
                       focused && scene.input.frameTime % 400 < 200);
        if (!focused) continue;
        // Drawing the focused field also marks the panel as holding the mouse and leaves the
        // field's shown text in the script editor's exprXText. These are refreshed every frame the
        // field is drawn.
        scene.app.panelHasMouse = 1;
        scene.pages.scriptEditor.exprXText = text;
    }
    // Scroll bars are drawn last, after the value fields, and each look reads its list's range
    // afresh through scrollRangeOf.
    for (int32_t i = 0; i < std::min(w.scrollBarCount, kScrollBarCapacity); ++i)
        if (scrollBarVisible(w, scene.app, scene.pages, i))
            drawScrollBar(cv, scene.skin, scene.colors, scrollBarLook(scene, w.scrollBars[i]));
}

}  // namespace korvel
