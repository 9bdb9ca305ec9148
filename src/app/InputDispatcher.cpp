#include "app/InputDispatcher.h"

#include <functional>
#include <string>

#include "app/InputSampling.h"
#include "app/KeyboardDispatcher.h"
#include "app/MenuCommands.h"
#include "app/TypedValues.h"
#include "app/UiItemActions.h"
#include "app/WindowChrome.h"
#include "commands/CommandTable.h"
#include "commands/PromptEdit.h"
#include "commands/ToolbarButtons.h"
#include "commands/ValuePrompt.h"
#include "editing/CursorRules.h"
#include "editing/DragCommit.h"
#include "editing/HiddenStates.h"
#include "editing/HoverPicking.h"
#include "editing/LiveDrag.h"
#include "editing/MapPress.h"
#include "editing/SelectionInput.h"
#include "editing/ToolPreviews.h"
#include "editing/ViewNavigation.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/PanelWidgets.h"
#include "pages/PageMouse.h"
#include "pages/PanelMouse.h"
#include "ui/Languages.h"
#include "views/ToolPreview.h"

namespace korvel {

namespace {

constexpr int kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;
constexpr int kLeftShiftKey = 160, kRightShiftKey = 161;
constexpr int kLeftAltKey = 164, kRightAltKey = 165;

// The first and last menu commands.

void clearFrameTexts(Editor& ed) {
    ed.app.tooltipText.clear();
    ed.app.cursorLabel.clear();
    if (ed.app.previousPage != ed.app.currentPage) ed.app.focusedField = -1;
}

// Whether the mouse may run a command this frame (a press, a release, a drag, a click the keys
// asked for). Only the keys reach an open prompt; whatever the mouse does ends its edit first.
bool mouseMayAct(const InputState& in, const DispatchState& d) {
    if (d.pendingClick) return true;
    for (const int button : {kLeftButton, kRightButton, kMiddleButton, 5, 6})
        if (keyHeld(in, button) || keyWentUp(in, button)) return true;
    return false;
}

void followUndoState(Editor& ed) {
    const auto undo = uint8_t(ed.doc.map().undoState);
    DispatchState& d = ed.dispatch;
    if (d.shownUndoState != undo) {
        static const int32_t undoSlot = toolbarSlotOf(UiAction::Undo);
        ed.toolbar.toolbarButtons[size_t(undoSlot)].enabled = undo;
        // A full rebuild already asked for includes the toolbar.
        if (ed.app.redrawRequest == 0) ed.app.redrawRequest = 1;
    }
    d.shownUndoState = undo;
}

void readModifiers(Editor& ed) {
    const InputState& in = ed.input;
    DispatchState& d = ed.dispatch;
    d.shiftHeld = keyHeld(in, kShiftKey) ? 1 : 0;
    d.ctrlHeld = keyHeld(in, kCtrlKey) ? 1 : 0;
    d.altHeld = keyHeld(in, kAltKey) ? 1 : 0;
}

void forgetHovers(HoverState& h) {
    h.hoveredVertex = -1;
    h.hoveredSprite = -1;
    h.hoveredSector = -1;
    h.hoveredWall = -1;
}

void hoverByPage(Editor& ed) {
    const HoverView view =
        hoverViewOf(ed.app.currentPage, ed.pages.view3d.view3dState, ed.cursor.cursorShape);
    switch (view) {
        case HoverView::Side:
            pickSideHover(ed.doc.map(), sidePickOf(ed.input, ed.view, ed.settings), ed.hover);
            break;
        case HoverView::Plan:
            pickPlanHover(ed.doc.map(),
                          planPickOf(ed.input, ed.view, ed.settings, ed.tool, ed.drag), ed.hover);
            break;
        case HoverView::None:
            break;
    }
}

// A toolbar element or menu item pressed, or the click the keyboard left pending.
void pressUiElement(Editor& ed) {
    ToolbarState& t = ed.toolbar;
    if (ed.dispatch.pendingClick) t.hoveredElement = ed.dispatch.pendingClickId;
    const int32_t e = t.hoveredElement;
    if (e >= kFirstMenuCommand && e <= kLastMenuCommand) {
        runMenuCommand(ed);
    } else if (e >= 0 && e < kToolbarSlots && t.toolbarButtons[size_t(e)].enabled) {
        if (!pressUiItem(ed, e)) ed.app.hoveredWidget = e;
        ed.chrome.toolbarChanged();
    }
    if (ed.dispatch.pendingClick) t.hoveredElement = -1;
}

// Whether a key other than the chord's own went down this frame. The Alt keys count as typed
// keys, so without this a Shift held before Alt would never switch.
bool otherKeyWentDown(const InputState& in, int a, int b) {
    if (!in.keyPressedThisFrame) return false;
    const bool chordHasAlt = a == kAltKey || b == kAltKey;
    for (int k = 0; k < 256; ++k) {
        if (!keyWentDown(in, k) || isModifierKey(k) || k == a || k == b) continue;
        if (chordHasAlt && (k == kLeftAltKey || k == kRightAltKey)) continue;
        return true;
    }
    return false;
}

// Shift with Alt, Shift with Ctrl, or both Shift keys switch the typing layout, unless the
// chord was used as the modifier of another key.
void switchLayoutByChord(Editor& ed) {
    if (!languageHasSecondLayout(ed.langs)) return;
    int a = 0, b = 0;
    switch (LayoutSwitchKeys(ed.settings.layoutSwitchKeys)) {
        case LayoutSwitchKeys::ShiftAlt:
            a = kShiftKey, b = kAltKey;
            break;
        case LayoutSwitchKeys::ShiftCtrl:
            a = kShiftKey, b = kCtrlKey;
            break;
        case LayoutSwitchKeys::BothShifts:
            a = kLeftShiftKey, b = kRightShiftKey;
            break;
        default:
            return;
    }
    const InputState& in = ed.input;
    const bool bothDown = keyHeld(in, a) && keyHeld(in, b);
    const bool bothUp = !keyHeld(in, a) && !keyHeld(in, b);
    uint8_t& state = ed.dispatch.modifierChordState;
    uint8_t& cyrillic = ed.input.cyrillicKeyboard;
    if (state == 0 && bothDown) state = 1;
    if (state == 1 && otherKeyWentDown(in, a, b)) state = 2;
    if (state == 1 && bothUp) {
        cyrillic = cyrillic ? 0 : 1;
        state = 0;
    }
    if (state == 2 && !bothDown) state = 0;
}

}  // namespace

HoverView hoverViewOf(Page page, View3DMode view3dState, CursorShape cursor) {
    if (cursor != CursorShape::MapCross) return HoverView::None;
    const auto view = pageEntry(page).hoverView;
    return view ? view(view3dState) : HoverView::None;
}

void processPanelMouse(Editor& ed) {
    if (ed.menus.menuHasMouse != 0) return;
    const Pointer p = pointerOf(ed.input, ed.dispatch);
    panelWidgetsMouse(panelWidgetMouseOf(ed), p);
    // The page's own hit areas, after the widget pass.
    if (const auto hitAreas = currentPageEntry(ed).hitAreas) hitAreas(ed, p);
}

void processFrameInput(Editor& ed) {
    const InputState& in = ed.input;
    AppState& a = ed.app;
    DispatchState& d = ed.dispatch;
    const bool leftPressed = keyWentDown(in, kLeftButton);
    const bool leftReleased = keyWentUp(in, kLeftButton);

    clearFrameTexts(ed);
    if (mouseMayAct(in, d)) settlePromptEdit(promptOf(ed));
    followUndoState(ed);
    readModifiers(ed);
    hitTestToolbarAndMenu(ed.toolbar, ed.menus, ed.input, toolbarSceneOf(ed), ed.langs,
                          ed.app.tooltipText);
    updateHiddenStates(ed.doc, ed.settings);
    if (ed.cursor.cursorShape != CursorShape::Busy) {
        const std::function<bool(int32_t)> fieldShown = [&ed](int32_t i) {
            return valueFieldVisible(ed.widgets, ed.app, ed.pages, i);
        };
        chooseCursorShape(cursorSceneOf(ed, fieldShown), ed.menus, ed.dispatch, ed.cursor);
    }
    ed.cursor.cursorColor = cursorColorFor(ed.cursor.cursorShape, ed.settings.snapToGrid != 0);

    // Releases act before this frame's hovers are rebuilt; a pending click acts as a release and
    // a press in the same frame.
    if (d.pendingClick) a.hoveredWidget = d.pendingClickId;
    if ((leftReleased || d.pendingClick) && a.hoveredWidget >= 1) {
        releaseWidget(ed);
        a.hoveredWidget = 0;
    }

    // The page is looked up where its handling runs: what ran before may have changed it.
    processPanelMouse(ed);
    if (const auto mouse = pageEntry(a.currentPage).mouse) mouse(ed);
    forgetHovers(ed.hover);
    hoverByPage(ed);
    choosePanelSubject(ed.doc.map(), ed.tool, ed.hover);

    if (leftPressed) {
        pressInMap(mouseEditingOf(ed), ed.cursor, ed.view);
        pressWindowChrome(ed);
    }
    if (leftPressed || d.pendingClick) pressUiElement(ed);
    if (d.pendingClick) {
        a.hoveredWidget = 0;
        d.pendingClick = 0;
    }
    if (keyHeld(in, kLeftButton) && !d.ignoreMousePress) {
        dragToolHandles(handlePointerOf(ed), ed.tool.currentTool, ed.drawVertices, ed.settings,
                        a.cursorLabel, ed.langs);
        dragHeightSlider(ed.settings, in, d.ctrlHeld != 0, a.tooltipText);
        if (a.platform)
            dragWindowByTitle(a.hoveredWidget, d, in, ed.settings.fullScreen != 0, *a.platform);
    }
    // Whether the drag has started: its picture, its live move and its release go by it.
    const LivePointer pointer = livePointerOf(ed.app, ed.view, ed.hover, ed.input);
    noteDragMotion(ed.drag, in.mouseX, in.mouseY, pointer.hit, pointer.hitZ, pointer.sideView);
    buildToolPreview(previewSceneOf(ed));
    followPointer(ed.settings, ed.drag, ed.tool, pointer);
    if (leftReleased) {
        d.ignoreMousePress = 0;
        commitDrag(mouseEditingOf(ed), ed.settings, ed.tiles, ed.view);
    }

    switchLayoutByChord(ed);
    const int32_t elapsed = int32_t(uint32_t(in.frameTime) - uint32_t(ed.loop.prevFrameTime));
    stepViewMotion(ed.view, ed.viewMotion, a.currentPage, in, elapsed,
                   [&ed](const char* cue) { playSound(ed.app, ed.settings, cue); });
    dispatchKeys(ed);
    stepViewGlide(ed.view, ed.viewMotion, elapsed);
}

}  // namespace korvel
