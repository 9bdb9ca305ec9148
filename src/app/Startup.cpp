/*
 * Runs the editor's start-up in a fixed order, then the frame loop and the shutdown. startup calls
 * most steps through the function table ed.calls, and the steps defined here read the data folder
 * through the platform's file system. The start screen loads first and alone can stop start-up.
 * The seed and configuration come before the display mode and window, the fonts and languages
 * before every translated log line and the menus, and both palettes before the colour tables. The
 * command line is read twice: early for the step-by-step switch, later to act on its path.
 */
#include "app/Startup.h"

#include <algorithm>
#include <cctype>

#include "editor/ConfigFile.h"
#include "editor/ArtTiles.h"
#include "editor/DataFolder.h"
#include "editor/DisplayMode.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "commands/EditorInit.h"
#include "app/ExitTransition.h"
#include "commands/MapFileCommands.h"
#include "base/Cp1251.h"
#include "base/MessageNumbers.h"
#include "base/ZeroedBlock.h"
#include "commands/CommandTable.h"
#include "pages/MessageBox.h"
#include "resources/ColorTableBuild.h"
#include "resources/Palettes.h"
#include "resources/TileStore.h"
#include "ui/MessageFit.h"
#include "ui/StartScreen.h"
#include "app/FrameLoop.h"

