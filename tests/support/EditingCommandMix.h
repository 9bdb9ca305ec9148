// The editing commands of the map pages, the record editor and the search page as one list, and
// a way to fill every field of those two pages (and the targets they write to) with any value,
// shared by the seeded test of the commands and their fuzz target.
#pragma once

#include <cstdint>
#include <iterator>

#include "commands/AttributeCommands.h"
#include "commands/CommandTable.h"
#include "commands/CommandTargets.h"
#include "commands/FileCommands.h"
#include "commands/PageCommands.h"
#include "commands/PromptCommands.h"
#include "commands/PromptEdit.h"
#include "commands/SelectionCommands.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/PanelWidgets.h"
#include "map/MapEdit.h"
#include "pages/FileBrowser.h"
#include "pages/PanelContextOf.h"
#include "pages/RecordEditor.h"
#include "pages/Search.h"
#include "support/DocumentAccess.h"
#include "support/RowHandler.h"

namespace korvel::test {

using EditingCommand = void (*)(Editor&);

// Each entry takes only the editor, so any index below kEditingCommandCount names a callable
// command. Captureless lambdas convert to EditingCommand. Entries wrapped in whereItsRowWorks hand
// it their command id together with the function to run. Bare functions are called as they are,
// and the T and V rows go through runCommand with the id alone. Adding or reordering entries
// changes which command an index picks.
inline const EditingCommand kEditingCommands[] = {
    // Selection, deletion and insertion.
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::ConvertSelection, convertSelection); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::SelectAll, selectAll); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::InvertSelection, invertSelectionCommand); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::DeselectAll, deselectAllCommand); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::HideSectors, hideSectors); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::UnhideSectors, unhideAllSectors); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::UnhideSprites, unhideAllSprites); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::DeleteSelected, deleteSelected); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::DeleteSectorsCommand, deleteSectorsCommand); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::InsertVertexCommand, insertVertexCommand); },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::CloneSelectionCommand, cloneSelectionCommand);
    },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::InsertSprite, insertSprite); },
    selectConnectedSkyCommand,
    levelSkyCeilingsCommand,
    // Clipboard, undo and the files' message boxes.
    [](Editor& ed) {
        // Copy and cut share copyOrCutCommand and differ only in its flag: false under the
        // CopyCommand row, true under CutCommand.
        whereItsRowWorks(ed, CommandId::CopyCommand, [](Editor& e) { copyOrCutCommand(e, false); });
    },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::CutCommand, [](Editor& e) { copyOrCutCommand(e, true); });
    },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::PasteCommand, pasteCommand); },
    swapClipboardCommand,
    undoCommand,
    quitCommand,
    newMapCommand,
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::RestoreAutosave, restoreAutosave); },
    reloadMapCommand,
    openMapBrowser,
    // Pages and view keys.
    cancelAction,
    [](Editor& ed) { pushPage(ed.app); },
    [](Editor& ed) { popPage(ed.app); },
    openSearchPage,
    // What T and V do is the page's: they run through their rows.
    [](Editor& ed) { runCommand(ed, CommandId::OpenTilePicker); },
    [](Editor& ed) { runCommand(ed, CommandId::OpenDriveList); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::ArrayTool, openSpriteArrayDialog); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::ToggleGrid, toggleGrid); },
    toggleAreaSelectShape,
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::ShowPropertyBox, showPropertyBox); },
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::GotoOtherWallSide, gotoOtherWallSide); },
    [](Editor& ed) { navigate(ed, Arrow::Up); },
    [](Editor& ed) { navigate(ed, Arrow::Down); },
    [](Editor& ed) { navigate(ed, Arrow::Left); },
    [](Editor& ed) { navigate(ed, Arrow::Right); },
    // Value prompts.
    [](Editor& ed) { runCommand(ed, CommandId::PromptSectorLotag); },
    [](Editor& ed) {
        // The four sector prompts share promptSectorField and differ only in the PromptField they
        // pass; the object prompts below do the same with promptObjectField.
        whereItsRowWorks(ed, CommandId::PromptSectorHitag,
                         [](Editor& e) { promptSectorField(e, PromptField::Hitag); });
    },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::PromptSectorPalette,
                         [](Editor& e) { promptSectorField(e, PromptField::Pal); });
    },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::PromptSectorShade,
                         [](Editor& e) { promptSectorField(e, PromptField::Shade); });
    },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::PromptVisibility,
                         [](Editor& e) { promptSectorField(e, PromptField::Visibility); });
    },
    [](Editor& ed) {
        // Lotag, hitag, palette and shade of the object prompts, each under its own row id.
        whereItsRowWorks(ed, CommandId::PromptLotag,
                         [](Editor& e) { promptObjectField(e, PromptField::Lotag); });
    },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::PromptHitag,
                         [](Editor& e) { promptObjectField(e, PromptField::Hitag); });
    },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::PromptPalette,
                         [](Editor& e) { promptObjectField(e, PromptField::Pal); });
    },
    [](Editor& ed) {
        whereItsRowWorks(ed, CommandId::PromptShade,
                         [](Editor& e) { promptObjectField(e, PromptField::Shade); });
    },
    // Attribute clipboard, Enter and Tab.
    confirmOrPasteAttributes,
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::PasteTextureOnly, pasteTextureOnly); },
    nextFieldOrCopyAttributes,
    [](Editor& ed) { whereItsRowWorks(ed, CommandId::CopyTextureOnly, copyTextureOnly); },
    togglePasteSlope,
    // Record editor.
    [](Editor& ed) { openRecordEditor(recordEditorOpeningOf(ed), 0); },
    [](Editor& ed) { openRecordEditor(recordEditorOpeningOf(ed), 1); },
    [](Editor& ed) { loadRecordEditor(recordEditorOpeningOf(ed)); },
    [](Editor& ed) {
        // The record editor's apply takes the editor's parts one by one rather than the whole
        // editor, so this lambda adapts it to EditingCommand.
        applyRecordEditor(ed.pages.recordEditor, ed.prompt, ed.doc, panelContextOf(ed),
                          ed.tileCatalog.tileNames);
    },
    nextRecordEditorField,
    [](Editor& ed) { stepRecordInEditor(ed, -1); },
    [](Editor& ed) { stepRecordInEditor(ed, 1); },
    applyAndClearRecordEditor,
    [](Editor& ed) { recordEditorButton(ed, PushButton::RecordApply); },
    [](Editor& ed) { recordEditorButton(ed, PushButton::RecordOk); },
    [](Editor& ed) { recordEditorButton(ed, PushButton::RecordCancel); },
    [](Editor& ed) { recordEditorButton(ed, PushButton::RecordSector); },
    [](Editor& ed) { recordEditorButton(ed, PushButton::RecordWall); },
    [](Editor& ed) { recordEditorButton(ed, PushButton::RecordSprite); },
    // Search.
    [](Editor& ed) { selectByTemplate(templateSearchOf(ed)); },
    [](Editor& ed) { growSelectionByTemplate(templateSearchOf(ed)); },
    [](Editor& ed) {
        // applyPropertiesToSelection writes through an edit rather than through the editor, so the
        // entry opens one with a snapshot undo, lets it write, then commits it.
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        applyPropertiesToSelection(ed.pages.search, edit);
        edit.commit();
    },
    [](Editor& ed) { combineSelectionByTemplate(templateSearchOf(ed), TemplateSelectOp::Add); },
    [](Editor& ed) { combineSelectionByTemplate(templateSearchOf(ed), TemplateSelectOp::Keep); },
    [](Editor& ed) { combineSelectionByTemplate(templateSearchOf(ed), TemplateSelectOp::Remove); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchCancel); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchSelect); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchAdd); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchKeep); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchRemove); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchSelectAndSet); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchKeepAndSet); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchReset); },
    [](Editor& ed) { searchPageButton(templateSearchOf(ed), PushButton::SearchGrow); },
};
// Taken from the array at compile time, so it follows any entry added or removed.
inline constexpr size_t kEditingCommandCount = std::size(kEditingCommands);

