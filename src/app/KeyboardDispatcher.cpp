#include "app/KeyboardDispatcher.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>

#include "app/TypedValues.h"
#include "commands/CommandTable.h"
#include "commands/PromptEdit.h"
#include "commands/ToolbarButtons.h"
#include "commands/ValuePrompt.h"
#include "editing/DragCommit.h"
#include "editing/SelectionInput.h"
#include "editing/ToolTable.h"
#include "editing/ViewNavigation.h"
#include "editing/tools/ToolKeys.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "map/MapEdit.h"
#include "platform/VirtualKeys.h"
#include "ui/InputState.h"

namespace korvel {

namespace {

// What the stages of one frame's chain pass on to the later ones.
struct KeyFrame {
    // The live 3D view was showing when its edit keys were tried: the camera flies this frame
    // even if one of them left the view.
    bool liveView = false;
};

// --- Hidden words ---

// The effect each hidden word toggles, in the order of kHiddenWords.
enum class HiddenEffect : uint8_t { Swing = 0, Smear = 1, Shake = 2, Blend = 3 };

void toggleHiddenEffect(AppState& a, HiddenEffect effect) {
    switch (effect) {
        case HiddenEffect::Swing:
            a.screenSwingState = a.screenSwingState == -1 ? 0 : -1;
            a.screenSwingAngle = 0;
            break;
        case HiddenEffect::Smear:
            a.screenSmearEffect = uint8_t(1 - a.screenSmearEffect);
            break;
        case HiddenEffect::Shake:
            a.screenShakeEffect = uint8_t(1 - a.screenShakeEffect);
            break;
        case HiddenEffect::Blend:
            a.frameBlend = uint8_t(1 - a.frameBlend);
            break;
    }
}

// Letters typed this frame, in the order typed, move each word on or start it again; the
// letters are left for the commands.
void typeHiddenWords(Editor& ed) {
    AppState& a = ed.app;
    int32_t* progress[4] = {&a.hiddenWord12Progress, &a.hiddenWord14Progress,
                            &a.hiddenWord7Progress, &a.hiddenWord8Progress};
    for (const uint8_t key : pressesInOrder(ed.input)) {
        if (key < 'A' || key > 'Z') continue;
        for (int word = 0; word < 4; ++word) {
            const char* letters = kHiddenWords[word];
            const auto length = int32_t(std::strlen(letters));
            int32_t& p = *progress[word];
            if (p < 0 || p >= length || letters[p] != key) {
                p = 0;
                continue;
            }
            if (++p == length) {
                p = 0;
                toggleHiddenEffect(a, HiddenEffect(word));
            }
        }
    }
}

// --- View bookmarks ---

// A digit going down stores (with Ctrl) or recalls bookmark 0..9; either way the digit is
// taken, so the digit commands of the frame do not also run.
void bookmarkKeys(Editor& ed) {
    if (ed.app.currentPage != Page::PlanView || ed.bookmarks.bookmarkTool != 1) return;
    for (int32_t i = 0; i < kBookmarkCount; ++i) {
        const int key = '0' + i;
        if (!keyWentDown(ed.input, key)) continue;
        if (ed.dispatch.ctrlHeld) {
            storeBookmark(ed.bookmarks, i, ed.view, ed.doc.map(), ed.settings);
            playSound(ed.app, ed.settings, "beep3");
        } else {
            MapEdit marks(ed.doc, EditUndo::MarksOnly);
            const bool recalled =
                recallBookmark(ed.bookmarks, i, ed.view, ed.viewMotion, marks.map(), ed.settings);
            marks.commit();
            if (recalled) playSound(ed.app, ed.settings, "beep2");
        }
        ed.input.keyPressed[size_t(key)] = 0;
    }
}

// --- The free 3D camera ---

// Moves v towards 0 by d, and to 0 once within d.
void deadZone(double& v, double d) {
    if (v > d)
        v -= d;
    else if (v < -d)
        v += d;
    else
        v = 0;
}

void holdKeys(Editor& ed, View3DState& c) {
    const InputState& in = ed.input;
    const double k = ed.dispatch.shiftHeld ? 2 : 1;
    const auto held = [&](int key) { return keyHeld(in, key); };
    if (held('W')) c.forwardSpeed3d += 8 * k;
    if (held('S')) c.forwardSpeed3d -= 8 * k;
    if (held('A')) c.strafeSpeed3d -= 8 * k;
    if (held('D')) c.strafeSpeed3d += 8 * k;
    if (held(vk::Left)) c.turnSpeed3d -= 4;
    if (held(vk::Right)) c.turnSpeed3d += 4;
    if (held(vk::Space)) c.verticalSpeed3d -= 128 * k;
    if (held(vk::Ctrl)) c.verticalSpeed3d += 128 * k;
    if (held(vk::PageUp)) c.pitchSpeed3d -= 128;
    if (held(vk::PageDown)) c.pitchSpeed3d += 128;
    if (held(vk::Pad3)) c.tiltSpeed3d += 128 * k;
    if (held(vk::Pad1)) c.tiltSpeed3d -= 128 * k;
    if (held(vk::PadMultiply)) c.zoomSpeed3d += 8 * k;
    if (held(vk::PadDivide)) c.zoomSpeed3d -= 8 * k;
}

// Keypad plus and minus, or Shift with "=" and "-", set the picture's detail; the presses are
// taken, so the value commands of the frame do not also run.
void detailKeys(Editor& ed, View3DState& c) {
    InputState& in = ed.input;
    const bool shift = ed.dispatch.shiftHeld != 0;
    const auto take = [&](int key) {
        if (!in.keyPressed[size_t(key)]) return false;
        in.keyPressed[size_t(key)] = 0;
        return true;
    };
    bool finer = take(vk::PadPlus);
    if (shift && take(vk::Equals)) finer = true;
    bool coarser = take(vk::PadMinus);
    if (shift && take(vk::Minus)) coarser = true;
    if (finer) c.detailScale3d = std::min(c.detailScale3d + 0.05f, 1.0f);
    if (coarser) c.detailScale3d = std::max(c.detailScale3d - 0.05f, 0.3f);
    if (finer || coarser) c.view3dValid = 0;
}

// With the right button held the pointer turns and tilts the camera and is put back at the
// centre, so that a pointer at rest turns nothing.
void mouseLook(Editor& ed, View3DState& c) {
    const InputState& in = ed.input;
    if (!keyHeld(in, kRightButton)) return;
    const double pitchScale = c.mouseLook3dOption == 0 ? -12.8 : 12.8;
    c.camAngle += (in.mouseX - kViewCentreX) * 0.4;
    c.pitch3d =
        std::clamp(c.pitch3d + (in.mouseY - (kViewCentreY - 1)) * pitchScale, -15000.0, 15000.0);
    c.view3dValid = 0;
    if (ed.app.platform) ed.app.platform->warpPointer(kViewCentreX, kViewCentreY);
}

void integrateCamera(View3DState& c) {
    const double a = c.camAngle * 3.14159265358979 / 1024;
    const auto changed = [&c] { c.view3dValid = 0; };
    if (c.strafeSpeed3d != 0) {
        c.camX -= c.strafeSpeed3d * std::sin(a);
        c.camY += c.strafeSpeed3d * std::cos(a);
        changed();
    }
    if (c.forwardSpeed3d != 0) {
        c.camX += c.forwardSpeed3d * std::cos(a);
        c.camY += c.forwardSpeed3d * std::sin(a);
        changed();
    }
    if (c.verticalSpeed3d != 0) {
        c.camZ += c.verticalSpeed3d;
        changed();
    }
    if (c.turnSpeed3d != 0) {
        c.camAngle += c.turnSpeed3d;
        changed();
    }
    if (c.pitchSpeed3d != 0) {
        c.pitch3d = std::clamp(c.pitch3d + c.pitchSpeed3d, -15000.0, 15000.0);
        changed();
    }
    if (c.tiltSpeed3d != 0) {
        c.tilt3d += c.tiltSpeed3d;
        if (c.tilt3d > 65536) c.tilt3d -= 65536;
        if (c.tilt3d < 0) c.tilt3d += 65536;
        changed();
    }
    if (c.zoomSpeed3d != 0) {
        c.zoom3d = std::clamp(c.zoom3d + c.zoomSpeed3d, 250.0, 3200.0);
        changed();
    }
    for (double* v : {&c.strafeSpeed3d, &c.forwardSpeed3d, &c.verticalSpeed3d}) *v *= 0.95;
    for (double* v : {&c.turnSpeed3d, &c.pitchSpeed3d, &c.tiltSpeed3d, &c.zoomSpeed3d}) *v *= 0.9;
    deadZone(c.strafeSpeed3d, 1);
    deadZone(c.forwardSpeed3d, 1);
    deadZone(c.turnSpeed3d, 1);
    deadZone(c.verticalSpeed3d, 16);
    deadZone(c.pitchSpeed3d, 4);
    deadZone(c.tiltSpeed3d, 4);
    deadZone(c.zoomSpeed3d, 4);
}

void flyCamera(Editor& ed) {
    View3DState& c = ed.pages.view3d;
    holdKeys(ed, c);
    detailKeys(ed, c);
    mouseLook(ed, c);
    integrateCamera(c);
}

// --- Command rows ---

bool chordFires(Editor& ed, const CommandRow& row, const KeyChord& chord) {
    if (!chordKeysPressed(chord, ed.input)) return false;
    if (!rowChordMatches(row, chord, chordContextOf(ed), ed.input)) return false;
    if (chord.trigger == KeyTrigger::Pressed) {
        ed.input.keyPressed[chord.key] = 0;
        if (chord.key2 != 0) ed.input.keyPressed[chord.key2] = 0;
    }
    return true;
}

// The button rows that share the chord are one key: each of their buttons on screen is
// clicked, in table order, so that the last one there is the click that follows.
void clickButtonsOfChord(Editor& ed, const KeyChord& chord) {
    for (const CommandRow& row : commandTable()) {
        if (!row.keyClicksButton() || !commandApplies(row, ed)) continue;
        if (std::find(row.chords.begin(), row.chords.end(), chord) == row.chords.end()) continue;
        pressToolbarButton(ed.toolbar, toolbarSceneOf(ed), ed.dispatch, row.uiAction,
                           row.keyAction == KeyAction::ButtonAnywhere);
    }
}

void fire(Editor& ed, const CommandRow& row, const KeyChord& chord) {
    // Alt held as the modifier of a command must not also select by area when let go.
    ed.dispatch.areaSelectLatch = 0;
    if (row.keyClicksButton())
        clickButtonsOfChord(ed, chord);
    else
        row.run(ed);
}

// --- One key: the active tool, then the row ---

// The current tool answers its own keys (a chord of two keys is none of them).
bool activeTool(Editor& ed, const CommandRow&, const KeyChord& chord) {
    return chord.key2 == 0 && activeToolTakesKey(ed, chord.key);
}

bool commandRow(Editor& ed, const CommandRow& row, const KeyChord& chord) {
    fire(ed, row, chord);
    return true;
}

// The stages a key goes down once a row's chord has fired on it. The tool is asked at the row's
// place in the table rather than before all the rows, so that its key and another key of the
// same frame still run in the order of their rows (Escape before Backspace, K before minus).
struct ChordStage {
    bool (*take)(Editor&, const CommandRow&, const KeyChord&);
};
constexpr ChordStage kChordChain[] = {{activeTool}, {commandRow}};

// --- Held keys move the views ---

constexpr uint8_t kViewMovingKeys[] = {vk::Left, vk::Right, vk::Up, vk::Down, 'A', 'Z'};

// Ctrl+Z, Ctrl+A and Ctrl with an arrow are often let go Ctrl first (and tools that type them
// send them so): the letter or arrow, held alone for a frame or more, would move the view the
// user planned the next click on. A key that goes down with Ctrl is the chord's until it comes
// up. Noted every frame, whichever stage takes the keys.
void noteKeysOfCtrlChords(Editor& ed) {
    const InputState& in = ed.input;
    std::bitset<256>& chordKeys = ed.viewMotion.keysOfCtrlChords;
    for (const uint8_t key : kViewMovingKeys) {
        if (!keyHeld(in, key))
            chordKeys.reset(key);
        else if (keyWentDown(in, key) && ed.dispatch.ctrlHeld)
            chordKeys.set(key);
    }
}

void moveViewsByHeldKeys(Editor& ed) {
    if (ed.dispatch.ctrlHeld) return;
    const Page page = ed.app.currentPage;
    if (page != Page::PlanView && page != Page::SideView) return;
    const InputState& in = ed.input;
    const int32_t elapsed = int32_t(uint32_t(in.frameTime) - uint32_t(ed.loop.prevFrameTime));
    const auto step =
        float(motionTimeUnits(std::max(elapsed, 0)) * (ed.dispatch.shiftHeld ? 3 : 1));
    ViewMotionState& m = ed.viewMotion;
    const bool plan = page == Page::PlanView;
    float& vx = plan ? m.panVelocityX : m.sideViewVelX;
    float& vy = plan ? m.panVelocityY : m.sideViewVelZ;
    float& vz = plan ? m.zoomVelocity : m.sideViewZoomVel;
    const auto pushes = [&](int key) { return keyHeld(in, key) && !m.keysOfCtrlChords[key]; };
    if (pushes(vk::Left)) vx += step;
    if (pushes(vk::Right)) vx -= step;
    if (pushes(vk::Up)) vy -= step;
    if (pushes(vk::Down)) vy += step;
    if (pushes('A')) vz -= step;
    if (pushes('Z')) vz += step;
}

// The tile picker's cursor stays on a listed tile: inside the list and, unless every tile is
// shown, not on the end mark.
void keepTilePickerCursor(Editor& ed) {
    if (ed.app.currentPage != Page::TilePicker) return;
    TilePickerState& t = ed.pages.tilePicker;
    const std::vector<int32_t>& list = ed.tileCatalog.tileList;
    if (t.tilePickerCursor < 0) t.tilePickerCursor = 0;
    if (t.tilePickerShowAll || list.empty()) return;
    t.tilePickerCursor = std::min(t.tilePickerCursor, int32_t(list.size()) - 1);
    while (t.tilePickerCursor > 0 && list[size_t(t.tilePickerCursor)] == -1) --t.tilePickerCursor;
}

// --- The stages of the chain ---

bool keysOfCtrlChords(Editor& ed, KeyFrame&) {
    noteKeysOfCtrlChords(ed);
    return false;
}

// The focused value field types the frame's keys, unless a prompt has them.
bool focusedFieldKeys(Editor& ed, KeyFrame&) {
    if (ed.prompt.promptKind == 0) typeIntoFocusedField(ed);
    return false;
}

// The page's own typed keys. The page is looked up here: what ran before may have changed it.
bool pageKeys(Editor& ed, KeyFrame&) {
    if (const auto keys = currentPageEntry(ed).keys) keys(ed);
    return false;
}

// Alt anchors an area selection where it goes down; letting it go selects, unless a key command
// used Alt as its modifier and so cleared the latch.
bool areaSelectionByAlt(Editor& ed, KeyFrame&) {
    const InputState& in = ed.input;
    DispatchState& d = ed.dispatch;
    if (keyWentDown(in, vk::Alt))
        if (const auto anchor = currentPageEntry(ed).areaAnchor) anchor(ed);
    if (keyWentUp(in, vk::Alt) && d.areaSelectLatch) {
        d.areaSelectLatch = 0;
        settlePromptEdit(promptOf(ed));
        selectByArea(mouseEditingOf(ed), ed.settings, ed.view);
    }
    return false;
}

// An open prompt takes every key of the frame. Its keys write the map, so while a drag holds
// its edit they wait (and the rows' Esc gives the drag up first).
bool valuePromptStage(Editor& ed, KeyFrame&) {
    if (ed.prompt.promptKind < 1 || dragUnderWay(ed.drag)) return false;
    valuePromptKeys(ed);
    return true;
}

bool hiddenWords(Editor& ed, KeyFrame&) {
    typeHiddenWords(ed);
    return false;
}

bool liveViewRows(Editor& ed, KeyFrame& f) {
    f.liveView = liveViewShown(ed.app.currentPage, ed.pages);
    if (f.liveView) fireLiveViewRows(ed);
    return false;
}

bool bookmarks(Editor& ed, KeyFrame&) {
    bookmarkKeys(ed);
    return false;
}

bool flight(Editor& ed, KeyFrame& f) {
    if (f.liveView && !ed.dispatch.altHeld) flyCamera(ed);
    return false;
}

// The active tool and the command rows, key by key in the order of the rows.
bool toolAndCommandRows(Editor& ed, KeyFrame&) {
    fireKeyBindings(ed);
    return false;
}

bool heldKeyPanning(Editor& ed, KeyFrame&) {
    moveViewsByHeldKeys(ed);
    return false;
}

bool tilePickerCursor(Editor& ed, KeyFrame&) {
    keepTilePickerCursor(ed);
    return false;
}

// The chain, in the order its effects happen within a frame.
struct KeyStage {
    bool (*take)(Editor&, KeyFrame&);
};
constexpr KeyStage kKeyChain[] = {
    {keysOfCtrlChords}, {focusedFieldKeys},   {pageKeys},       {areaSelectionByAlt},
    {valuePromptStage}, {hiddenWords},        {liveViewRows},   {bookmarks},
    {flight},           {toolAndCommandRows}, {heldKeyPanning}, {tilePickerCursor},
};

}  // namespace

const CommandRow* firstFiringRow(const ChordContext& where, const InputState& in) {
    for (const bool liveRows : {true, false})
        for (const CommandRow& row : commandTable()) {
            if (!row.hasHandler() || (row.context.liveView == LiveView::Only) != liveRows) continue;
            for (const KeyChord& chord : row.chords)
                if (rowChordMatches(row, chord, where, in)) return &row;
        }
    return nullptr;
}

void fireLiveViewRows(Editor& ed) {
    InputState& in = ed.input;
    const ChordContext where = chordContextOf(ed);
    for (const CommandRow& row : commandTable()) {
        if (row.context.liveView != LiveView::Only) continue;
        for (const KeyChord& chord : row.chords) {
            if (!rowChordMatches(row, chord, where, in)) continue;
            // The press is taken before the target is sought, so a press with nothing to act
            // on reaches no other command either.
            for (const KeyChord& c : row.chords) {
                if (c.key != 0) in.keyPressed[c.key] = 0;
                if (c.key2 != 0) in.keyPressed[c.key2] = 0;
            }
            row.run(ed);
            break;
        }
    }
}

void fireKeyBindings(Editor& ed) {
    // A drag holds its edit open until the release: no command runs inside it, so the keys'
    // commands wait for it to end, except the one that gives it up.
    const bool dragging = dragUnderWay(ed.drag);
    for (const CommandRow& row : commandTable()) {
        if (!row.hasHandler()) continue;
        if (dragging && row.id != CommandId::CancelAction) continue;
        // The live 3D view's rows had their turn earlier in the chain.
        if (row.context.liveView == LiveView::Only) continue;
        for (const KeyChord& chord : row.chords)
            // The context is looked at for every chord: a command may have changed it.
            if (chordFires(ed, row, chord)) fireChord(ed, row, chord);
    }
}

void fireChord(Editor& ed, const CommandRow& row, const KeyChord& chord) {
    for (const ChordStage& stage : kChordChain)
        if (stage.take(ed, row, chord)) return;
}

void dispatchKeys(Editor& ed) {
    KeyFrame frame;
    for (const KeyStage& stage : kKeyChain)
        if (stage.take(ed, frame)) return;
}

}  // namespace korvel
