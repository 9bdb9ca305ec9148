/*
 * Answers the tests that the menus and toolbar read, each a function over a ChromeFacts view of
 * the editor that changes nothing. Selection tests read the map's selected counts, and page tests
 * read the current page. The Edit menu tests switch between the map's selection and clipboard on
 * the plan and side views and the script's text in the script editor.
 */
#include "commands/EnablingRules.h"

#include "base/FileSystem.h"
#include "commands/Demo.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"

namespace korvel {

namespace {

const MapStore& mapOf(const ChromeFacts& f) {
    return f.doc.map();
}

bool scriptEditorShown(const ChromeFacts& f) {
    return f.app.currentPage == Page::ScriptEditor;
}

bool scriptTextSelected(const ChromeFacts& f) {
    const ScriptState& s = f.pages.scriptEditor;
    // Text is selected when the caret and the anchor differ; equal positions mean only a caret.
    return s.scriptCursor != s.scriptAnchor;
}

bool systemClipboardHoldsText(const ChromeFacts& f) {
    // Without a platform there is no system clipboard to read, so pasting text is not offered.
    return f.app.platform != nullptr && f.app.platform->clipboardHasText();
}

}  // namespace

ChromeFacts chromeFactsOf(const Editor& ed) {
    return {ed.app, ed.tool, ed.view, ed.pages, ed.doc, ed.settings, ed.help, ed.demo};
}

bool spritesSelected(const ChromeFacts& f) {
    return mapOf(f).selectedSpriteCount != 0;
}
bool verticesSelected(const ChromeFacts& f) {
    return mapOf(f).selectedVertexCount != 0;
}
bool wallsSelected(const ChromeFacts& f) {
    return mapOf(f).selectedWallCount != 0;
}
bool oneWallSelected(const ChromeFacts& f) {
    return mapOf(f).selectedWallCount == 1;
}
bool sectorsSelected(const ChromeFacts& f) {
    return mapOf(f).selectedSectorCount != 0;
}
bool oneSectorSelected(const ChromeFacts& f) {
    return mapOf(f).selectedSectorCount == 1;
}
bool severalSectorsSelected(const ChromeFacts& f) {
    return mapOf(f).selectedSectorCount > 1;
}
bool loopsSelected(const ChromeFacts& f) {
    return mapOf(f).selectedLoopCount != 0;
}
bool spritesOrSectorsSelected(const ChromeFacts& f) {
    return spritesSelected(f) || sectorsSelected(f);
}
bool spritesSectorsOrVerticesSelected(const ChromeFacts& f) {
    return spritesOrSectorsSelected(f) || verticesSelected(f);
}

bool mapModified(const ChromeFacts& f) {
    return mapOf(f).mapModified != MapModifiedState::Unmodified;
}
bool mapHasFile(const ChromeFacts& f) {
    return !f.doc.file.mapPath.empty();
}
bool recentFileListed(const ChromeFacts& f, size_t slot) {
    const auto& recent = f.doc.file.recentFiles;
    // A slot past the list's end and a slot holding an empty path both count as unlisted, so a
    // short list greys the later recent-file items.
    return slot < recent.size() && !recent[slot].empty();
}
bool undoAvailable(const ChromeFacts& f) {
    // On the script editor the map's undo state is not read, even when the map has changes to
    // undo.
    return scriptEditorShown(f) ? f.pages.scriptEditor.scriptUndoAvailable != 0
                                : mapOf(f).undoState != UndoState::Nothing;
}
bool mapClipboardHoldsSomething(const ChromeFacts& f) {
    const MapClipboard& clip = f.doc.clipboard;
    return clip.clipSectorCount != 0 || clip.clipSpriteCount != 0;
}

bool planViewShown(const ChromeFacts& f) {
    return f.app.currentPage == Page::PlanView;
}
bool planOrSideViewShown(const ChromeFacts& f) {
    return planViewShown(f) || f.app.currentPage == Page::SideView;
}
bool outsideScriptEditor(const ChromeFacts& f) {
    return !scriptEditorShown(f);
}

bool selectionToCopy(const ChromeFacts& f) {
    // Off the plan and side views this falls to the script editor's text selection; on any other
    // page nothing is copied.
    if (planOrSideViewShown(f)) return spritesOrSectorsSelected(f);
    return scriptEditorShown(f) && scriptTextSelected(f);
}
bool clipboardToPaste(const ChromeFacts& f) {
    if (planOrSideViewShown(f)) return mapClipboardHoldsSomething(f);
    return scriptEditorShown(f) && systemClipboardHoldsText(f);
}
bool selectAllOffered(const ChromeFacts& f) {
    return planOrSideViewShown(f) || scriptEditorShown(f);
}

bool dragKindsOffered(const ChromeFacts& f) {
    return f.tool.selectionMode != SelectionMode::BooleanTarget;
}
bool oneRecordEdited(const ChromeFacts& f) {
    return f.pages.recordEditor.recordEditorSubject <= 2;
}
bool earlierDocumentPage(const ChromeFacts& f) {
    return f.help.documentPage != 0;
}
bool scriptFileExists(const ChromeFacts& f) {
    // With no platform there is no file system to ask, so the script counts as absent; otherwise
    // the name with .kvs added is looked up in the data folder without regard to case.
    if (f.app.platform == nullptr) return false;
    Platform& platform = *f.app.platform;
    FileSystem& fs = platform.fileSystem();
    return fs.fileExists(
        findNoCase(fs, dataFolder(platform), f.pages.scriptEditor.scriptName + ".kvs"));
}
bool demoMayStartNow(const ChromeFacts& f) {
    return demoMayStart(f.demo);
}
bool recordingUnderWay(const ChromeFacts& f) {
    return recordingRuns(f.demo);
}
bool always(const ChromeFacts&) {
    return true;
}

}  // namespace korvel
