// The calls whose order is part of what the program does: the steps of start-up and the steps of
// a frame, each in the order it runs, and the cue that ends start-up. The program uses the real
// functions; a test puts a recording fake in place of any entry to see what runs and in which
// order. Every other call is a direct one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korvel {

struct Editor;

struct EditorCalls {
    using Step = std::function<void(Editor&)>;

    // Start-up, in the order it runs them.
    std::function<bool(Editor&)> loadStartScreen;
    Step seedRandom;
    Step loadConfigAndInit;
    Step getDisplayMode;
    std::function<bool(Editor&)> tryFullScreen;
    Step showWindow;
    Step hookWindow;
    Step loadFontSheets;
    std::function<void(Editor&, const std::string& text, uint8_t colour)> bootLog;
    Step loadLanguages;
    Step rebuildToolbar;
    Step layoutWidgets;
    Step loadMenus;
    Step loadSkin;
    Step loadGlyphWidths;
    // Whether the palette file was read.
    std::function<bool(Editor&)> loadDisplayPalette;
    std::function<bool(Editor&)> loadGamePalette;
    std::function<void(Editor&, bool keepText)> refreshScriptList;
    std::function<void(Editor&, const std::string& path, bool silent)> loadMap;
    Step loadArtTiles;
    Step loadTileSets;
    Step loadNamesAndSounds;
    Step loadHelpFile;
    // Gets whether dukepal.pal was read.
    std::function<void(Editor&, bool gamePaletteRead)> loadColorTables;
    // The cue that ends start-up.
    std::function<void(Editor&, const std::string& cue, int32_t flags)> playSound;

    // The frame loop, in the order it runs them.
    Step recordDemoFrame;
    Step replayDemoFrame;
    Step runDeferredAction;
    Step processFrameInput;
    Step onPageChanged;
    Step convertSelection;
    // rebuildToolbar as above
    // The current page's painter, as the page table names it (a test records which one through
    // the table).
    Step paintPage;
    // Within the 3D page's painter: its picture, rendered into preview3dImage only in a frame
    // where it is out of date, and the overlay of what the mouse points at in it, given the frame
    // number.
    Step renderFrame;
    std::function<void(Editor&, int32_t frameNumber)> draw3DHoverInfo;
    Step drawFrameChrome;
    Step drawCursor;
    Step drawTooltip;
    Step refreshBookmarkHiddenFlags;
    Step autoSave;
    std::function<void(Editor&, const std::string& text)> pushHistoryEntry;

    // The real functions.
    EditorCalls();
};

}  // namespace korvel
