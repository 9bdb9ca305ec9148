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
    return int32_t(std::min<size_t>(getMessage(n, langs).size(), 1 << 20));
}

class TableWriter {
public:
    explicit TableWriter(WidgetState& w) : w_(w) {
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
    for (const auto& [g, page] : placed) {
        int32_t choice = g->first;
        for (const WidgetPlace& p : g->choices)
            t.radio(choice++, placedX(langs, p.x, p.after), p.y, page, g->shownWhen);
    }
}

void layoutPushButtons(const Languages& langs, TableWriter& t) {
    const auto b = [&](PushButton id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Page page,
                       int32_t condition, int32_t caption) {
        t.button(id, x1, y1, x2, y2, page, condition, getMessage(caption, langs));
    };
    // A pair of wide buttons side by side: the left one's caption first.
    const auto pair = [&](PushButton left, PushButton right, int32_t y, Page page,
                          int32_t condition, int32_t leftCaption, int32_t rightCaption) {
        b(left, 8, y, 392, y + 14, page, condition, leftCaption);
        b(right, 404, y, 792, y + 14, page, condition, rightCaption);
    };
    pair(PushButton::WallLightingApply, PushButton::WallLightingCancel, 392, Page::WallLighting, 1,
         432, 433);
    pair(PushButton::ReelStart, PushButton::ReelCancel, 488, Page::ReelSetup, 1, 434, 433);
    pair(PushButton::ArchStart, PushButton::ArchCancel, 464, Page::ArchSetup, 1, 434, 433);
    pair(PushButton::SphereStart, PushButton::SphereCancel, 464, Page::SphereSetup, 1, 434, 433);
    const int32_t xApplyMode = 120 + 8 * (L(langs, 984) + L(langs, 985));
    b(PushButton::DisplayModeApply, xApplyMode, 500, xApplyMode + 128, 514, Page::DisplayOptions, 1,
      435);
    const int32_t xRebuildGamma = 18 + messagePosition(langs, 1002).x;
    b(PushButton::DisplayRebuildGamma, xRebuildGamma, 445, xRebuildGamma + 128, 459,
      Page::DisplayOptions, 1, 435);
    b(PushButton::DisplayOk, 32, 144, 396, 158, Page::DisplayOptions, 1, 432);
    b(PushButton::GeneralOptionsOk, 32, 144, 396, 158, Page::GeneralOptions, 1, 432);
    b(PushButton::TileFilterApply, 282, 318, 383, 332, Page::TileFilter, 1, 436);
    b(PushButton::TileFilterCancel, 391, 318, 492, 332, Page::TileFilter, 1, 433);
    b(PushButton::RecordSector, 96, 414, 216, 428, Page::RecordEditor, 6, 1162);
    b(PushButton::RecordWall, 224, 414, 344, 428, Page::RecordEditor, 6, 1163);
    b(PushButton::RecordSprite, 352, 414, 472, 428, Page::RecordEditor, 6, 1164);
    b(PushButton::RecordClose, 32, 232, 767, 246, Page::RecordEditor, 6, 1165);
    b(PushButton::RecordApply, 460, 180, 750, 194, Page::RecordEditor, 1, 435);
    b(PushButton::RecordOk, 460, 162, 750, 176, Page::RecordEditor, 1, 432);
    b(PushButton::RecordCancel, 460, 144, 750, 158, Page::RecordEditor, 1, 433);
    b(PushButton::ArrayCancel, 330, 144, 768, 158, Page::ArrayTool, -1, 433);
    b(PushButton::ArrayMakeCopies, 330, 168, 768, 182, Page::ArrayTool, -1, 1166);
    b(PushButton::AboutCopyTitle, 384, 446, 480, 460, Page::About, 1, 1167);
    b(PushButton::AboutCopyVersion, 384, 430, 480, 444, Page::About, 1, 1167);
    b(PushButton::AboutOk, 8, 398, 208, 412, Page::About, 1, 432);
    b(PushButton::SearchCancel, 446, 144, 768, 158, Page::Search, 1, 433);
    b(PushButton::SearchSelect, 446, 168, 768, 182, Page::Search, 1, 1168);
    b(PushButton::SearchAdd, 446, 192, 768, 206, Page::Search, 1, 1181);
    b(PushButton::DisplayReplayIntro, 368, 174, 448, 188, Page::DisplayOptions, 1, 1170);
    {
        const PushButton ids[] = {PushButton::SearchKeep, PushButton::SearchRemove,
                                  PushButton::SearchSelectAndSet, PushButton::SearchKeepAndSet,
                                  PushButton::SearchReset};
        const int32_t ys[] = {216, 240, 264, 288, 336};
        const int32_t captions[] = {1182, 1183, 1169, 1184, 1185};
        for (int32_t i = 0; i < 5; ++i)
            b(ids[i], 446, ys[i], 768, ys[i] + 14, Page::Search, 1, captions[i]);
    }
    pair(PushButton::ExportSelectionArea, PushButton::ExportWholeMap, 462, Page::ImageExport, 1,
         1188, 1189);
    b(PushButton::ExportRun, 8, 318, 396, 332, Page::ImageExport, 1, 1190);
    b(PushButton::ExportCancel, 404, 318, 792, 332, Page::ImageExport, 1, 433);
    b(PushButton::ProfileStart, 8, 144, 396, 158, Page::ProfileEditor, 1, 434);
    b(PushButton::ProfileCancel, 404, 144, 792, 158, Page::ProfileEditor, 1, 433);
    b(PushButton::ProfileAddSegment, 8, 266, 264, 280, Page::ProfileEditor, 1, 1141);
    b(PushButton::ProfileDeleteSegment, 272, 266, 528, 280, Page::ProfileEditor, 1, 1142);
    b(PushButton::ProfileClear, 536, 266, 792, 280, Page::ProfileEditor, 1, 1143);
    b(PushButton::GeneralOptionsSave, 404, 144, 767, 158, Page::GeneralOptions, 1, 1193);
    b(PushButton::SearchGrow, 446, 312, 768, 326, Page::Search, 1, 1203);
    b(PushButton::DisplayColorScheme, 404, 144, 767, 158, Page::DisplayOptions, 1, 1216);
    b(PushButton::ColorSchemeOk, 32, 144, 767, 158, Page::ColorSchemeEditor, 1, 432);
    const int32_t xChooseTile = 128 + 8 * L(langs, 1263);
    b(PushButton::TerrainChooseTile, xChooseTile, 508, xChooseTile + 128, 522, Page::TerrainSetup,
      1, 1264);
    b(PushButton::TerrainStart, 8, 144, 396, 158, Page::TerrainSetup, 1, 434);
    b(PushButton::TerrainCancel, 404, 144, 792, 158, Page::TerrainSetup, 1, 433);
    {
        const PushButton ids[] = {PushButton::ScriptSave, PushButton::ScriptDelete,
                                  PushButton::ScriptNew, PushButton::ScriptRun,
                                  PushButton::ScriptClose};
        const int32_t x1s[] = {164, 291, 418, 545, 673}, x2s[] = {282, 409, 536, 663, 791};
        const int32_t captions[] = {1275, 1290, 1276, 1277, 1165};
        for (int32_t i = 0; i < 5; ++i)
            b(ids[i], x1s[i], 536, x2s[i], 550, Page::ScriptEditor, 1, captions[i]);
    }
}

void layoutScrollBars(TableWriter& t) {
    t.scrollBar(26001, 143, 138, 387, 32, ScrollSource::ScriptList, Page::ScriptEditor, 1);
    t.scrollBar(26004, 775, 138, 387, 32, ScrollSource::ScriptText, Page::ScriptEditor, 1);
    t.scrollBar(23004, 570, 170, 352, 29, ScrollSource::ColorSettings, Page::ColorSchemeEditor, 1);
}

bool demoRuns(const DemoState& demo) {
    return demo.demoFrameIndex != -1;
}

// The look of a push button now: held while the mouse presses it, lit under the mouse with the
// button highlight on (not through an open menu).
PushButtonLook pushButtonLook(const WidgetScene& scene, const WidgetPushButton& b, bool enabled) {
    const MenuState& m = scene.menus;
    const int64_t mx = scene.input.mouseX, my = scene.input.mouseY;
    const bool overMenu = m.openMenu != 0 && mx >= m.menuBoxX &&
                          mx < int64_t(m.menuBoxX) + m.menuBoxWidth && my >= m.menuBoxY &&
                          my < int64_t(m.menuBoxY) + m.menuBoxHeight;
    const bool under = !overMenu && mx >= b.x1 && mx <= b.x2 && my >= b.y1 && my <= b.y2;
    return {b.x1,      b.y1,
            b.x2,      b.y2,
            b.caption, scene.app.hoveredWidget == b.id,
            enabled,   scene.settings.buttonHighlight != 0 && under};
}

struct ScrollRange {
    int32_t total = 0, first = 0;
};

ScrollRange scrollRangeOf(const WidgetScene& scene, ScrollSource source) {
    const ScriptState& s = scene.pages.scriptEditor;
    switch (source) {
        case ScrollSource::ScriptList:
            return demoRuns(scene.demo) ? ScrollRange{}
                                        : ScrollRange{s.scriptCount, s.scriptListTop};
        case ScrollSource::ScriptText:
            return {s.scriptLineCount, s.scriptTopLine};
        case ScrollSource::ColorSettings:
            return {40, scene.pages.colorSchemeEditor.colorEditorTop};
    }
    return {};
}

ScrollBarLook scrollBarLook(const WidgetScene& scene, const WidgetScrollBar& bar) {
    const ScrollRange r = scrollRangeOf(scene, bar.source);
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
    layoutScrollBars(t);
}

bool uiConditionHolds(const AppState& app, const Pages& pages, Page page, int32_t condition) {
    if (page != app.currentPage) return false;
    const auto shown = pageEntry(page).widgetsShown;
    return !shown || shown(pages, condition);
}

bool valueFieldVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t i) {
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

bool pushButtonEnabled(const WidgetState& w, const DemoState& demo, int32_t i) {
    if (i < 0 || i >= std::min(w.pushButtonCount, kPushButtonCapacity)) return false;
    const auto id = PushButton(w.pushButtons[size_t(i)].id);
    const bool writesScripts = id == PushButton::ScriptSave || id == PushButton::ScriptDelete;
    return !(writesScripts && demoRuns(demo));
}

std::string valueFieldText(const Pages& p, const Settings& s, const Document& doc,
                           const ViewState& v, int32_t id) {
    const FieldAt at = pageFieldOf(id);
    if (at.field == nullptr || at.field->value == nullptr) return "";
    const std::optional<int64_t> n = at.field->value({p, s, doc, v}, at.row);
    return n ? std::to_string(*n) : "";
}

uint8_t* checkBoxByte(Pages& p, Settings& settings, ViewState& view, int32_t type) {
    const PageCheckBox* c = pageCheckBoxOf(type);
    return c == nullptr || c->byte == nullptr ? nullptr : c->byte(p, settings, view);
}

uint8_t checkBoxSetting(const Pages& pages, const Settings& settings, const ViewState& view,
                        int32_t setting) {
    const uint8_t* b = checkBoxByte(const_cast<Pages&>(pages), const_cast<Settings&>(settings),
                                    const_cast<ViewState&>(view), setting);
    return b == nullptr ? 0 : *b;
}

bool radioChoiceOn(const Pages& pages, const Settings& settings, int32_t choice) {
    const PageRadioGroup* g = pageRadioGroupOf(choice);
    return g != nullptr && g->value(pages, settings) == choice - g->first;
}

WidgetScene widgetSceneOf(Editor& ed) {
    return {canvasOf(ed), ed.widgets, ed.app,           ed.pages, ed.settings, ed.view, ed.doc,
            ed.skin,      ed.fonts,   ed.colorSettings, ed.demo,  ed.input,    ed.menus};
}

void drawWidgets(const WidgetScene& scene) {
    const Canvas& cv = scene.cv;
    const WidgetState& w = scene.widgets;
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
        const bool focused = scene.app.focusedField == f.id;
        // The caret blinks: shown for the first 200 ms of every 400.
        drawValueField(cv, scene.fonts, f.x, f.y, text, ink,
                       focused && scene.input.frameTime % 400 < 200);
        if (!focused) continue;
        scene.app.panelHasMouse = 1;
        scene.pages.scriptEditor.exprXText = text;
    }
    for (int32_t i = 0; i < std::min(w.scrollBarCount, kScrollBarCapacity); ++i)
        if (scrollBarVisible(w, scene.app, scene.pages, i))
            drawScrollBar(cv, scene.skin, scene.colors, scrollBarLook(scene, w.scrollBars[i]));
}

}  // namespace korvel
