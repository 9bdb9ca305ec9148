/*
 * Describes, paints and answers the editor's modal message box. kindInfo maps each box kind to its
 * message number, its button count and its first two captions. boxText fills in the message's
 * arguments from the map, its file and the pending save. drawMessageBox grows the box out over its
 * first 16 steps before showing the text and buttons. A press over a button marks it hovered, and
 * answerMessageBox pops the page and then carries out what that answer means for the kind.
 * Save-check questions keep a PendingSave in the box state, so a yes resumes the save where it
 * started, or the action that was waiting on it.
 */
#include "pages/MessageBox.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "commands/PromptEdit.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "commands/MapFileCommands.h"
#include "editor/Sound.h"
#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "base/Cp1251.h"
#include "base/PathNames.h"
#include "commands/FileCommands.h"
#include "pages/FileBrowser.h"
#include "editor/PageStack.h"
#include "commands/ValuePrompt.h"
#include "map/MapFile.h"
#include "script/ScriptFiles.h"
#include "ui/Text.h"
#include "pages/PageMouse.h"
#include "commands/Demo.h"

namespace korvel {

namespace {

// A kind the switch does not list gets these defaults: message 0 with a single button.
struct KindInfo {
    int32_t message = 0;
    int32_t buttons = 1;
    // The captions of the first two buttons where they say more than Yes and No.
    int32_t firstCaption = kMsgButtonYes, secondCaption = kMsgButtonNo;
};

// The third button's caption is always Cancel, supplied by drawMessageBox, and a one-button box
// always shows OK.
KindInfo kindInfo(MessageBoxKind kind) {
    using K = MessageBoxKind;
    switch (kind) {
        case K::ConfirmQuit:
            return {kMsgConfirmQuit, 2};
        case K::SaveBeforeNewMap:
        case K::SaveBeforeOpenRecent:
        case K::SaveBeforeOpenMap:
        case K::SaveBeforeRestoreAutosave:
        case K::SaveBeforeRecording:
        case K::SaveBeforeScriptReset:
        case K::SaveBeforePlayDemo:
            // These three-button kinds answer with save then go on, go on without saving, or
            // Cancel, which does nothing.
            return {kMsgSaveChanges, 3};
        case K::ConfirmRevert:
            return {kMsgConfirmRevert, 2};
        case K::SaveBeforeQuit:
            return {kMsgSaveBeforeQuit, 3};
        case K::FullScreenFailed:
            return {kMsgFullScreenFailed, 1};
        case K::UnsupportedMapVersion:
            return {kMsgUnsupportedVersion, 1};
        case K::ConfirmOverwriteMap:
        case K::ConfirmOverwriteDemo:
            return {kMsgFileExists, 2};
        case K::ConfirmDeleteScript:
            return {kMsgDeleteScript, 2};
        case K::SaveScriptBeforeLoad:
        case K::SaveScriptBeforeNew:
            return {kMsgSaveScriptFirst, 3};
        case K::SaveWithBrokenReferences:
            return {kMsgSaveBrokenReferences, 2};
        case K::SaveDroppingUnreadParts:
            return {kMsgSaveDropsOtherVersion, 2};
        case K::SavePastGameLimits:
            return {kMsgSavePastGameLimits, 2};
        case K::SaveAfterCutShortLoad:
            return {kMsgSaveCutShortLoad, 2};
        case K::SaveOverChangedFile:
            // These two kinds show Save anyway and Cancel instead of Yes and No.
            return {kMsgSaveOverChangedFile, 2, kMsgButtonSaveAnyway, kMsgButtonCancel};
        case K::SaveOverUnreadableFile:
            return {kMsgSaveOverUnreadableFile, 2, kMsgButtonSaveAnyway, kMsgButtonCancel};
    }
    return {};
}

// The kinds the save check asks before writing. saveFirst uses this list to tell that the save it
// started has opened such a question.
bool isSaveQuestion(MessageBoxKind kind) {
    return kind == MessageBoxKind::SaveWithBrokenReferences ||
           kind == MessageBoxKind::SaveDroppingUnreadParts ||
           kind == MessageBoxKind::SavePastGameLimits ||
           kind == MessageBoxKind::SaveAfterCutShortLoad ||
           kind == MessageBoxKind::SaveOverChangedFile ||
           kind == MessageBoxKind::SaveOverUnreadableFile;
}

// The text of the box: the script's name, or what the save check found, where the message names
// it.
std::string boxText(const Document& doc, const Languages& langs, const ScriptState& scripts,
                    MessageBoxKind kind, const PendingSave& pending) {
    using K = MessageBoxKind;
    // For SaveDroppingUnreadParts on a known file version, this number is replaced by
    // kMsgSaveDropsUnreadBytes.
    const int32_t message = messageBoxMessage(kind);
    const MapStore& map = doc.map();
    const MapFileState& file = doc.file;
    switch (kind) {
        case K::ConfirmDeleteScript:
        case K::SaveScriptBeforeLoad:
        case K::SaveScriptBeforeNew:
            return getMessage(message, langs, scripts.scriptName);
        case K::SaveWithBrokenReferences: {
            const int32_t broken = countBrokenReferences(map);
            // The count goes in both as a text argument and as the trailing number.
            return getMessage(message, langs, std::to_string(broken), "", "", broken);
        }
        case K::SaveDroppingUnreadParts: {
            // What is lost: another version's information (its unread bytes are part of it), or
            // just the bytes after the records of a file of a known version. The file is named
            // as the save names it: another program may have renamed it since it was read.
            const std::string& over = pending.path.empty() ? file.mapPath : pending.path;
            const std::string name = shownPathText(getPathFileName(over));
            // For an unknown file version, the message names that version and the version the map
            // will be written as.
            if (!isKnownMapVersion(file.fileVersion))
                return getMessage4(message, langs, name, std::to_string(file.fileVersion), "",
                                   std::to_string(mapFileVersion(map)));
            const int64_t extra = file.fileExtraBytes;
            // The text carries the full byte count, but the number is clamped so the int64 value
            // is not cut short when narrowed. For example, 3000000000 extra bytes gives the number
            // 2147483647.
            return getMessage(kMsgSaveDropsUnreadBytes, langs, name, std::to_string(extra), "",
                              int32_t(std::min<int64_t>(extra, INT32_MAX)));
        }
        case K::SavePastGameLimits:
            return getMessage(message, langs, std::to_string(map.wallCount),
                              std::to_string(map.spriteCount));
        case K::SaveAfterCutShortLoad:
            return getMessage(message, langs, shownPathText(getPathFileName(file.mapPath)));
        case K::SaveOverChangedFile:
        case K::SaveOverUnreadableFile:
            return getMessage(message, langs, shownPathText(getPathFileName(pending.path)));
        default:
            return getMessage(message, langs);
    }
}

// Palette indices: the outline, text and button colour, and the colour blended into the dimmed
// inside of the box.
constexpr int32_t kBoxColour = 20;
constexpr int32_t kDimColour = 16;
constexpr int32_t kButtonWidth = 128;
// The button row spans y 332 to 356, the same band that messageBoxHitAreas tests.
constexpr int32_t kButtonBottom = 332, kButtonTop = 356;

// Rows off the surface are skipped, and x is clamped to the surface. An empty or fully clipped
// range writes nothing.
void fillSpan(const SurfaceView& s, int32_t x0, int32_t x1, int32_t y, uint8_t colour) {
    if (y < 0 || y >= s.height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, s.width - 1);
    for (int32_t x = x0; x <= x1; ++x) s.at(x, y) = colour;
}

void fillColumn(const SurfaceView& s, int32_t x, int32_t y0, int32_t y1, uint8_t colour) {
    if (x < 0 || x >= s.width) return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, s.height - 1);
    for (int32_t y = y0; y <= y1; ++y) s.at(x, y) = colour;
}

// Adds 256 sparks at random x across 0 to 800 and y 4, passing on whether the settings show
// sparks.
void fireworks(Particles& particles, Random& random, const Settings& settings) {
    for (int i = 0; i < 256; ++i) {
        const int32_t x = safeFloor(double(randomSingle(random)) * 800);
        addParticle(particles, random, settings.showSparks != 0, x, 4, ParticleKind::Spark);
    }
}

// Saves before what the answer to `kind` goes on to do; true when the map is safely saved
// afterwards. A save that failed, or that only opened the file-name prompt, must not be followed
// by anything that would drop the map. A save that waits for the save check's answer goes on,
// once the answer is yes, to what `kind` was asked for.
bool saveFirst(const PromptContext& pc, const Languages& langs, MessageBoxState& box,
               MessageBoxKind kind) {
    // If the save opened a save-check question, the box page is current again with that question's
    // kind. In that case `kind` is stored in pendingSave.then, so that a yes goes through
    // saveAfterYes back into carryOut.
    saveCurrentMap(pc, langs, box);
    if (pc.app.currentPage == Page::MessageBox && isSaveQuestion(box.messageBoxKind))
        box.pendingSave.then = kind;
    // A pending question or a failed save leaves the map modified, and an open file-name prompt
    // leaves promptKind nonzero. Either way the action is held back.
    return pc.doc.map().mapModified == MapModifiedState::Unmodified && pc.prompt.promptKind == 0;
}

// The file of the recent slot the user chose; empty when the slot names none. The recent-file
// command leaves the slot number where the load will put its result. It is read before a save
// that the box asks for, since the save moves its own file to the top of the list and would
// shift the chosen one.
std::string chosenRecentFile(const MapFileState& file) {
    // The slot number is kept in mapLoadFailed. A slot outside 0 to kRecentFileCount-1 gives an
    // empty path, which loadRecentFile ignores.
    const int32_t slot = file.mapLoadFailed;
    if (slot < 0 || slot >= kRecentFileCount) return {};
    return file.recentFiles[size_t(slot)];
}

void loadRecentFile(Editor& ed, const std::string& path) {
    if (path.empty()) return;
    loadMap(ed, path, false);
    reportMapLoad(ed.app, ed.doc, ed.langs, path);
}

// The file the overwrite question asked about, as the prompt checked it.
const std::string& promptPath(const ValuePromptState& prompt) {
    return prompt.promptCheckedPath;
}

// The yes to replacing the file of the name typed into the file-name prompt.
void overwriteMap(const TypedSave& ts, const std::string& path) {
    // True means a save-check question was opened. Its yes comes back through
    // SaveOrigin::Overwrite with this path.
    if (askBeforeSaving(ts.app, ts.messageBox, ts.settings, ts.doc, path, SaveOrigin::Overwrite))
        return;
    // A save that worked gets the fireworks, the pyro sound and a report. A failure gets beep2 and
    // a failure report.
    if (saveMap(ts.doc, ts.app, path, false)) {
        fireworks(ts.particles, ts.random, ts.settings);
        playSound(ts.app, ts.settings, "pyro");
        reportMapSaved(ts.app, ts.doc, ts.langs);
    } else {
        playSound(ts.app, ts.settings, "beep2");
        reportSaveFailure(ts.app, ts.doc, ts.langs);
    }
}

}  // namespace

