/*
 * Records and plays back demos. startDemoRecording saves the current map as the start map, or
 * clears an old one when the map is empty. It writes and reloads the configuration, resets the
 * frame and key arrays, and stores the header settings and random seed. stopDemoRecording fixes
 * the frame and key counts and opens a file-name prompt. saveDemo writes the file and moves the
 * start map beside it as a companion map named after the demo. playDemo checks the file, keeps the
 * user's settings and language, loads the companion and applies the header; stopDemoPlayback
 * restores what it kept. The functions share the editor's DemoState.
 */
#include "commands/Demo.h"

#include <algorithm>

#include "base/FileSystem.h"
#include "base/MessageNumbers.h"
#include "base/PathNames.h"
#include "commands/EditorInit.h"
#include "commands/MapFileCommands.h"
#include "editor/Editor.h"
#include "editor/Sound.h"
#include "editor/ValuePromptState.h"
#include "platform/Platform.h"
#include "ui/Menus.h"

namespace korvel {

namespace {

// Each fresh recording starts with this many zeroed frames and this many zeroed key bytes.
constexpr size_t kDemoGrowth = 8192;
constexpr const char* kTrashFolder = "TrashBin";
constexpr int32_t kMsgDemoNamePrompt = 1299;

void freshDemoArrays(DemoState& d) {
    d.demoFrames.assign(kDemoGrowth, DemoFrame{});
    d.demoKeys.assign(kDemoGrowth, 0);
}

// The start map of a demo is never the map's own file: Ctrl+S during a demo must not overwrite
// it, and the top bar must read the same in the recording and the playback.
void leaveMapUnnamed(Document& doc, const AppState& app, const Languages& langs) {
    doc.file.mapPath.clear();
    doc.file.mapTitle = getMessage(kMsgUntitled, langs);
    setMapCaption(app, langs, doc);
}

// Moves a file into the trash folder beside the program, replacing an older copy there.
bool moveToTrash(FileSystem& fs, const std::string& programFolder, const std::string& path) {
    const std::string trash = joinPath(programFolder, kTrashFolder);
    // The trash folder is made on first use; if that fails, the move fails too.
    if (!fs.folderExists(trash) && !fs.makeFolder(trash)) return false;
    return fs.moveFile(path, joinPath(trash, getPathFileName(path))).ok();
}

UserSettingsCopy userSettingsOf(const Editor& ed) {
    return {ed.settings, ed.colorSettings, ed.langs.languageIndex};
}

// A menu left open as a demo ends offers its demo rows as they now are, not as they were.
void refreshOpenMenu(const MenuState& menus, ChromeEvents& chrome) {
    // Zero means no menu is open, so there is nothing to notify.
    if (menus.openMenu != 0) chrome.openMenuChanged();
}

void applyExtras(Settings& s, const DemoExtras& x) {
    s.showSparks = x.showSparks;
    s.sparkMode = x.sparkMode;
    s.layoutSwitchKeys = x.layoutSwitchKeys;
}

}  // namespace

void startDemoRecording(Editor& ed) {
    if (ed.app.platform == nullptr) return;
    Platform& p = *ed.app.platform;
    FileSystem& fs = p.fileSystem();
    const std::string folder = p.programFolder();
    const std::string startMap = joinPath(folder, kDemoStartMapName);
    const MapStore& m = ed.doc.map();
    // A map with any sector, wall or sprite is saved as the start map. A failed save beeps,
    // reports the path and leaves the recording unstarted.
    if (m.sectorCount > 0 || m.wallCount > 0 || m.spriteCount > 0) {
        if (!saveMap(ed.doc, ed.app, startMap, true)) {
            playSound(ed.app, ed.settings, "beep2");
            ed.doc.events().statusMessage(kMsgDemoStartMapNotWritten, {startMap});
            return;
        }
    } else if (fs.fileExists(startMap) && !moveToTrash(fs, folder, startMap) &&
               !fs.deleteFile(startMap)) {
        // An older start map would replace the empty one this recording starts from.
        playSound(ed.app, ed.settings, "beep2");
        ed.doc.events().statusMessage(kMsgDemoStartMapNotWritten, {startMap});
        return;
    }
    // The configuration is written before loadConfigAndInit reinitialises the editor from it, and
    // the start map is loaded only after that.
    saveConfig(configTargetOf(ed), ed.doc.file.recentFiles, ed.app, ed.demo);
    loadConfigAndInit(ed);
    DemoState& d = ed.demo;
    freshDemoArrays(d);
    // The start map is loaded only if it exists. When the map was empty and the old start map was
    // removed, no map is loaded here.
    if (fs.fileExists(startMap)) {
        loadMap(ed, startMap, true);
        leaveMapUnnamed(ed.doc, ed.app, ed.langs);
    }
    ed.calls.rebuildToolbar(ed);
    d.demoRecording = 1;
    d.demoStartPending = 1;
    // Index -1 together with the pending flag means no frame has been recorded yet;
    // stopDemoRecording tests both.
    d.demoFrameIndex = -1;
    storeDemoSettings(d.demoHeader, ed.random.randomState, ed.settings);
    // The random state at the start is kept as the seed, which playDemo gets back from the header
    // through applyDemoSettings.
    d.demoSeed = ed.random.randomState;
    d.demoExtras = {ed.settings.showSparks, ed.settings.sparkMode, ed.settings.layoutSwitchKeys};
    playSound(ed.app, ed.settings, "beep2");
}

void cancelDemoRecording(DemoState& d, ChromeEvents& chrome) {
    d.demoRecording = 0;
    d.demoFrameIndex = -1;
    d.demoStartPending = 0;
    chrome.openMenuChanged();
}

void stopDemoRecording(DemoState& d, ValuePromptState& p, const Languages& langs, MapEvents& events,
                       ChromeEvents& chrome) {
    if (!d.demoRecording) return;
    // Stopped before a frame was recorded: there is nothing to keep.
    if (d.demoStartPending || d.demoFrameIndex < 1) {
        cancelDemoRecording(d, chrome);
        return;
    }
    // The frame count is the index reached. The key count adds the bytes of the current frame to
    // those already stored: a key position of 120 with 3 pending bytes gives 123.
    d.demoHeaderFrames = d.demoFrameIndex;
    d.demoHeaderKeyEvents = d.demoKeyPos + d.demoFrameKeyBytes;
    d.demoRecording = 0;
    d.demoFrameIndex = -1;
    chrome.openMenuChanged();
    // The demo is written later, through the file-name prompt; the prompt's input starts as the
    // untitled caption.
    p.promptKind = int32_t(ValuePromptKind::DemoFileName);
    p.promptNegative = 0;
    p.promptInput = getMessage(kMsgUntitled, langs);
    p.promptText = getMessage(kMsgDemoNamePrompt, langs);
    events.playCue("command");
}

DemoSaveResult saveDemo(const DemoState& demo, const Languages& langs, FileSystem& fs,
                        const std::string& programFolder, const std::string& path) {
    const int32_t frames = demo.demoHeaderFrames, keys = demo.demoHeaderKeyEvents;
    // Nothing is written unless there is at least one frame, the key count is not negative, and
    // both counts fit within their arrays.
    if (frames < 1 || keys < 0 || size_t(frames) > demo.demoFrames.size() ||
        size_t(keys) > demo.demoKeys.size())
        return DemoSaveResult::NotWritten;
    DemoFileData data;
    data.header = demo.demoHeader;
    // The language name is stored only when the current language index is within the list.
    if (langs.currentLanguage < langs.languages.size())
        data.languageName = langs.languages[langs.currentLanguage].name;
    data.frames.assign(demo.demoFrames.begin(), demo.demoFrames.begin() + frames);
    data.keys.assign(demo.demoKeys.begin(), demo.demoKeys.begin() + keys);
    data.extras = demo.demoExtras;
    const std::string bytes = serializeDemoFile(data);

    const std::string startMap = joinPath(programFolder, kDemoStartMapName);
    // The companion lives in the program folder and takes the demo path's file name followed by
    // ".map".
    const std::string companion = joinPath(programFolder, getPathFileName(path) + ".map");
    // An older demo's companion of the same name would be replayed as this one's start map.
    const bool oldCompanion = fs.fileExists(companion);
    const std::string trashed =
        joinPath(joinPath(programFolder, kTrashFolder), getPathFileName(companion));
    if (oldCompanion && !moveToTrash(fs, programFolder, companion))
        return DemoSaveResult::NotWritten;
    // If the demo cannot be written, the older companion is moved back from the trash. The result
    // of that move is not checked.
    if (!fs.writeAtomic(path, bytes)) {
        if (oldCompanion) fs.moveFile(trashed, companion);
        return DemoSaveResult::NotWritten;
    }
    // The start map is moved only after the demo is written. If this move fails, the demo stays on
    // disk without a companion and the result is StartMapNotPlaced.
    if (fs.fileExists(startMap) && !fs.moveFile(startMap, companion))
        return DemoSaveResult::StartMapNotPlaced;
    return DemoSaveResult::Saved;
}

bool saveDemoAndReport(const DemoState& demo, const Languages& langs, const AppState& app,
                       MapEvents& events, const std::string& path) {
    if (app.platform == nullptr) return false;
    Platform& p = *app.platform;
    const DemoSaveResult r = saveDemo(demo, langs, p.fileSystem(), p.programFolder(), path);
    // Only failures beep and report. The start-map message names the companion path computed the
    // same way saveDemo does.
    if (r == DemoSaveResult::Saved) return true;
    events.playCue("beep2");
    if (r == DemoSaveResult::NotWritten)
        events.statusMessage(kMsgDemoNotSaved, {path}, 0);
    else
        events.statusMessage(kMsgDemoStartMapNotPlaced,
                             {joinPath(p.programFolder(), getPathFileName(path) + ".map")}, 0);
    return false;
}

bool playDemo(Editor& ed, const std::string& path) {
    if (ed.app.platform == nullptr) return false;
    Platform& p = *ed.app.platform;
    FileSystem& fs = p.fileSystem();
    // The whole file is checked before anything of the editor changes.
    const auto bytes = fs.readAll(path);
    // A file that cannot be read and one that does not parse both end here the same way.
    auto data = bytes ? parseDemoFile(*bytes) : std::nullopt;
    if (!data) {
        playSound(ed.app, ed.settings, "beep2");
        ed.doc.events().statusMessage(kMsgFileNotUsed, {getPathFileName(path)});
        return false;
    }
    DemoState& d = ed.demo;
    // The user's header settings and language are kept before the reload so that stopDemoPlayback
    // can restore them.
    storeDemoSettings(d.savedUserSettings, ed.random.randomState, ed.settings);
    d.savedLanguage = ed.langs.languageIndex;
    // A playback started from a playback keeps the user's own settings, not the first demo's.
    if (!d.userSettings) d.userSettings = userSettingsOf(ed);
    saveConfig(configTargetOf(ed), ed.doc.file.recentFiles, ed.app, ed.demo);
    loadConfigAndInit(ed);
    leaveMapUnnamed(ed.doc, ed.app, ed.langs);
    d.demoStartPending = 1;
    ed.calls.rebuildToolbar(ed);
    ed.calls.refreshScriptList(ed, false);

    d.demoHeader = data->header;
    d.demoFrameCount = int32_t(data->frames.size());
    d.demoFrames = std::move(data->frames);
    d.demoKeys = std::move(data->keys);
    Languages& l = ed.langs;
    // The language is matched by name. If no language matches, the current one stays and the
    // layout is not redone.
    for (size_t i = 0; i < l.languages.size(); ++i) {
        if (l.languages[i].name != data->languageName) continue;
        l.languageIndex = int32_t(i);
        l.currentLanguage = uint8_t(i);
        ed.help.modePanelDirty = 1;
        ed.calls.layoutWidgets(ed);
        break;
    }
    d.demoRecording = 0;
    const std::string companion = joinPath(p.programFolder(), getPathFileName(path) + ".map");
    // Without a companion, no map is loaded here.
    if (fs.fileExists(companion)) {
        loadMap(ed, companion, true);
        leaveMapUnnamed(ed.doc, ed.app, ed.langs);
    }
    // The header settings are applied after the map load and give back the recorded seed. The
    // extras are applied only when the file holds them.
    d.demoSeed = applyDemoSettings(d.demoHeader, ed.settings);
    if (data->extras) applyExtras(ed.settings, *data->extras);
    playSound(ed.app, ed.settings, "beep2");
    return true;
}

void stopDemoPlayback(Editor& ed) {
    DemoState& d = ed.demo;
    d.demoFrameIndex = -1;
    if (ed.app.platform != nullptr) {
        // Both frame clocks restart at the current tick, so the next frame measures its time from
        // the end of playback.
        const auto now = int32_t(ed.app.platform->ticks() - ed.loop.loopStartTick);
        ed.input.frameTime = now;
        ed.loop.prevFrameTime = now;
    }
    // The header settings are restored first. The fuller saved copy then overwrites the settings
    // and colors, keeping the seed the header restore produced.
    d.demoSeed = applyDemoSettings(d.savedUserSettings, ed.settings);
    // Every setting the demo may have changed comes back, not only those of the header.
    if (d.userSettings) {
        const uint32_t seed = d.demoSeed;
        ed.settings = d.userSettings->settings;
        ed.colorSettings = d.userSettings->colors;
        d.demoSeed = seed;
        d.userSettings.reset();
    }
    Languages& l = ed.langs;
    l.languageIndex = d.savedLanguage;
    // currentLanguage takes the low byte of the saved language index.
    l.currentLanguage = uint8_t(uint32_t(d.savedLanguage) & 0xFF);
    ed.help.modePanelDirty = 1;
    ed.calls.layoutWidgets(ed);
    ed.app.redrawRequest = 2;
    refreshOpenMenu(ed.menus, ed.chrome);
}

bool demoMayStart(const DemoState& demo) {
    // A demo may start only while no recording is running and no playback is playing.
    return demo.demoRecording == 0 && !demoPlaying(demo);
}

bool canStartDemo(const Editor& ed) {
    return demoMayStart(ed.demo);
}

bool recordingRuns(const DemoState& demo) {
    return demo.demoRecording != 0;
}

bool recordingRuns(const Editor& ed) {
    return recordingRuns(ed.demo);
}

void cancelRecordingCommand(Editor& ed) {
    // When no recording is running this does nothing and plays no sound.
    if (!recordingRuns(ed)) return;
    cancelDemoRecording(ed.demo, ed.chrome);
    playSound(ed.app, ed.settings, "command");
}

}  // namespace korvel