// Every value column of the record editor and the search page, their subjects, ranges and
// chances, the targets and the typed record number: each from next(), a source of 32-bit
// values. A few values are bent towards the edges that matter (whole selection, -1, counts).
template <typename Next>
void scrambleEditingFields(Editor& ed, Next&& next) {
    // Each array is filled element by element in this order, one next() per element. Values and
    // deltas keep the full 32 bits, state and stat bits fall in 0..3, and keep falls in 0..2. For
    // example, a draw of 7 gives state 3, keep 1 and stat bits 3.
    const auto fill = [&](PropertyColumns& c) {
        for (auto& v : c.propertyValues) v = int32_t(next());
        for (auto& v : c.propertyState) v = uint8_t(next() % 4);
        for (auto& v : c.propertyDeltas) v = int32_t(next());
        for (auto& v : c.propertyKeep) v = uint8_t(next() % 3);
        for (auto& v : c.propertyStatBits) v = uint8_t(next() % 4);
    };
    // One next() picks the case, and case 2 draws a second value in 0..count inclusive, so count
    // itself, one past the last index, can come. For example, count 5 and a draw of 13 give 13 % 6
    // = 1. A count of 0 or less gives 0, and case 3 passes the raw value through, negatives
    // included.
    const auto index = [&](int32_t count) -> int32_t {
        switch (next() % 4) {
            case 0:
                return 0xFFFFFF;
            case 1:
                return -1;
            case 2:
                return count > 0 ? int32_t(next() % uint32_t(count + 1)) : 0;
            default:
                return int32_t(next());
        }
    };
    // Fields are drawn from next() in a fixed order, so the same sequence of values gives the same
    // fields, and moving a line changes what a seed produces. fill(re) works because the state
    // binds to PropertyColumns&.
    RecordEditorState& re = ed.pages.recordEditor;
    fill(re);
    // The subject falls in 0..8, and the typed record number is bounded by the wall count whatever
    // subject is drawn.
    re.recordEditorSubject = uint8_t(next() % 9);
    re.recordNumberInput = index(mapOf(ed.doc).wallCount);
    re.statPanelShowsFloor = uint8_t(next() % 3);
    SearchState& s = ed.pages.search;
    fill(s);
    // Range mode and object kind come from 0..2 and 0..4. Both ends of the index range use the
    // wall count and are drawn independently, so the minimum can exceed the maximum.
    s.searchIndexRange = uint8_t(next() % 3);
    s.searchIndexMin = index(mapOf(ed.doc).wallCount);
    s.searchIndexMax = index(mapOf(ed.doc).wallCount);
    s.searchFraction = int32_t(next());
    s.searchFromProperties = uint8_t(next() % 3);
    s.searchObjectKind = uint8_t(next() % 5);
    ValuePromptState& p = ed.prompt;
    // Each target is bounded by its own kind's count, read from the map as it stands now.
    p.targetSector = index(mapOf(ed.doc).sectorCount);
    p.targetWall = index(mapOf(ed.doc).wallCount);
    p.targetSprite = index(mapOf(ed.doc).spriteCount);
    // next() % 180 gives 0..179, so the focused field runs from -1 to 178.
    ed.app.focusedField = int32_t(next() % 180) - 1;
}

}  // namespace korvel::test