int32_t messageBoxMessage(MessageBoxKind kind) {
    return kindInfo(kind).message;
}

int32_t messageBoxButtons(MessageBoxKind kind) {
    return kindInfo(kind).buttons;
}

std::string messageBoxText(const Editor& ed) {
    const MessageBoxState& box = ed.pages.messageBox;
    return boxText(ed.doc, ed.langs, ed.pages.scriptEditor, box.messageBoxKind, box.pendingSave);
}

void drawMessageBox(Editor& ed) {
    const MessageBoxKind kind = ed.pages.messageBox.messageBoxKind;
    const std::string text = messageBoxText(ed);
    const int32_t buttons = messageBoxButtons(kind);
    const int32_t textWidth = propTextWidth(ed.fonts, text);
    // The width allows 144 per button plus 16, or the text width plus 32 when the text would not
    // fit. With two buttons it is 304, but a text 300 wide (at least 272) makes it 332.
    int32_t width = buttons * 144 + 16;
    if (textWidth >= buttons * 144 - 16) width = textWidth + 32;
    const int32_t half = width / 2;
    // The opened box is centred on x 400 and spans y 316 to 396.
    int32_t left = 400 - half, right = 400 + half, bottom = 316, top = 396;
    int32_t& step = ed.pages.messageBox.messageBoxStep;
    // In the first 16 steps each edge moves from the point (400, 356) toward its final place, with
    // f rising by 4096 per step. messageBoxHitAreas advances the same step.
    if (step < 16) {
        const int32_t f = step * 4096;
        left = lerpFixed(400, left, f);
        right = lerpFixed(400, right, f);
        bottom = lerpFixed(356, bottom, f);
        top = lerpFixed(356, top, f);
        ++step;
    }

    // A text wider than the screen makes a box wider than the screen: what lies outside is cut.
    const SurfaceView s = screenView(ed.frameBuffer);
    const auto& blend = ed.colorTables.blendTable;
    // Each pixel inside the outline is replaced by the blend table's entry for its own colour with
    // kDimColour, clipped to the screen.
    for (int32_t y = std::max(bottom, 0); y <= std::min(top, s.height - 1); ++y)
        for (int32_t x = std::max(left + 1, 0); x <= std::min(right - 1, s.width - 1); ++x)
            s.at(x, y) = blend[size_t(s.at(x, y)) * 256 + kDimColour];
    fillColumn(s, left, bottom, top, kBoxColour);
    fillColumn(s, right, bottom, top, kBoxColour);
    fillSpan(s, left, right - 1, bottom, kBoxColour);
    fillSpan(s, left, right - 1, top, kBoxColour);
    // The text and buttons appear only once the box is fully open.
    if (step < 16) return;

    const Canvas cv = canvasOf(ed);
    drawPropText(cv, ed.fonts, text, 400 - textWidth / 2, 372, kBoxColour);
    const KindInfo info = kindInfo(kind);
    const int32_t captions[3] = {info.firstCaption, info.secondCaption, kMsgButtonCancel};
    for (int32_t i = 0; i < buttons; ++i) {
        // Buttons are 144 apart and centred on the screen. With two buttons x is 264 and 408,
        // matching the hit boxes in messageBoxHitAreas.
        const int32_t x = 408 - buttons * 72 + i * 144;
        // messageBoxHitAreas stores the pressed button's result in hoveredWidget. That button is
        // drawn filled, with its caption in colour 0.
        const bool pressed = ed.app.hoveredWidget == MessageBoxResult::First + i;
        if (pressed) {
            for (int32_t y = kButtonBottom; y <= kButtonTop; ++y)
                fillSpan(s, x, x + kButtonWidth - 1, y, kBoxColour);
        } else {
            fillColumn(s, x, kButtonBottom, kButtonTop, kBoxColour);
            fillColumn(s, x + kButtonWidth, kButtonBottom, kButtonTop, kBoxColour);
            fillSpan(s, x, x + kButtonWidth - 1, kButtonBottom, kBoxColour);
            fillSpan(s, x, x + kButtonWidth - 1, kButtonTop, kBoxColour);
        }
        const std::string caption =
            getMessage(buttons == 1 ? kMsgButtonOk : captions[i], ed.langs);
        const int32_t centre = x + 64;
        // Centres the caption at 4 pixels per character on each side of the button's middle.
        drawText(cv, ed.fonts, caption, centre - 4 * int32_t(caption.size()), 339,
                 pressed ? 0 : kBoxColour);
    }
}

