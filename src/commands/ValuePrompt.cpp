#include "commands/ValuePrompt.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Cp1251.h"
#include "base/FileSystem.h"
#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "base/PathNames.h"
#include "base/ValueConv.h"
#include "commands/Demo.h"
#include "commands/FileCommands.h"
#include "commands/MapFileCommands.h"
#include "commands/PromptEdit.h"
#include "editing/ExprSolver.h"
#include "editing/ToolHelp.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/MessageBoxState.h"
#include "ui/TypedText.h"

namespace korvel {

namespace {

constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;
constexpr int kMinus = 189, kKeypadMinus = 109, kF12 = 123;
constexpr int kKeypad0 = 96;
constexpr int32_t kFireworkParticles = 256;
// Typed digits beyond this are of no use to any field (they parse to 0); the text stops there.
constexpr size_t kLongestNumberText = 16;
// The status line shows this many characters, keeping the end of a longer text.
constexpr size_t kStatusLineChars = 60;

using Kind = ValuePromptKind;

bool isTextKind(Kind k) {
    return k == Kind::MapFileName || k == Kind::Calculator || k == Kind::DemoFileName;
}

bool isSignedKind(Kind k) {
    return (k >= Kind::SectorFloorShade && k <= Kind::SpriteShade) || k == Kind::ZShift;
}

// The key's press of this frame, consumed.
bool takePress(InputState& in, int key) {
    if (in.keyPressed[size_t(key)] == 0) return false;
    in.keyPressed[size_t(key)] = 0;
    return true;
}

// The signed value the prompt holds: the magnitude typed and the minus flag.
int64_t signedValue(const ValuePromptState& p) {
    const int64_t v = parseInt32(p.promptInput);
    return p.promptNegative ? -v : v;
}

void setSignedValue(ValuePromptState& p, int64_t v) {
    v = std::clamp<int64_t>(v, -int64_t(INT32_MAX), INT32_MAX);
    p.promptNegative = v < 0 ? 1 : 0;
    p.promptInput = std::to_string(v < 0 ? -v : v);
}

// One key of a numeric value: a digit (of the digit row or the keypad), Backspace, the minus
// keys of a signed value, or an arrow; false for a key it does not use.
bool typeNumberKey(ValuePromptState& p, int key, Kind kind) {
    std::string& text = p.promptInput;
    int d = -1;
    if (key >= '0' && key <= '9') d = key - '0';
    if (key >= kKeypad0 && key <= kKeypad0 + 9) d = key - kKeypad0;
    if (text == "0") text.clear();
    if (d >= 0) {
        if (text.size() < kLongestNumberText && (d != 0 || (!text.empty() && text[0] != '0')))
            text += char('0' + d);
    } else if (key == kBackspace) {
        if (!text.empty()) text.pop_back();
    } else if (isSignedKind(kind) && (key == kMinus || key == kKeypadMinus)) {
        p.promptNegative = p.promptNegative ? 0 : 1;
    } else if (key == kUp || key == kDown) {
        const int64_t step = key == kUp ? -1 : 1;
        if (isSignedKind(kind))
            setSignedValue(p, signedValue(p) + step);
        else
            text =
                std::to_string(std::clamp(parseInt32(text) + step, int64_t(0), int64_t(INT32_MAX)));
    } else {
        return false;
    }
    return true;
}

// Digits, Backspace, the minus key and the arrows on a numeric value: the keys typed in a known
// order first, in that order; then the others, Backspace first, then the digits, the minus keys
// and the arrows, where a digit (or minus) of the digit row and the keypad's count as one key.
// True when the value changed.
bool typeNumber(ValuePromptState& p, InputState& in, Kind kind) {
    bool changed = false;
    const PressList presses = pressesInOrder(in);
    for (int i = 0; i < presses.ordered; ++i) {
        const uint8_t key = presses.keys[size_t(i)];
        if (!in.keyPressed[key] || !typeNumberKey(p, key, kind)) continue;
        in.keyPressed[key] = 0;
        changed = true;
    }
    std::array<std::pair<int, int>, 14> rest{};
    rest[0] = {kBackspace, kBackspace};
    for (int d = 0; d <= 9; ++d) rest[size_t(1 + d)] = {'0' + d, kKeypad0 + d};
    rest[11] = {kMinus, kKeypadMinus};
    rest[12] = {kUp, kUp};
    rest[13] = {kDown, kDown};
    for (const auto& [key, twin] : rest) {
        if (!in.keyPressed[size_t(key)] && !in.keyPressed[size_t(twin)]) continue;
        if (!typeNumberKey(p, key, kind)) continue;
        takePress(in, key);
        takePress(in, twin);
        changed = true;
    }
    if (p.promptInput.empty()) p.promptInput.push_back('0');
    return changed;
}

// A character that begins an operand: a digit, a letter of either layout (Windows-1251) or an
// opening parenthesis. An operator needs the operand before it.
bool beginsAnOperand(uint8_t c) {
    const bool latin = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool cyrillic = c >= 0xC0 || c == 0xA8 || c == 0xB8;
    return (c >= '0' && c <= '9') || latin || cyrillic || c == '(';
}

// The calculator opens on "x", the field's value, so that an operator typed first works on it;
// one who starts with an operand means an expression of their own, which takes the x's place
// rather than running into it ("x1024"). Only the first character does that.
void typeCalculatorText(ValuePromptState& p, InputState& in) {
    const std::string typed = takeTypedChars(in);
    if (typed.empty()) return;
    if (p.calculatorUntouched && beginsAnOperand(uint8_t(typed[0]))) p.promptInput.clear();
    p.calculatorUntouched = false;
    appendTypedChars(p.promptInput, typed);
}

void fireworks(Particles& particles, Random& random, const Settings& settings) {
    for (int32_t i = 0; i < kFireworkParticles; ++i)
        addParticle(particles, random, settings.showSparks != 0,
                    safeFloor(double(randomSingle(random)) * 800), 0, ParticleKind::Fountain);
}

// Enter on a file name: the name gets its extension, an existing file is asked about first,
// otherwise the map or the demo is written there.
void saveUnderTypedName(const TypedSave& ts, ValuePromptState& p, const DemoState& demo,
                        Kind kind) {
    const bool isMap = kind == Kind::MapFileName;
    const std::string extension = isMap ? ".map" : ".kvd";
    std::string name = p.promptInput;
    const bool hasExtension =
        name.size() > 3 && equalIgnoringCase(name.substr(name.size() - 4), extension);
    if (!hasExtension) name += extension;
    // A name that is only the extension names no file anyone could find again.
    const bool named = getPathFileName("/" + name).size() > extension.size();
    Platform* platform = ts.app.platform;
    if (!named || platform == nullptr) {
        playSound(ts.app, ts.settings, "beep2");
        if (isMap) {
            const std::string folder = platform ? platform->programFolder() : std::string();
            const std::string tried = shownPathText(nativePath(joinPath(folder, name)));
            ts.doc.events().statusMessage(kMsgSaveFailedBecause,
                                          {tried, getMessage(kMsgReasonNoName, ts.langs)}, 0);
        }
        return;
    }
    // A demo's name stays inside the program folder.
    if (!isMap && name.find("..") != std::string::npos) {
        playSound(ts.app, ts.settings, "beep2");
        ts.doc.events().statusMessage(kMsgDemoNameRefused, {p.promptInput}, 0);
        return;
    }
    // A bare name goes to the program's folder; a full path is taken as it is, since that
    // folder is the build's and may be cleaned away with it.
    const std::string typed = nativePath(name);
    const std::string path = isMap && isAbsolutePath(typed)
                                 ? typed
                                 : nativePath(joinPath(platform->programFolder(), name));
    if (platform->fileSystem().fileExists(path)) {
        p.promptCheckedPath = path;
        openMessageBox(
            ts.app, ts.messageBox, ts.settings,
            isMap ? MessageBoxKind::ConfirmOverwriteMap : MessageBoxKind::ConfirmOverwriteDemo);
        return;
    }
    if (isMap) {
        saveMapToTypedPath(ts, path);
        return;
    }
    if (!saveDemoAndReport(demo, ts.langs, ts.app, ts.doc.events(), path)) return;
    fireworks(ts.particles, ts.random, ts.settings);
    playSound(ts.app, ts.settings, "pyro");
    ts.doc.events().statusMessage(kMsgDemoSaved);
}

// A name or typed text cut so that the message it fills fits the status line whole; its start
// stays, since that is what the user looks for in what they typed.
std::string fittedArgument(int32_t message, const std::string& text, const Languages& langs) {
    const size_t fixed = getMessage(message, langs).size();
    const size_t room = fixed < kStatusLineChars ? kStatusLineChars - fixed : 0;
    if (text.size() <= room) return text;
    const std::string dots = "...";
    return room > dots.size() ? text.substr(0, room - dots.size()) + dots : std::string();
}

// Enter in the calculator: the result goes to the system clipboard and to the number clipboard
// every field pastes from; a text with no value leaves them as they were and the status line
// says why.
void calculate(const ValuePromptState& p, const std::string& exprXText, int32_t& valueClipboard,
               Random& random, const AppState& app, MapEvents& events, const Languages& langs,
               const ValuePromptServices& services) {
    const ExprResult r = services.evaluate ? services.evaluate(p.promptInput)
                                           : evaluateExpression(p.promptInput, exprXText, random);
    switch (r.failure) {
        case ExprFailure::None:
            break;
        case ExprFailure::UnknownName:
            events.statusMessage(kMsgCalculatorUnknownName,
                                 {fittedArgument(kMsgCalculatorUnknownName, r.name, langs)});
            return;
        case ExprFailure::XHasNoValue:
            // With a field focused, x is missing because the field is blank (a record-editor or
            // search row that differs over the selection or is left out of the template).
            events.statusMessage(app.focusedField >= 0 ? kMsgCalculatorFieldBlank
                                                       : kMsgCalculatorXHasNoValue);
            return;
        case ExprFailure::NotAnExpression:
            events.statusMessage(
                kMsgCalculatorNotAnExpression,
                {fittedArgument(kMsgCalculatorNotAnExpression, p.promptInput, langs)});
            return;
    }
    valueClipboard = safeFloor(r.value);
    const std::string text = std::to_string(valueClipboard);
    if (app.platform) app.platform->setClipboardText(text);
    events.statusMessage(kMsgCalculatorResult, {text});
}

void closePrompt(ValuePromptState& p, AppState& app, const ToolState& tool,
                 const Settings& settings, Kind kind, const char* cue) {
    toolToolbarSlot(app, tool);
    // The calculator opens over another edit, whose targets stay.
    if (kind != Kind::Calculator) p.targetSector = p.targetSprite = p.targetWall = -1;
    p.promptKind = 0;
    playSound(app, settings, cue);
}

}  // namespace

TypedSave typedSaveOf(Editor& ed) {
    return {ed.doc, ed.app, ed.pages.messageBox, ed.settings, ed.langs, ed.particles, ed.random};
}

void saveMapToTypedPath(const TypedSave& ts, const std::string& path) {
    if (askBeforeSaving(ts.app, ts.messageBox, ts.settings, ts.doc, path, SaveOrigin::TypedName))
        return;
    if (!saveMap(ts.doc, ts.app, path, false)) {
        playSound(ts.app, ts.settings, "beep2");
        reportSaveFailure(ts.app, ts.doc, ts.langs);
        return;
    }
    reportMapSaved(ts.app, ts.doc, ts.langs);
    fireworks(ts.particles, ts.random, ts.settings);
    playSound(ts.app, ts.settings, "pyro");
}

void calculatorMenuCommand(Editor& ed) {
    openCalculatorPrompt(promptOf(ed));
    playSound(ed.app, ed.settings, "command");
}

void valuePromptKeys(Editor& ed, const ValuePromptServices& services) {
    ValuePromptState& p = ed.prompt;
    InputState& in = ed.input;
    const PromptContext pc = promptOf(ed);
    const auto kind = Kind(p.promptKind);
    if (takePress(in, kF12)) takeScreenshot(ed);

    bool changed = false;
    if (kind == Kind::Calculator)
        typeCalculatorText(p, in);
    else if (isTextKind(kind))
        readTypedText(in, p.promptInput);
    else
        changed = typeNumber(p, in, kind);

    if (takePress(in, kEnter)) {
        ed.app.statusText.clear();
        if (!isTextKind(kind)) applyPromptValue(pc, kind, PromptValueStep::Entered);
        settlePromptEdit(pc);
        if (kind == Kind::MapFileName || kind == Kind::DemoFileName)
            saveUnderTypedName(typedSaveOf(ed), p, ed.demo, kind);
        if (kind == Kind::Calculator)
            calculate(p, ed.pages.scriptEditor.exprXText, ed.typing.valueClipboard, ed.random,
                      ed.app, ed.doc.events(), ed.langs, services);
        closePrompt(p, ed.app, ed.tool, ed.settings, kind, "command");
        return;
    }
    if (takePress(in, kEscape)) {
        const bool selection = p.targetSector == kWholeSelection ||
                               p.targetSprite == kWholeSelection || p.targetWall == kWholeSelection;
        if (p.edit) {
            cancelPromptEdit(pc);
        } else if (!isTextKind(kind) && kind < Kind::ZShift && !selection) {
            p.promptInput = p.promptOriginal;
            p.promptNegative = p.promptOriginalNegative;
            applyPromptValue(pc, kind, PromptValueStep::Typed);
        }
        ed.app.statusText.clear();
        closePrompt(p, ed.app, ed.tool, ed.settings, kind, "cancel");
        return;
    }
    if (changed) applyPromptValue(pc, kind, PromptValueStep::Typed);
}

}  // namespace korvel
