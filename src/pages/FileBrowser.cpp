/*
 * Implements the file browser page over FileBrowserState. fillFileDialogLists reads a folder into
 * a folder list, led by ".." below a root, and a file list matching the purpose's pattern. It
 * keeps both the raw names used to build paths and the shown texts that are drawn and searched.
 * Keys, paging, arrows and pointer hits move each list's cursor and its window of rows. Enter or a
 * second click opens the file for the purpose, or enters the folder and refills both lists.
 */
#include "pages/FileBrowser.h"

#include <algorithm>
#include <cmath>

#include "commands/PromptEdit.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "base/Random.h"
#include "pages/ListScrollBar.h"
#include "ui/Text.h"
#include "base/Cp1251.h"
#include "base/FileSystem.h"
#include "ui/TypedText.h"
#include "commands/CommandTargets.h"
#include "editor/Page.h"
#include "commands/Demo.h"
#include "commands/MapFileCommands.h"
#include "editor/PageStack.h"
#include "pages/ListPanels.h"
#include "commands/AttributeCommands.h"
#include "pages/PageMouse.h"
#include "editor/MessageBoxState.h"
#include "editor/Sound.h"

namespace korvel {

namespace {

// Keeps the cursor inside the window of kBrowserVisibleRows rows starting at top, moving top as
// little as needed. With 32 rows, cursor 40 and top 0 give top 9; cursor 5 with top 9 gives top 5.
void followCursor(int32_t cursor, int32_t& top) {
    if (top < cursor - (kBrowserVisibleRows - 1)) top = cursor - (kBrowserVisibleRows - 1);
    if (cursor < top) top = cursor;
}

// The folder above: the trailing separator dropped, then the folder part kept.
std::string parentFolder(const std::string& folder) {
    std::string f = folder;
    if (!f.empty() && isPathSeparator(f.back())) f.pop_back();
    return getPathFolder(f);
}

// The number of entries a list keeps: at most kBrowserListCapacity, whatever the folder holds.
int32_t cappedCount(size_t n) {
    return int32_t(std::min<size_t>(n, size_t(kBrowserListCapacity)));
}

// Clamped so that a huge size_t cannot wrap when narrowed to int32_t.
int32_t foundCount(size_t n) {
    return int32_t(std::min<size_t>(n, size_t(INT32_MAX)));
}

}  // namespace

const char* fileDialogPattern(FileBrowserPurpose purpose) {
    return purpose == FileBrowserPurpose::PlayDemo ? "*.kvd" : "*.map";
}

// Examples: a string made only of separators is a root, as are "C:" and "c:\" followed by a
// separator; "C:\maps" and the empty string are not.
bool isRootFolder(const std::string& folder) {
    if (!folder.empty() && std::all_of(folder.begin(), folder.end(), isPathSeparator)) return true;
    const bool drive =
        folder.size() >= 2 && folder[1] == ':' &&
        ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
    return drive && (folder.size() == 2 || (folder.size() == 3 && isPathSeparator(folder[2])));
}

void fillFileDialogLists(FileBrowserState& b, FileSystem& fs, const std::string& programFolder) {
    b.browserFolderTop = b.browserFolderCursor = 0;
    b.browserFileTop = b.browserFileCursor = 0;
    // Checked before listing, so both lists and the root test come from the folder actually read.
    if (!fs.folderExists(b.browserFolder)) b.browserFolder = programFolder;

    const std::vector<std::string> folders = fs.listFolders(b.browserFolder);
    const std::vector<std::string> files =
        fs.listFiles(b.browserFolder, fileDialogPattern(b.browserPurpose));

    const bool root = isRootFolder(b.browserFolder);
    // first is 1 below a folder that has a parent: slot 0 holds "..", every folder name shifts one
    // slot down, and both counts include that slot. For example, a non-root folder with 1100
    // subfolders gives 1101 found and 1024 kept, with slots 1 to 1023 holding folders 0 to 1022.
    const size_t first = root ? 0 : 1;
    b.browserFoldersFound = foundCount(folders.size() + first);
    b.browserFilesFound = foundCount(files.size());
    b.browserFolderCount = cappedCount(folders.size() + first);
    if (!root) b.browserFolders[0] = b.browserFolderNames[0] = "..";
    for (int32_t i = int32_t(first); i < b.browserFolderCount; ++i) {
        b.browserFolderNames[size_t(i)] = folders[size_t(i) - first];
        b.browserFolders[size_t(i)] = shownPathText(folders[size_t(i) - first]);
    }

    b.browserFileCount = cappedCount(files.size());
    for (int32_t i = 0; i < b.browserFileCount; ++i) {
        b.browserFileNames[size_t(i)] = files[size_t(i)];
        b.browserFiles[size_t(i)] = shownPathText(files[size_t(i)]);
    }
}

std::string browserFilePath(const FileBrowserState& b) {
    const int32_t c = b.browserFileCursor;
    // Also checked against the vector's size, so a count larger than the stored names cannot index
    // past them.
    if (c < 0 || c >= b.browserFileCount || c >= int32_t(b.browserFileNames.size())) return {};
    return joinPath(b.browserFolder, b.browserFileNames[size_t(c)]);
}

std::string browserFolderTarget(const FileBrowserState& b) {
    const int32_t c = b.browserFolderCursor;
    if (c < 0 || c >= b.browserFolderCount || c >= int32_t(b.browserFolderNames.size()))
        return {};
    const std::string& entry = b.browserFolderNames[size_t(c)];
    if (entry == "..") return parentFolder(b.browserFolder);
    // The entry is appended straight onto the folder with no separator added between. The result
    // ends in a separator, so a later entry can be appended the same way.
    return b.browserFolder + entry + pathSeparator();
}

void reportCutLists(const FileBrowserState& b, MapEvents& events) {
    const std::string folder = shownPathText(b.browserFolder);
    // Counted without "..": the folder's own subfolders.
    const int32_t parent = isRootFolder(b.browserFolder) ? 0 : 1;
    // Only one message is posted, and a cut file list takes precedence over a cut folder list.
    // Folder example: 1101 found and 1024 kept below a non-root folder are reported as 1100 and
    // 1023.
    if (b.browserFilesFound > b.browserFileCount)
        events.statusMessage(kMsgBrowserFilesCut,
                             {folder, std::to_string(b.browserFilesFound),
                              std::to_string(b.browserFileCount)});
    else if (b.browserFoldersFound > b.browserFolderCount)
        events.statusMessage(kMsgBrowserFoldersCut,
                             {folder, std::to_string(b.browserFoldersFound - parent),
                              std::to_string(b.browserFolderCount - parent)});
}

std::string browserListHeading(const Languages& langs, bool files, int32_t shown,
                               int32_t found) {
    // found exceeds shown only when the list was cut; otherwise the heading gives just the count.
    if (found > shown)
        return getMessage(files ? kMsgBrowserFilesHeadingCut : kMsgBrowserFoldersHeadingCut,
                          langs, std::to_string(shown), std::to_string(found));
    return getMessage(files ? kMsgFileCount : kMsgFolderCount, langs, std::to_string(shown));
}

void fileDlgTypeAhead(FileBrowserState& b, uint8_t key) {
    // Focus 0 is the folder list and any other value the file list. The shown texts are searched,
    // not the kept names.
    const bool files = b.browserFocus != 0;
    const std::vector<std::string>& list = files ? b.browserFiles : b.browserFolders;
    const int32_t n = files ? b.browserFileCount : b.browserFolderCount;
    int32_t& cursor = files ? b.browserFileCursor : b.browserFolderCursor;
    int32_t& top = files ? b.browserFileTop : b.browserFolderTop;
    if (n <= 0) return;

    // top starts at n, so the followCursor on a match puts the matched entry at the window's top.
    // After top is clamped to 0..n-kBrowserVisibleRows, the last followCursor keeps the cursor
    // visible. With no match the cursor stays where it was.
    top = n;
    // At most one pass round the list: a cursor outside it never comes round again.
    for (int32_t step = 1; step < n + 1; ++step) {
        // int64_t keeps cursor+step from overflowing, and adding n after the first modulo wraps a
        // negative cursor into 0..n-1. Example: n 5, cursor 3 tries 4, 0, 1, 2, then reaches 3 and
        // stops, so the entry already under the cursor is never matched.
        const int32_t i = int32_t((int64_t(cursor) + step) % n + n) % n;
        if (i == cursor) break;
        const std::string& entry = list[size_t(i)];
        if (!entry.empty() && uint8_t(upperCp1251(entry[0])) == key) {
            cursor = i;
            followCursor(cursor, top);
            break;
        }
    }
    top = std::max(std::min(top, n - kBrowserVisibleRows), 0);
    followCursor(cursor, top);
}

void fileDlgScrollFolders(FileBrowserState& b) {
    followCursor(b.browserFolderCursor, b.browserFolderTop);
}

void fileDlgScrollFiles(FileBrowserState& b) {
    followCursor(b.browserFileCursor, b.browserFileTop);
}

namespace {

// Text of at least cutFrom characters keeps its first keep characters plus "...". With 46 and 42,
// a 50-character name shows as 45 characters.
std::string cutText(const std::string& text, size_t cutFrom, size_t keep) {
    return text.size() >= cutFrom ? text.substr(0, keep) + "..." : text;
}

// The shimmering band under the cursor row whose bottom line is r: 12 random numbers a column.
void drawCursorBand(const Canvas& cv, Random& random, int32_t frameTime, int32_t firstColumn,
                    int32_t r) {
    const SurfaceView screen = screenView(cv.frame);
    // Each of 377 columns gets 12 pixels of floor(random + s), where s = 29 - 3*sin(t + x/64)
    // swings between 26 and 32 along the row and over time, so the band ripples as well as
    // flickers.
    const double t = frameTime / 450.0;
    for (int32_t x = firstColumn; x <= firstColumn + 376; ++x) {
        const double s = 29 - 3 * std::sin(t + x / 64.0);
        for (int32_t y = r; y <= r + 11; ++y)
            screen.at(x, y) = uint8_t(safeFloor(randomSingle(random) + s));
    }
}

// Text in its colour over its shadow, which lies a pixel right and a row down.
void drawShadowed(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                  int32_t y, int32_t colour) {
    // The shadow is drawn first so the text covers it wherever the two overlap.
    drawText(cv, fonts, text, x, y, 0);
    drawText(cv, fonts, text, x - 1, y + 1, colour);
}

// What the browser's lists are drawn with: the surfaces with the fonts, skin and languages, the
// random numbers and frame time of the cursor's band, and the widget the pointer holds.
struct BrowserPainter {
    Canvas cv;
    const Fonts& fonts;
    const Skin& skin;
    const Languages& langs;
    Random& random;
    int32_t frameTime = 0;
    int32_t hoveredWidget = 0;
};

// One list as drawn. names are the shown texts, count and found feed the heading, x is the text
// column, bandColumn is the band's left edge and colour is the text colour. focused lets the band
// show only on the list that has focus.
struct BrowserList {
    const std::vector<std::string>& names;
    int32_t count, found, top, cursor;
    bool focused;
    int32_t x, bandColumn, colour;
};

void drawBrowserList(const BrowserPainter& bp, const BrowserList& list) {
    // A negative top draws no rows; rows stop at the count or at the stored names, whichever is
    // fewer.
    if (list.top < 0) return;
    const int32_t count = std::min<int32_t>(list.count, int32_t(list.names.size()));
    for (int32_t m = 0; m < kBrowserVisibleRows && int64_t(list.top) + m < count; ++m) {
        const int32_t n = list.top + m;
        // Each row's baseline lies 12 below the one before, starting at 507. browserList maps the
        // pointer onto these same rows as (518 - y) / 12.
        const int32_t r = 507 - 12 * m;
        if (n == list.cursor && list.focused)
            drawCursorBand(bp.cv, bp.random, bp.frameTime, list.bandColumn, r);
        const std::string name = cutText(list.names[size_t(n)], 46, 42);
        drawShadowed(bp.cv, bp.fonts, name, list.x, r, list.colour);
    }
}

// A column of the browser: how many names it holds, over the list, in the list's colour.
void drawBrowserColumn(const BrowserPainter& bp, bool files, const BrowserList& list) {
    const std::string heading = browserListHeading(bp.langs, files, list.count, list.found);
    drawShadowed(bp.cv, bp.fonts, heading, list.x, 531, list.colour);
    drawBrowserList(bp, list);
}

void drawFileBrowser(const BrowserPainter& bp, const FileBrowserState& b) {
    const Canvas& cv = bp.cv;
    // The folder path is cut at 94 characters to 90 plus "...". The folder column and its band
    // start at x 25 and 8, the file column and its band at 425 and 408.
    const std::string folder = cutText(shownPathText(b.browserFolder), 94, 90);
    drawShadowed(cv, bp.fonts, folder, 49, 555, 68);
    drawBrowserColumn(bp, false,
                      {b.browserFolders, b.browserFolderCount, b.browserFoldersFound,
                       b.browserFolderTop, b.browserFolderCursor, b.browserFocus == 0, 25, 8, 20});
    drawBrowserColumn(bp, true,
                      {b.browserFiles, b.browserFileCount, b.browserFilesFound, b.browserFileTop,
                       b.browserFileCursor, b.browserFocus == 1, 425, 408, 83});

    drawListScrollBar(cv, bp.skin, kBrowserFilesBar, b.browserFileCount, b.browserFileTop,
                      bp.hoveredWidget);
    drawListScrollBar(cv, bp.skin, kBrowserFoldersBar, b.browserFolderCount, b.browserFolderTop,
                      bp.hoveredWidget);
}

}  // namespace

void drawFileBrowserPage(Editor& ed) {
    drawFileBrowser({canvasOf(ed), ed.fonts, ed.skin, ed.langs, ed.random, ed.input.frameTime,
                     ed.app.hoveredWidget},
                    ed.pages.fileBrowser);
}

void typeAheadText(FileBrowserState& b, const std::string& typed) {
    // Upper-cased here because fileDlgTypeAhead compares the upper-cased first letter of each
    // entry with key exactly as given.
    if (!typed.empty()) fileDlgTypeAhead(b, uint8_t(upperCp1251(typed[0])));
}

void fileBrowserKeys(Editor& ed) {
    std::string typed;
    readTypedText(ed.input, typed);
    typeAheadText(ed.pages.fileBrowser, typed);
}

// PgUp and PgDn move the focused list's cursor by the 32 entries it shows.
void fileBrowserPaging(Editor& ed, bool up, bool withShift) {
    // Shift with PgUp or PgDn is left to other handlers.
    if (withShift) return;
    FileBrowserState& b = ed.pages.fileBrowser;
    const bool files = b.browserFocus == 1;
    int32_t& cursor = files ? b.browserFileCursor : b.browserFolderCursor;
    int32_t& top = files ? b.browserFileTop : b.browserFolderTop;
    const int32_t count = files ? b.browserFileCount : b.browserFolderCount;
    if (up) {
        // Up moves 32 back, stopping at 0. Down moves 32 forward, stopping at the last entry, or
        // at 0 for an empty list. For example, count 100, cursor 10 and top 0 go down to cursor 42
        // and top 11.
        cursor = std::max(cursor - 32, 0);
        if (cursor < top) top = cursor;
    } else {
        cursor = std::max(0, std::min(cursor + 32, count - 1));
        if (cursor > top + 31) top = cursor - 31;
    }
}

namespace {

void stepBrowser(FileBrowserState& b, int32_t delta) {
    const bool files = b.browserFocus == 1;
    int32_t& cursor = files ? b.browserFileCursor : b.browserFolderCursor;
    int32_t& top = files ? b.browserFileTop : b.browserFolderTop;
    const int32_t count = files ? b.browserFileCount : b.browserFolderCount;
    if (delta > 0) {
        // Stops at either end without wrapping. An empty list returns at once, since any cursor of
        // 0 or more is at least count-1 = -1.
        if (cursor >= count - 1) return;
        ++cursor;
        if (top < cursor - (kBrowserVisibleRows - 1)) top = cursor - (kBrowserVisibleRows - 1);
    } else {
        if (cursor <= 0) return;
        --cursor;
        if (cursor < top) top = cursor;
    }
}

}  // namespace

void fileBrowserArrows(Editor& ed, Arrow a) {
    if (a == Arrow::Left || a == Arrow::Right)
        ed.pages.fileBrowser.browserFocus = ed.pages.fileBrowser.browserFocus ? 0 : 1;
    else
        stepBrowser(ed.pages.fileBrowser, a == Arrow::Down ? 1 : -1);
}

// Enter: the file under the cursor opened for the browser's purpose, or the folder entered.
void fileBrowserConfirm(Editor& ed) {
    FileBrowserState& b = ed.pages.fileBrowser;
    // Focus 1 is the file list. Any purpose other than demo and merge loads the map and reports
    // the load; after opening, the page is closed.
    if (b.browserFocus == 1) {
        const std::string path = browserFilePath(b);
        if (path.empty()) return;
        if (b.browserPurpose == FileBrowserPurpose::PlayDemo) {
            playDemo(ed, path);
        } else if (b.browserPurpose == FileBrowserPurpose::MergeMap) {
            insertMapFile(promptOf(ed), ed.langs, path);
        } else {
            loadMap(ed, path, false);
            reportMapLoad(ed.app, ed.doc, ed.langs, path);
        }
        popPage(ed.app);
        cueCommand(ed.app, ed.settings);
        return;
    }
    // Entering a folder keeps the page open: the lists are refilled, any cut is reported and both
    // cursors go to the top.
    const std::string folder = browserFolderTarget(b);
    if (folder.empty()) return;
    b.browserFolder = folder;
    ed.app.hoveredWidget = 0;
    fillFileDialogLists(b, ed.app.platform->fileSystem(), ed.app.platform->programFolder());
    reportCutLists(b, ed.doc.events());
    b.browserFolderTop = b.browserFileTop = 0;
    b.browserFolderCursor = b.browserFileCursor = 0;
    cueCommand(ed.app, ed.settings);
}

// Tab switches the focused list.
void fileBrowserNextField(Editor& ed) {
    ed.pages.fileBrowser.browserFocus = ed.pages.fileBrowser.browserFocus ? 0 : 1;
}

namespace {

// Picks the panel title's message for each purpose; any purpose other than demo and merge takes
// the last one.
int32_t fileBrowserTitle(FileBrowserPurpose purpose) {
    switch (purpose) {
        case FileBrowserPurpose::PlayDemo: return 1295;
        case FileBrowserPurpose::MergeMap: return 1003;
        default: return 1004;
    }
}

}  // namespace

void fileBrowserPanel(Editor& ed, const PanelContext& pc) {
    drawFileBrowserPanel(pc, fileBrowserTitle(ed.pages.fileBrowser.browserPurpose));
}

namespace {

void browserList(Editor& ed, const Pointer& p, int32_t which) {
    FileBrowserState& fb = ed.pages.fileBrowser;
    const bool files = which == 1;
    // which is 0 for folders and 1 for files; the count is bounded to 0..kBrowserListCapacity.
    const int32_t n = std::clamp(files ? fb.browserFileCount : fb.browserFolderCount, 0,
                                 kBrowserListCapacity);
    int32_t& top = files ? fb.browserFileTop : fb.browserFolderTop;
    int32_t& cursor = files ? fb.browserFileCursor : fb.browserFolderCursor;
    const ListScrollBar& bar = files ? kBrowserFilesBar : kBrowserFoldersBar;
    const int32_t thumb = files ? 9006 : 9005;
    listBarHits(ed.app, ed.dispatch, p, bar, thumb, n, top);
    // The list area reacts only while the button is held and no widget is hovered.
    if (p.held && ed.app.hoveredWidget == 0 && p.y >= 135 && p.y <= 518 &&
        p.x >= (files ? 408 : 8) && p.x <= (files ? 784 : 384)) {
        const bool hadFocus = fb.browserFocus == which;
        fb.browserFocus = uint8_t(which);
        // The area spans y 135 to 518, which is 32 rows of 12. Example: y 500 with top 10 gives 18
        // / 12 + 10 = row 11.
        const int64_t row = (518 - p.y) / 12 + int64_t(top);
        // Confirming needs a fresh press (not wasHeld) on the row already under the cursor, in a
        // list that already had focus, so holding the button over a row does not repeat it.
        const bool again = row == cursor && !p.wasHeld && hadFocus;
        cursor = clamp32(row);
        if (again && cursor >= 0 && cursor < n) confirmOrPasteAttributes(ed);
        // A row past the last entry leaves the cursor on the last one; with an empty list the
        // cursor becomes -1.
        cursor = std::min(cursor, n - 1);
    }
    top = listBarMoves(ed.app, ed.dispatch, p, bar, thumb, n, top);
}

}  // namespace

void fileBrowserHitAreas(Editor& ed, const Pointer& p) {
    // Both lists are handled on every call, each against its own area and scroll bar.
    browserList(ed, p, 0);
    browserList(ed, p, 1);
}

namespace {

void openBrowser(AppState& app, FileBrowserState& b, const Settings& settings,
                 MapEvents& events, FileBrowserPurpose purpose) {
    app.currentPage = Page::FileBrowser;
    // The purpose is set before the fill because the file pattern depends on it. The folder is
    // whatever the state holds, replaced by the program folder when it no longer exists.
    b.browserPurpose = purpose;
    fillFileDialogLists(b, app.platform->fileSystem(), app.platform->programFolder());
    reportCutLists(b, events);
    playSound(app, settings, "command");
}

}  // namespace

void openMapBrowser(Editor& ed) {
    // If the page is already open nothing happens, so the lists and cursors are not reset.
    if (ed.app.currentPage == Page::FileBrowser) return;
    // The message box's answer arrives through hoveredWidget; Second is the answer that goes on
    // without saving.
    if (ed.doc.map().mapModified != MapModifiedState::Unmodified &&
        ed.app.hoveredWidget != MessageBoxResult::Second) {
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings, MessageBoxKind::SaveBeforeOpenMap);
        return;
    }
    openBrowser(ed.app, ed.pages.fileBrowser, ed.settings, ed.doc.events(),
                FileBrowserPurpose::OpenMap);
}

void openMergeBrowser(Editor& ed) {
    if (ed.app.currentPage == Page::FileBrowser) return;
    openBrowser(ed.app, ed.pages.fileBrowser, ed.settings, ed.doc.events(),
                FileBrowserPurpose::MergeMap);
}

void playDemoCommand(Editor& ed) {
    if (demoPlaying(ed.demo) || ed.app.currentPage == Page::FileBrowser) return;
    if (ed.app.platform == nullptr) return;
    // The demo replaces the map: a modified one is asked about first, unless this is the answer
    // "do not save" to that very question.
    if (ed.doc.map().mapModified != MapModifiedState::Unmodified &&
        ed.app.hoveredWidget != MessageBoxResult::Second) {
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings,
                       MessageBoxKind::SaveBeforePlayDemo);
        return;
    }
    openBrowser(ed.app, ed.pages.fileBrowser, ed.settings, ed.doc.events(),
                FileBrowserPurpose::PlayDemo);
}

}  // namespace korvel