namespace {

void carryOut(Editor& ed, MessageBoxKind kind, int32_t result);

// The yes to a save-check question: the save goes on where it was asked for, and so does what
// a question before it waited for.
void saveAfterYes(Editor& ed) {
    // A copy is taken, because carryOut can open the box again and replace pendingSave.
    const PendingSave pending = ed.pages.messageBox.pendingSave;
    acceptSaveQuestion(ed.doc.file, ed.doc.map(), pending.question, pending.fileThere);
    if (pending.then) {
        // Accepting the question lets saveFirst, called inside carryOut, save this time, and the
        // waiting action then goes ahead as if the user had answered yes.
        carryOut(ed, *pending.then, MessageBoxResult::First);
        return;
    }
    // With nothing waiting, the save resumes the way it was first started.
    switch (pending.origin) {
        case SaveOrigin::SaveKey:
            saveMapFromKey(ed);
            break;
        case SaveOrigin::SaveCommand:
            saveCurrentMap(promptOf(ed), ed.langs, ed.pages.messageBox);
            break;
        case SaveOrigin::TypedName:
            saveMapToTypedPath(typedSaveOf(ed), pending.path);
            break;
        case SaveOrigin::Overwrite:
            overwriteMap(typedSaveOf(ed), pending.path);
            break;
    }
}

void carryOut(Editor& ed, MessageBoxKind kind, int32_t result) {
    const bool first = result == MessageBoxResult::First;
    const auto savedFirst = [&] {
        return saveFirst(promptOf(ed), ed.langs, ed.pages.messageBox, kind);
    };
    // The third answer cancels every kind except the two script kinds, which pass it on below.
    if (result != MessageBoxResult::Third) {
        switch (kind) {
            case MessageBoxKind::ConfirmQuit:
                if (first) ed.app.quitRequested = 1;
                break;
            case MessageBoxKind::SaveBeforeNewMap:
                // The second answer goes on without saving. The first goes on only once saveFirst
                // reports the map saved.
                if (!first || savedFirst()) resetMap(promptOf(ed), ed.drag, ed.tool, ed.view);
                break;
            case MessageBoxKind::SaveBeforeOpenRecent: {
                // The chosen file is read before saveFirst, because saving moves the saved file to
                // the top of the recent list.
                const std::string chosen = chosenRecentFile(ed.doc.file);
                if (!first || savedFirst()) loadRecentFile(ed, chosen);
                break;
            }
            case MessageBoxKind::ConfirmRevert:
                // A map with no file path has nothing to revert to, so the yes does nothing.
                if (first && !ed.doc.file.mapPath.empty()) {
                    const std::string path = ed.doc.file.mapPath;
                    loadMap(ed, path, false);
                    reportMapLoad(ed.app, ed.doc, ed.langs, path);
                }
                break;
            case MessageBoxKind::SaveBeforeQuit:
                if (!first || savedFirst()) ed.app.quitRequested = 1;
                break;
            case MessageBoxKind::SaveBeforeOpenMap:
                if (!first || savedFirst()) openMapBrowser(ed);
                break;
            case MessageBoxKind::SaveBeforeRestoreAutosave:
                if (!first || savedFirst()) restoreAutosave(ed);
                break;
            case MessageBoxKind::ConfirmOverwriteMap:
                if (first) overwriteMap(typedSaveOf(ed), promptPath(ed.prompt));
                break;
            case MessageBoxKind::ConfirmOverwriteDemo:
                if (!first) break;
                // Only a demo that was written earns the show.
                if (saveDemoAndReport(ed.demo, ed.langs, ed.app, ed.doc.events(),
                                      promptPath(ed.prompt))) {
                    fireworks(ed.particles, ed.random, ed.settings);
                    playSound(ed.app, ed.settings, "pyro");
                    ed.doc.events().statusMessage(kMsgDemoSaved);
                }
                break;
            case MessageBoxKind::SaveBeforeRecording:
                if (!first || savedFirst()) startDemoRecording(ed);
                break;
            case MessageBoxKind::SaveBeforePlayDemo:
                if (!first || savedFirst()) playDemoCommand(ed);
                break;
            case MessageBoxKind::ConfirmDeleteScript:
                // The script editor is refreshed only when the deletion reports Loaded.
                if (first && deleteScript(scriptFilesOf(ed), canvasOf(ed), ed.fonts) ==
                                 ScriptDeletion::Loaded)
                    showLoadedScript(ed.pages.scriptEditor, ed.app, ed.chrome, canvasOf(ed),
                                     ed.fonts);
                break;
            case MessageBoxKind::SaveBeforeScriptReset:
                if (!first || savedFirst()) {
                    ed.pages.scriptEditor.scriptResetConfirmed = 1;
                    ed.app.deferredAction = DeferredAction::RunScript;
                }
                break;
            case MessageBoxKind::SaveScriptBeforeLoad:
            case MessageBoxKind::SaveScriptBeforeNew:
                // The answer and whether the question came from New are handed to
                // answerSaveScriptFirst, which decides what happens. A true result refreshes the
                // script editor.
                if (answerSaveScriptFirst(scriptFilesOf(ed), canvasOf(ed), ed.fonts,
                                          kind == MessageBoxKind::SaveScriptBeforeNew, result))
                    showLoadedScript(ed.pages.scriptEditor, ed.app, ed.chrome, canvasOf(ed),
                                     ed.fonts);
                break;
            case MessageBoxKind::SaveWithBrokenReferences:
            case MessageBoxKind::SaveDroppingUnreadParts:
            case MessageBoxKind::SavePastGameLimits:
            case MessageBoxKind::SaveAfterCutShortLoad:
            case MessageBoxKind::SaveOverChangedFile:
            case MessageBoxKind::SaveOverUnreadableFile:
                // No (or Cancel) leaves the file and the map as they are.
                if (first) saveAfterYes(ed);
                break;
            case MessageBoxKind::FullScreenFailed:
            case MessageBoxKind::UnsupportedMapVersion:
                break;
        }
    } else if (kind == MessageBoxKind::SaveScriptBeforeLoad ||
               kind == MessageBoxKind::SaveScriptBeforeNew) {
        // The third answer to a script question also goes to answerSaveScriptFirst.
        if (answerSaveScriptFirst(scriptFilesOf(ed), canvasOf(ed), ed.fonts, false, result))
            showLoadedScript(ed.pages.scriptEditor, ed.app, ed.chrome, canvasOf(ed), ed.fonts);
    }
}

}  // namespace