namespace korvel {

namespace {

// Colours of the boot log's lines: ordinary steps, the language's name, the final ready line, and
// failures.
constexpr uint8_t kLogColour = 83;
constexpr uint8_t kLanguageNameColour = 106;
constexpr uint8_t kReadyColour = 44;
constexpr uint8_t kFailedColour = 68;

// Adapts ed.calls.bootLog to the sink the loaders take; the lambda keeps ed by reference.
BootLogSink logSink(Editor& ed) {
    return [&ed](const std::string& text, uint8_t colour) { ed.calls.bootLog(ed, text, colour); };
}

// Both require ed.app.platform to be set, as they dereference it.
FileSystem& fsOf(Editor& ed) {
    return ed.app.platform->fileSystem();
}
std::string dataOf(Editor& ed) {
    return dataFolder(*ed.app.platform);
}

void logMessage(int32_t number, Editor& ed, uint8_t colour) {
    ed.calls.bootLog(ed, getMessage(number, ed.langs), colour);
}

// The name of the languages entry at the configured index (not the language's file number).
std::string configuredLanguageName(const Editor& ed) {
    const int32_t i = ed.langs.languageIndex;
    // Empty when the index lies outside the list, e.g. -1 or languageCount(), so that log line has
    // no text.
    return i >= 0 && i < ed.langs.languageCount() ? ed.langs.languages[size_t(i)].name : "";
}

void untitledMap(Editor& ed) {
    ed.doc.file.mapTitle = getMessage(kMsgUntitled, ed.langs);
    setMapCaption(ed.app, ed.langs, ed.doc);
}

// Case-sensitive over the first four characters: "-sbsx" matches too, and a text shorter than four
// never does.
bool startsStepByStep(const std::string& text) {
    return text.compare(0, 4, "-sbs") == 0;
}

}  // namespace

void InitSplash(Platform& platform) {
    platform.showSplash("Initializing Korvel...");
    platform.processEvents();
    platform.closeSplash();
}

CommandLineRequest parseCommandLine(const std::string& text) {
    CommandLineRequest r;
    std::string t = text;
    if (startsStepByStep(t)) {
        r.stepByStep = true;
        // Drops the switch and the character after it: "-sbs x.map" leaves "x.map".
        t.erase(0, 5);
    }
    // Each quote is stripped on its own, so a lone leading or trailing quote goes as well.
    if (!t.empty() && t.front() == '"') t.erase(0, 1);
    if (!t.empty() && t.back() == '"') t.pop_back();
    // Too short for the three letters: kind stays None and path stays empty.
    if (t.size() < 3) return r;
    // Any name whose last three letters upper-case to GRP or MAP counts, with or without a dot:
    // "level.Map" and "xmap" both give MAP.
    std::string last = t.substr(t.size() - 3);
    for (char& c : last) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (last == "GRP") r.kind = CommandLineRequest::Kind::Archive;
    if (last == "MAP") r.kind = CommandLineRequest::Kind::Map;
    // Only a recognised kind keeps the path; loadLanguages passes this path, empty otherwise, to
    // shownPathText.
    if (r.kind != CommandLineRequest::Kind::None) r.path = t;
    return r;
}

void interpretCommandLine(Editor& ed, const std::string& text) {
    const CommandLineRequest r = parseCommandLine(text);
    // startup has already set the same flag from the same text before the first log line.
    if (r.stepByStep) ed.bootLogState.stepByStepBoot = 1;
    switch (r.kind) {
        case CommandLineRequest::Kind::Archive:
            // An archive only records grpPath, which loadColorTables passes on; the map title is
            // left as it is.
            ed.app.grpPath = r.path;
            break;
        case CommandLineRequest::Kind::Map:
            logMessage(kMsgLoadingMap, ed, kLogColour);
            ed.calls.loadMap(ed, r.path, false);
            // A map that loaded keeps the title its load gave it.
            if (ed.doc.file.mapLoadFailed == 0) break;
            // The empty map the editor starts with instead is an untitled one, and the path is
            // named, since an archive and a map on one line make a single path that is no file.
            reportMapLoad(ed.app, ed.doc, ed.langs, r.path);
            ed.calls.bootLog(ed, ed.app.statusText, kFailedColour);
            untitledMap(ed);
            break;
        case CommandLineRequest::Kind::None:
            untitledMap(ed);
            break;
    }
}

bool loadStartScreen(Editor& ed) {
    // The image goes into the frame buffer; a failure shows a platform error and returns false,
    // which stops startup.
    const std::string path = findNoCase(fsOf(ed), dataOf(ed), "mainscr.gif");
    const StartScreenResult r = loadStartScreen(ed.frameBuffer, fsOf(ed), path);
    if (!r.ok) {
        // The start image comes before the languages; its message is worded from the language
        // only when one is there.
        std::string text = ed.langs.languageCount() > 0
                               ? getMessage(kMsgStartImageMissing, ed.langs, r.error)
                               : kStartImageMissingFallback;
        // The fallback never passes through getMessage, so its &1 placeholder is filled with the
        // error by hand.
        if (ed.langs.languageCount() == 0) text.replace(text.find("&1"), 2, r.error);
        ed.app.platform->showError(text);
    }
    if (r.ok) {  // kept for the information page
        FrameBuffer& fb = ed.frameBuffer;
        // Copies kMapViewRows rows of kScreenWidth pixels. Screen row y + kMapViewBottom, at the
        // screen's row stride, goes to row y of a packed buffer with stride kScreenWidth, and
        // anything past the width is dropped.
        fb.startupScreen.assign(size_t(kScreenWidth) * kMapViewRows, 0);
        for (int32_t y = 0; y < kMapViewRows; ++y)
            std::copy_n(fb.screen.begin() + ptrdiff_t(y + kMapViewBottom) * fb.screenRowLength,
                        kScreenWidth, fb.startupScreen.begin() + ptrdiff_t(y) * kScreenWidth);
    }
    return r.ok;
}

void seedRandom(Editor& ed) {
    Platform& p = *ed.app.platform;
    // The microsecond count fills the low bits and the tick count, shifted up 32, mostly the high
    // ones; XOR mixes them where they overlap.
    const auto micros = uint64_t(p.secondsClock() * 1e6);
    seedRandom(ed.random, micros ^ (uint64_t(p.ticks()) << 32));
}

void showEditorWindow(Editor& ed) {
    Platform& p = *ed.app.platform;
    // The frame buffer is presented before the window is shown, so the window appears with the
    // current image.
    presentScreen(ed.frameBuffer, p);
    p.showWindow();
    p.processEvents();
}

void loadFontSheets(Editor& ed) {
    // The status is reported later by startup, once the languages it is worded in have loaded.
    ed.app.fontSheetStatus = loadFontSheets(ed.fonts, fsOf(ed), dataOf(ed));
}

void logLine(Editor& ed, const std::string& text, uint8_t colour) {
    bootLog(ed.bootLogState, canvasOf(ed), ed.fonts, ed.input, *ed.app.platform, text, colour);
}

void loadLanguages(Editor& ed) {
    const std::string commandLine = ed.app.platform->commandLine();
    loadLanguages(ed.langs, fsOf(ed), dataOf(ed), commandLine, ed.random, ed.app.statusText);
    // The map or archive the command line names: a line too narrow keeps its file's name.
    ed.app.statusPaths = pathArguments({shownPathText(parseCommandLine(commandLine).path)});
}

void loadSkin(Editor& ed) {
    loadSkinFile(ed.skin, fsOf(ed), dataOf(ed), ed.langs, logSink(ed));
}

void loadGlyphWidths(Editor& ed) {
    loadGlyphWidthFiles(ed.fonts, fsOf(ed), dataOf(ed), ed.langs, logSink(ed));
}

bool loadDisplayPalette(Editor& ed) {
    return loadDisplayPalette(ed.colorTables, fsOf(ed), ed.doc.events(), dataOf(ed));
}

bool loadGamePalette(Editor& ed) {
    return loadGamePalette(ed.colorTables, fsOf(ed), ed.doc.events(), dataOf(ed));
}

void loadTileSets(Editor& ed) {
    loadTileSets(ed.tileCatalog, fsOf(ed), dataOf(ed));
}

void loadNamesAndSounds(Editor& ed) {
    const NamesAndSoundsRead read =
        loadNamesAndSounds(ed.tileCatalog, fsOf(ed), ed.app.platform->programFolder());
    // A header that gives nothing is said so: the tiles and sounds would otherwise go without
    // names and no word why.
    for (const DefinesFileRead& file : {read.names, read.sounds}) {
        // A missing file is logged in the normal colour, a file with no names in the failure
        // colour, and otherwise the count, e.g. 120 names.
        if (!file.found)
            ed.calls.bootLog(ed, getMessage(kMsgNamesFileMissing, ed.langs, file.fileName),
                             kLogColour);
        else if (file.namesRead == 0)
            ed.calls.bootLog(ed, getMessage(kMsgNamesFileGaveNone, ed.langs, file.fileName),
                             kFailedColour);
        else
            ed.calls.bootLog(ed,
                             getMessage(kMsgNamesRead, ed.langs, file.fileName,
                                        std::to_string(file.namesRead), "", file.namesRead),
                             kLogColour);
    }
}

void loadColorTables(Editor& ed, bool gamePaletteRead) {
    ColorTableInputs in;
    in.dataFolder = dataOf(ed);
    in.programFolder = ed.app.platform->programFolder();
    in.grpPath = ed.app.grpPath;
    in.gamePaletteRead = gamePaletteRead;
    in.textureGamma = ed.settings.textureGamma;
    in.alternatePalette = ed.settings.alternatePalette != 0;
    in.colorUiTintBase = ed.colorSettings.colorUiTintBase;
    loadColorTables(ed.colorTables, fsOf(ed), ed.doc.events(), in);
}

bool startup(Editor& ed) {
    Platform& p = *ed.app.platform;
    EditorCalls& c = ed.calls;
    // Closing the window becomes the QuitByWindow command rather than ending the program directly.
    p.setCloseHandler([&ed] { runCommand(ed, CommandId::QuitByWindow); });
    p.takeKeyPairs(keyPairsOfTable());

    if (!c.loadStartScreen(ed)) return false;
    // Seeded before the languages load, since loadLanguages takes ed.random.
    c.seedRandom(ed);
    // What no configuration file names keeps the value of a first start.
    applyBuiltInDefaults(configTargetOf(ed));
    c.loadConfigAndInit(ed);
    // The switch is read with the rest of the command line further down, but it concerns every
    // line of the log, so it takes effect before the first one.
    if (startsStepByStep(p.commandLine())) ed.bootLogState.stepByStepBoot = 1;
    c.getDisplayMode(ed);
    // Only a setting of 1 tries full screen; a failure is only queued as a pending message box,
    // and the screen is presented either way.
    if (ed.settings.fullScreen == 1) {
        if (!c.tryFullScreen(ed)) ed.app.pendingMessageBox = MessageBoxKind::FullScreenFailed;
        presentScreen(ed.frameBuffer, p);
        p.processEvents();
    }
    c.showWindow(ed);
    c.hookWindow(ed);

    c.loadFontSheets(ed);
    // Literal English: no language is loaded yet to word this line.
    c.bootLog(ed, "Loading languages...", kLogColour);
    c.loadLanguages(ed);
    // The toolbar, widgets and menus are built only after the languages are in.
    c.rebuildToolbar(ed);
    c.layoutWidgets(ed);
    c.loadMenus(ed);
    reportFontSheets(ed.app.fontSheetStatus, ed.langs, logSink(ed));
    c.bootLog(ed, configuredLanguageName(ed), kLanguageNameColour);
    logMessage(kMsgLanguageLoaded, ed, kLogColour);
    logMessage(kMsgMenusLoaded, ed, kLogColour);

    c.loadSkin(ed);
    logMessage(kMsgSkinLoaded, ed, kLogColour);
    c.loadGlyphWidths(ed);
    // This result is not kept; only the game palette's result is passed on to loadColorTables.
    c.loadDisplayPalette(ed);
    const bool gamePaletteRead = c.loadGamePalette(ed);
    c.refreshScriptList(ed, false);
    // The command line's map loads after the palettes and before the tiles, so the tile report
    // below can see whether it failed.
    interpretCommandLine(ed, p.commandLine());

    if (ed.settings.loadTilesOnInit) {
        logMessage(kMsgLoadingTiles, ed, kLogColour);
        c.loadArtTiles(ed);
        // A map named on the command line that did not load, or loaded with damage, keeps its
        // word in the status line; the log tells both.
        if (ed.doc.file.mapLoadFailed == 0 && ed.doc.file.mapLoadNotice == 0)
            reportMissingTiles(ed.tiles, ed.doc.events());
    }
    logMessage(kMsgLoadingTileSets, ed, kLogColour);
    c.loadTileSets(ed);
    logMessage(kMsgLoadingNames, ed, kLogColour);
    c.loadNamesAndSounds(ed);
    logMessage(kMsgLoadingHelp, ed, kLogColour);
    c.loadHelpFile(ed);
    logMessage(kMsgLoadingColorTables, ed, kLogColour);
    c.loadColorTables(ed, gamePaletteRead);
    logMessage(kMsgReady, ed, kReadyColour);
    showBootLog(ed.bootLogState, canvasOf(ed), p);
    c.playSound(ed, "beep2", kCueFlags);
    // Loading leaves freed buffers in the heap that the frames do not need.
    releaseFreeHeapPages();

    // fpsNextTime is set one second after start-up ends.
    ed.loop.fpsNextTime = p.secondsClock() + 1;
    ed.loop.loopStartTick = p.ticks();
    return true;
}

bool shutdown(Editor& ed) {
    const bool saved = playExitTransition(ed);
    // The hook is removed whether or not the configuration was written.
    unhookWindow(ed.app);
    return saved;
}

bool runEditor(Editor& ed) {
    if (!startup(ed)) return false;
    runFrameLoop(ed);
    // A failed settings save is only reported; true still means that start-up succeeded.
    if (!shutdown(ed))
        ed.app.platform->showError(getMessage(kMsgSettingsNotSaved, ed.langs));
    return true;
}

void restoreDesktop(Editor& ed) {
    Platform* p = ed.app.platform;
    if (!p) return;
    // Only setting 1 changed the display mode, matching startup.
    if (ed.settings.fullScreen == 1) restoreDisplayMode(ed.app);
    p->setCloseHandler(nullptr);
    p->setActivationHandler(nullptr);
}

}  // namespace korvel
