// The file browser page, the editor's own file dialog: a list of the current folder's subfolders
// and a list of its files that match the pattern of what the dialog was opened for, each with a
// cursor and a 32-row window, filled from the file system; type-ahead and scrolling of the lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/PathNames.h"
#include "editor/Page.h"
#include "editor/Pages.h"

namespace korvel {

class FileSystem;
class MapEvents;
struct Languages;
struct Editor;
struct Pointer;
struct PanelContext;

// "*.kvd" for demos, "*.map" otherwise.
const char* fileDialogPattern(FileBrowserPurpose purpose);
// Whether the folder has no parent: "/" (any run of separators) or a drive root such as "C:\".
bool isRootFolder(const std::string& folder);

// Refills both lists for the folder and purpose and puts both cursors and windows at the top.
// A folder that does not exist is replaced by the program's folder first. The kept names,
// joined to the folder, open the file again; the shown ones may not. Each list keeps its first
// 1024 entries.
void fillFileDialogLists(FileBrowserState& browser, FileSystem& fs,
                         const std::string& programFolder);
// A list the folder held more entries for than it keeps is said so in the status line: the
// folder, how many it holds and how many the list shows (the files' list first).
void reportCutLists(const FileBrowserState& browser, MapEvents& events);
// A list's heading: how many entries it shows, and of how many when it was cut.
std::string browserListHeading(const Languages& langs, bool files, int32_t shown, int32_t found);

// Moves the cursor of the focused list to the next entry after it (wrapping) whose first
// letter, in upper case, is `key`, and scrolls to show it at the top where the list allows.
void fileDlgTypeAhead(FileBrowserState& browser, uint8_t key);

// Make a list's window follow its cursor.
void fileDlgScrollFolders(FileBrowserState& browser);
void fileDlgScrollFiles(FileBrowserState& browser);

// The first character of the text typed this frame, in upper case, to fileDlgTypeAhead; nothing
// typed, nothing moves.
void typeAheadText(FileBrowserState& browser, const std::string& typed);

// The path of the file under the file cursor, and the folder the folder cursor enters (the
// parent for ".."); empty when the cursor is outside its list.
std::string browserFilePath(const FileBrowserState& browser);
std::string browserFolderTarget(const FileBrowserState& browser);

// Painter of the page: both lists with their cursors, headings and scroll bars.
void drawFileBrowserPage(Editor& ed);

// The file menu's open and merge: the page opens on the program folder's maps; a modified map
// is asked about before another is opened, unless this is the answer "do not save" itself.
void openMapBrowser(Editor& ed);
void openMergeBrowser(Editor& ed);
// The page's typed keys: the first letter typed this frame moves the focused list's cursor.
void fileBrowserKeys(Editor& ed);

// PgUp and PgDn without Shift.
void fileBrowserPaging(Editor& ed, bool up, bool withShift);

// Left and right switch the focused list, up and down move its cursor.
void fileBrowserArrows(Editor& ed, Arrow a);

// Enter.
void fileBrowserConfirm(Editor& ed);

// Tab.
void fileBrowserNextField(Editor& ed);

// The panel, titled for the browser's purpose.
void fileBrowserPanel(Editor& ed, const PanelContext& pc);

// Both lists and their scroll bars; a second press on an entry opens it.
void fileBrowserHitAreas(Editor& ed, const Pointer& p);

// The demo menu's play: the page opens on the demos, a modified map asked about first.
void playDemoCommand(Editor& ed);

}  // namespace korvel