void answerMessageBox(Editor& ed, int32_t result) {
    // An answer outside First to Third is ignored, and the box stays open.
    if (result < MessageBoxResult::First || result > MessageBoxResult::Third) return;
    popPage(ed.app);
    // When popping the box uncovers the 3D view, the first answer switches to the plan view and
    // any other answer pops one more page. This happens before the answer is carried out.
    if (ed.app.currentPage == Page::View3D) {
        if (result == MessageBoxResult::First)
            ed.app.currentPage = Page::PlanView;
        else
            popPage(ed.app);
    }
    carryOut(ed, ed.pages.messageBox.messageBoxKind, result);
    // Clears the hover, so the next box does not open with a button drawn pressed.
    ed.app.hoveredWidget = 0;
}

void messageBoxButton(Editor& ed, PushButton id) {
    answerMessageBox(ed, int32_t(id));
}

// Enter presses the first button.
void messageBoxConfirm(Editor& ed) {
    // Queues a click on the first button through the dispatch instead of answering right away.
    ed.dispatch.pendingClickId = MessageBoxResult::First;
    ed.dispatch.pendingClick = 1;
}

void messageBoxHitAreas(Editor& ed, const Pointer& p) {
    MessageBoxState& mb = ed.pages.messageBox;
    // The open animation's step also advances here, capped at INT32_MAX so it cannot overflow.
    if (mb.messageBoxStep < INT32_MAX) ++mb.messageBoxStep;
    // Only a press inside the button row, y 332 to 356, can choose a button.
    if (!p.press() || p.y < 332 || p.y > 356) return;
    struct Button {
        int32_t x1, x2, result;
    };
    static constexpr Button kOne[] = {{336, 464, MessageBoxResult::First}};
    static constexpr Button kTwo[] = {{264, 392, MessageBoxResult::First},
                                      {408, 536, MessageBoxResult::Second}};
    static constexpr Button kThree[] = {{192, 320, MessageBoxResult::First},
                                        {336, 464, MessageBoxResult::Second},
                                        {480, 608, MessageBoxResult::Third}};
    // By the box's number of buttons.
    static constexpr std::span<const Button> kRows[] = {{}, kOne, kTwo, kThree};
    const int32_t count = messageBoxButtons(mb.messageBoxKind);
    const std::span<const Button> buttons =
        count >= 0 && size_t(count) < std::size(kRows) ? kRows[size_t(count)] : kRows[0];
    for (const Button& b : buttons)
        if (p.x >= b.x1 && p.x <= b.x2) {
            pageCue(ed, "beep3");
            ed.app.hoveredWidget = b.result;
        }
}

void startRecordingCommand(Editor& ed) {
    // A modified map first asks SaveBeforeRecording, and carryOut starts the recording once that
    // is answered.
    if (!canStartDemo(ed)) return;
    if (ed.doc.map().mapModified != MapModifiedState::Unmodified) {
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings,
                       MessageBoxKind::SaveBeforeRecording);
        return;
    }
    startDemoRecording(ed);
}

void requestQuitFromWindow(Editor& ed) {
    // Marks the window close on every call, whether or not the quit goes ahead at once.
    ed.input.closeRequested = true;
    if (ed.doc.map().mapModified == MapModifiedState::Unmodified) {
        ed.app.quitRequested = 1;
        return;
    }
    // A repeated close while the same question is already on screen does not open it again.
    const bool asking = ed.app.currentPage == Page::MessageBox &&
                        ed.pages.messageBox.messageBoxKind == MessageBoxKind::SaveBeforeQuit;
    if (!asking)
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings, MessageBoxKind::SaveBeforeQuit);
}

}  // namespace korvel
