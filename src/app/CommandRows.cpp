// The rows of the command table. A row names its handler wherever the handler lives, in the
// commands or with a page, so the list sits above them all.
#include "commands/CommandTable.h"

#include <algorithm>
#include <array>

#include "commands/AttributeCommands.h"
#include "commands/Demo.h"
#include "commands/DisplayToggles.h"
#include "commands/EnablingRules.h"
#include "commands/FileCommands.h"
#include "commands/FlagCommands.h"
#include "commands/HeightCommands.h"
#include "commands/KeyBindings.h"
#include "commands/LinkedSprites.h"
#include "commands/MapFileCommands.h"
#include "commands/PageCommands.h"
#include "commands/PrimaryAction.h"
#include "commands/PromptCommands.h"
#include "commands/PromptEdit.h"
#include "commands/SelectionCommands.h"
#include "commands/SideViewCommands.h"
#include "commands/SlopeAngleCommands.h"
#include "commands/TextureCommands.h"
#include "commands/ToolCommands.h"
#include "commands/ToolbarCommands.h"
#include "commands/TransformCommands.h"
#include "commands/ValueGridCommands.h"
#include "commands/ValuePrompt.h"
#include "commands/View3DKeys.h"
#include "editing/DragCommit.h"
#include "editing/tools/LinearCutTool.h"
#include "editor/Editor.h"
#include "editor/MessageBoxState.h"
#include "geometry/SectorBooleans.h"
#include "map/MapRecords.h"
#include "pages/FileBrowser.h"
#include "pages/HelpViewer.h"
#include "pages/ImageExport.h"
#include "pages/MessageBox.h"
#include "pages/RecordEditor.h"
#include "pages/ScriptEditor.h"
#include "platform/VirtualKeys.h"
#include "script/ScriptCommands.h"
#include "ui/InputState.h"

namespace korvel {

namespace {

// Short aliases so that chords read as {key, ctrl, alt, shift}. Up needs the modifier released and
// Down needs it held, so KeyChord{'V', kUp, kDown, kDown} is V with Alt and Shift held and Ctrl
// released.
constexpr ModifierNeed kUp = ModifierNeed::Up, kDown = ModifierNeed::Down;
// Either leaves the modifier untested, which lets one chord cover both its held and released
// states.
constexpr ModifierNeed kEither = ModifierNeed::Either;

// Without Ctrl and Alt, with or without Shift.
constexpr KeyChord anyShiftKey(uint8_t key) {
    // Used by the toggles for B, M and 2, where Shift changes what the handler does rather than
    // which row answers.
    return {key, kUp, kUp, kEither};
}
// Ctrl without Alt, with or without Shift.
constexpr KeyChord ctrlAnyShiftKey(uint8_t key) {
    // Serves Ctrl+Space for RunToolAction next to plain Shift+Space, and Ctrl+H for ToggleHitscan.
    return {key, kDown, kUp, kEither};
}
// A chord of the live 3D view's edit keys.
constexpr KeyChord live3d(uint8_t key, ModifierNeed ctrl, ModifierNeed alt, ModifierNeed shift) {
    // The argument order matches the brace form of KeyChord. The function only keeps the live 3D
    // rows aligned, with each modifier spelt out even when it is kEither.
    return KeyChord{key, ctrl, alt, shift};
}
// Whatever the modifiers.
constexpr KeyChord anyModifiers(uint8_t key) {
    // Paired with wentDown for the extra mouse buttons, so a button press opens the side view or
    // the record editor whatever keys are held.
    return {key, kEither, kEither, kEither};
}

// A row whose chord clicks its toolbar button where the toolbar shows it (see KeyAction).
constexpr CommandRow clickedBy(KeyChord chord, CommandRow r) {
    // Replaces every chord the row already had with the single given one and marks it
    // KeyAction::Button. The key then goes through the toolbar button rather than straight to the
    // handler. Several rows share one chord this way: Ctrl+Alt+V sits on three rows, and
    // Ctrl+Alt+C, M, H, F, U, W and L on two each.
    r.chords = {chord};
    r.keyAction = KeyAction::Button;
    return r;
}
// A row whose chord clicks its button wherever it is enabled, whatever the toolbar shows.
constexpr CommandRow clickedAnywhereBy(KeyChord chord, CommandRow r) {
    // Same replacement of chords as clickedBy, but with KeyAction::ButtonAnywhere. It is used for
    // the script editor (Ctrl+W outside the live view), the image export page and the
    // auto-start-move toggle.
    r.chords = {chord};
    r.keyAction = KeyAction::ButtonAnywhere;
    return r;
}
// A menu row whose item shows no shortcut beside its caption.
constexpr CommandRow unlabelled(CommandRow r) {
    // Only the menu label changes; the row's chords still work. The Ctrl+Shift+1 to 0 and
    // Backspace display toggles are wrapped this way, while Ctrl+Shift+` for showing sprites is
    // not, so only that one shows its key beside the menu caption.
    r.menuLabel = MenuLabel::None;
    return r;
}
// A key row that runs a handler.
constexpr CommandRow keyRow(CommandId id, void (*handler)(Editor&), KeyChord a, KeyChord b = {},
                            KeyChord c = {}) {
    // Builds a row with only an id, up to three chords and a handler; caption, menu code, UI
    // action, script word and enabling test keep their defaults. The wrappers below fill those in,
    // each returning a changed copy so the whole row stays a constant expression.
    CommandRow r;
    r.id = id;
    // Unused slots take default-constructed chords. Rows with two chords pair a main key with its
    // keypad twin, as with Ctrl+minus and Ctrl+keypad minus for DecreaseToolParam.
    r.chords = {a, b, c};
    r.handler = handler;
    return r;
}

// Rows that work on some map views alone (the page table's `mapView` column says which view a
// page shows); a page with a use of its own for the command admits it too.
constexpr CommandRow where(RowContext context, CommandRow r) {
    // Overwrites any context the row already held, so the view wrappers must not be combined with
    // a row that sets its own context, such as a live3dRow.
    r.context = context;
    return r;
}
constexpr CommandRow inPlanView(CommandRow r) {
    // Rows limited this way include K for the wall segment tool, W for the linked sprite jump, U
    // for subtracting and J for joining sectors.
    return where(onViews(kPlanView), r);
}
constexpr CommandRow inMapViews(CommandRow r) {
    // This is the most common limit, covering the selection, prompt, sprite turn and slope keys
    // that need a map view under them.
    return where(onViews(kMapViews), r);
}
constexpr CommandRow inMapViewsAnd3D(CommandRow r) {
    // Only the Backspace row (drop point or toggle ceiling view) uses this wider set, which
    // includes the 3D page's live view as well.
    return where(onViews(kMapViewsAnd3D), r);
}
// The map views and the 3D page's shaded plans, not its live view.
constexpr CommandRow inMapViewsAnd3DPlans(CommandRow r) {
    // Admits the 3D page's shaded plans but sets liveView to Never. L (snap to grid) and S (insert
    // sprite) use it, so that in the live view those letters fall through to the live 3D rows
    // instead.
    return where({.views = kMapViewsAnd3D, .liveView = LiveView::Never}, r);
}
constexpr CommandRow inSideView(CommandRow r) {
    // Only the semicolon row, going to the other side of a wall, is limited to the side view.
    return where(onViews(kSideView), r);
}

// A row of the live 3D view's edit keys.
constexpr CommandRow live3dRow(CommandId id, void (*handler)(Editor&), KeyChord a,
                               KeyChord b = {}) {
    // Limited to the View3D page while its live view runs, with at most two chords. Live3dShadeUp
    // uses both slots for minus and keypad minus.
    CommandRow r = keyRow(id, handler, a, b);
    // Set directly, not through where, since this context names a page rather than the map views.
    r.context = {.pages = PageSet::only({Page::View3D}), .liveView = LiveView::Only};
    return r;
}

// A key row that a toolbar item reaches too (on its release).
constexpr CommandRow withUi(CommandRow r, UiAction action, UiAction alias = UiAction::None) {
    // The alias lets a second toolbar item reach the same row. Clone selection answers both
    // CloneSelection and CloneSelectionAgain, and the view bookmarks row sets SquareWallTexture as
    // its alias directly in its initialiser.
    r.uiAction = action;
    r.uiActionAlias = alias;
    return r;
}
// A row of a toolbar or UI item alone.
constexpr CommandRow uiRow(CommandId id, UiAction action, UiTrigger trigger,
                           void (*handler)(Editor&)) {
    // Rows built here have no chords, caption or menu code and are reached only through their UI
    // action. The trigger is spelt out for each: page, mode and display toggles fire on Press,
    // while tools and one-off actions fire on Release.
    CommandRow r;
    r.id = id;
    r.uiAction = action;
    r.uiTrigger = trigger;
    r.handler = handler;
    return r;
}

// A row that a script word runs too; with a script body, the script runs that instead of the
// handler.
constexpr CommandRow withWord(CommandRow r, std::string_view word,
                              void (*scriptBody)(Editor&, MapEdit&) = nullptr) {
    // The table passes string literals, which live for the whole program, so the stored
    // string_view never dangles. Without a body, the script word runs the handler:
    // "extractselloops" has none, while "resetspriteoffsets" has resetSpriteOffsetsInScript.
    r.scriptWord = word;
    r.scriptBody = scriptBody;
    return r;
}

// A row whose menu item and toolbar buttons are offered only while the test holds.
constexpr CommandRow offeredWhen(ChromeTest test, CommandRow r) {
    // Replaces any earlier enabling test. Combined with clickedBy, a shared chord reaches the
    // button whose test holds: Ctrl+Alt+C offers the triangle-loops tool with sectors selected and
    // the sprite offset compensation with sprites selected.
    r.enabledWhen = test;
    return r;
}

// One row a command, with every route to it: its caption, chords and where they work, menu code,
// toolbar action, script word, enabling rule and handler. The keys try the rows in this order.
constexpr CommandRow kRows[] = {
    {.id = CommandId::OpenMap,
     .caption = 788,
     .chords = {ctrlKey('O')},
     .context = {.pages = PageSet::allBut({Page::FileBrowser})},
     .menuCode = 769,
     .uiAction = UiAction::OpenMap,
     .handler = openMapBrowser},
    {.id = CommandId::SaveMap,
     .caption = 789,
     .chords = {ctrlKey('S').exceptInLiveView()},
     .menuCode = 770,
     .uiAction = UiAction::SaveMap,
     .enabledWhen = mapModified,
     .handler = saveMapFromKey},
    {.id = CommandId::SaveMapAs,
     .caption = 790,
     .chords = {ctrlShiftKey('S').exceptInLiveView()},
     .menuCode = 771,
     .uiAction = UiAction::SaveMapAs,
     .handler = saveMapAsCommand},
    {.id = CommandId::RestoreAutosave,
     .caption = 793,
     .chords = {ctrlKey('R')},
     .context = onViews(kMapViews),
     .menuCode = 774,
     .handler = restoreAutosave},
    {.id = CommandId::OpenRecent0,
     .caption = 851,
     .menuCode = 775,
     .enabledWhen = recentFileListedIn<0>,
     .handler = [](Editor& ed) { openRecent(ed, 0); }},
    {.id = CommandId::OpenRecent1,
     .caption = 852,
     .menuCode = 776,
     .enabledWhen = recentFileListedIn<1>,
     .handler = [](Editor& ed) { openRecent(ed, 1); }},
    {.id = CommandId::OpenRecent2,
     .caption = 853,
     .menuCode = 777,
     .enabledWhen = recentFileListedIn<2>,
     .handler = [](Editor& ed) { openRecent(ed, 2); }},
    {.id = CommandId::OpenRecent3,
     .caption = 854,
     .menuCode = 778,
     .enabledWhen = recentFileListedIn<3>,
     .handler = [](Editor& ed) { openRecent(ed, 3); }},
    {.id = CommandId::OpenRecent4,
     .caption = 855,
     .menuCode = 779,
     .enabledWhen = recentFileListedIn<4>,
     .handler = [](Editor& ed) { openRecent(ed, 4); }},
    {.id = CommandId::OpenRecent5,
     .caption = 856,
     .menuCode = 780,
     .enabledWhen = recentFileListedIn<5>,
     .handler = [](Editor& ed) { openRecent(ed, 5); }},
    {.id = CommandId::OpenRecent6,
     .caption = 857,
     .menuCode = 781,
     .enabledWhen = recentFileListedIn<6>,
     .handler = [](Editor& ed) { openRecent(ed, 6); }},
    {.id = CommandId::OpenRecent7,
     .caption = 858,
     .menuCode = 782,
     .enabledWhen = recentFileListedIn<7>,
     .handler = [](Editor& ed) { openRecent(ed, 7); }},
    {.id = CommandId::OpenRecent8,
     .caption = 859,
     .menuCode = 783,
     .enabledWhen = recentFileListedIn<8>,
     .handler = [](Editor& ed) { openRecent(ed, 8); }},
    {.id = CommandId::OpenRecent9,
     .caption = 860,
     .menuCode = 784,
     .enabledWhen = recentFileListedIn<9>,
     .handler = [](Editor& ed) { openRecent(ed, 9); }},
    {.id = CommandId::OpenRecent10,
     .caption = 861,
     .menuCode = 785,
     .enabledWhen = recentFileListedIn<10>,
     .handler = [](Editor& ed) { openRecent(ed, 10); }},
    {.id = CommandId::OpenRecent11,
     .caption = 862,
     .menuCode = 786,
     .enabledWhen = recentFileListedIn<11>,
     .handler = [](Editor& ed) { openRecent(ed, 11); }},
    {.id = CommandId::OpenRecent12,
     .caption = 863,
     .menuCode = 787,
     .enabledWhen = recentFileListedIn<12>,
     .handler = [](Editor& ed) { openRecent(ed, 12); }},
    {.id = CommandId::OpenRecent13,
     .caption = 864,
     .menuCode = 788,
     .enabledWhen = recentFileListedIn<13>,
     .handler = [](Editor& ed) { openRecent(ed, 13); }},
    {.id = CommandId::OpenRecent14,
     .caption = 865,
     .menuCode = 789,
     .enabledWhen = recentFileListedIn<14>,
     .handler = [](Editor& ed) { openRecent(ed, 14); }},
    {.id = CommandId::Quit,
     .caption = 794,
     .chords = {altKey('Q')},
     .menuCode = 790,
     .handler = quitCommand},
    inMapViews(CommandRow{.id = CommandId::Cut,
                          .caption = 796,
                          .shortcutOf = CommandId::CutCommand,
                          .menuCode = 792,
                          .enabledWhen = selectionToCopy,
                          .handler = [](Editor& ed) { copyOrCutCommand(ed, true); }}),
    inMapViews(CommandRow{.id = CommandId::Copy,
                          .caption = 797,
                          .shortcutOf = CommandId::CopyCommand,
                          .menuCode = 793,
                          .enabledWhen = selectionToCopy,
                          .handler = [](Editor& ed) { copyOrCutCommand(ed, false); }}),
    inMapViews(CommandRow{.id = CommandId::Paste,
                          .caption = 798,
                          .shortcutOf = CommandId::PasteCommand,
                          .menuCode = 794,
                          .enabledWhen = clipboardToPaste,
                          .handler = pasteCommand}),
    inMapViews(CommandRow{.id = CommandId::Delete,
                          .caption = 799,
                          .shortcutOf = CommandId::DeleteSectorsCommand,
                          .menuCode = 795,
                          .enabledWhen = selectionToCopy,
                          .handler = deleteSectorsCommand}),
    inMapViews(CommandRow{.id = CommandId::SelectAll,
                          .caption = 800,
                          .chords = {ctrlKey('A')},
                          .menuCode = 796,
                          .enabledWhen = selectAllOffered,
                          .handler = selectAll}),
    {.id = CommandId::DragFree,
     .caption = 803,
     .shortcutOf = CommandId::DragOrBooleanMode0,
     .menuCode = 799,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragFree,
     .uiTrigger = UiTrigger::Press,
     .handler = [](Editor& ed) { chooseDragKind(ed, DragKind::Free); }},
    {.id = CommandId::DragMove,
     .caption = 804,
     .shortcutOf = CommandId::DragOrBooleanMode1,
     .menuCode = 800,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragMove,
     .uiTrigger = UiTrigger::Press,
     .handler = [](Editor& ed) { chooseDragKind(ed, DragKind::Move); }},
    {.id = CommandId::DragRotate,
     .caption = 805,
     .shortcutOf = CommandId::DragOrBooleanMode2,
     .menuCode = 801,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragRotate,
     .uiTrigger = UiTrigger::Press,
     .handler = [](Editor& ed) { chooseDragKind(ed, DragKind::Rotate); }},
    {.id = CommandId::DragScale,
     .caption = 806,
     .shortcutOf = CommandId::DragOrBooleanMode3,
     .menuCode = 802,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragScale,
     .uiTrigger = UiTrigger::Press,
     .handler = [](Editor& ed) { chooseDragKind(ed, DragKind::Scale); }},
    {.id = CommandId::EditRecords, .caption = 808, .menuCode = 804, .handler = editRecordsFromMenu},
    {.id = CommandId::SetGridSize, .caption = 809, .menuCode = 805, .handler = promptGridSize},
    {.id = CommandId::ToggleSnapToGrid,
     .caption = 810,
     .shortcutOf = CommandId::ToggleSnapToGridKey,
     .menuCode = 806,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = [](Editor& ed) { toggleSnapToGrid(ed); }},
    {.id = CommandId::ToggleSpritesFilled,
     .caption = 818,
     .menuCode = 814,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = [](Editor& ed) { menuToggle(ed, &Settings::spritesFull); }},
    {.id = CommandId::ToggleSectorsFilled,
     .caption = 823,
     .menuCode = 819,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = menuToggleSectorsFilled},
    inMapViews(CommandRow{.id = CommandId::ToggleGrid,
                          .caption = 824,
                          .chords = {ctrlKey('G')},
                          .menuCode = 820,
                          .menuAfter = MenuAfter::StaysOpen,
                          .handler = toggleGrid}),
    {.id = CommandId::ToggleCeilingView,
     .caption = 826,
     .shortcutOf = CommandId::DropPointOrToggleCeilView,
     .menuCode = 822,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = menuToggleCeilingView},
    {.id = CommandId::MirrorX,
     .caption = 827,
     .menuCode = 823,
     .enabledWhen = onPlanView<spritesSectorsOrVerticesSelected>,
     .handler = [](Editor& ed) { flipSelection(ed.doc, 0); }},
    {.id = CommandId::MirrorY,
     .caption = 828,
     .menuCode = 824,
     .enabledWhen = onPlanView<spritesSectorsOrVerticesSelected>,
     .handler = [](Editor& ed) { flipSelection(ed.doc, 1); }},
    {.id = CommandId::FlipSectorsUpsideDown,
     .caption = 829,
     .menuCode = 825,
     .scriptWord = "mirrorselbyz",
     .enabledWhen = onPlanView<spritesOrSectorsSelected>,
     .handler = mirrorSelectionByZ,
     .scriptBody = mirrorSelByZInScript},
    {.id = CommandId::LinearCut,
     .caption = 831,
     .menuCode = 827,
     .enabledWhen = planViewShown,
     .handler = startLinearCutTool},
    {.id = CommandId::JoinSectorsTool,
     .caption = 833,
     .shortcutOf = CommandId::PickSectorsToJoin,
     .menuCode = 829,
     .enabledWhen = planViewShown,
     .handler = [](Editor& ed) { startTool(ed, Tool::JoinSectors, 317); }},
    {.id = CommandId::IntersectSectorsTool,
     .caption = 835,
     .shortcutOf = CommandId::PickSectorsToIntersect,
     .menuCode = 830,
     .enabledWhen = planViewShown,
     .handler = [](Editor& ed) { startTool(ed, Tool::IntersectSectors, 318); }},
    {.id = CommandId::SubtractSectorsTool,
     .caption = 834,
     .shortcutOf = CommandId::PickSectorsToSubtract,
     .menuCode = 831,
     .enabledWhen = planViewShown,
     .handler = [](Editor& ed) { startTool(ed, Tool::SubtractSectors, 319); }},
    {.id = CommandId::TransformBySegmentsTool,
     .caption = 836,
     .menuCode = 832,
     .enabledWhen = onPlanView<spritesSectorsOrVerticesSelected>,
     .handler = [](Editor& ed) { startTransformToolFromMenu(ed, Tool::TransformBySegments, 299); }},
    {.id = CommandId::QuadWarp1Tool,
     .caption = 837,
     .menuCode = 833,
     .enabledWhen = onPlanView<spritesSectorsOrVerticesSelected>,
     .handler = [](Editor& ed) { startTransformToolFromMenu(ed, Tool::QuadWarp1, 300); }},
    {.id = CommandId::QuadWarp2Tool,
     .caption = 838,
     .menuCode = 834,
     .enabledWhen = onPlanView<spritesSectorsOrVerticesSelected>,
     .handler = [](Editor& ed) { startTransformToolFromMenu(ed, Tool::QuadWarp2, 301); }},
    {.id = CommandId::RepairWallLinks,
     .caption = 844,
     .menuCode = 840,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = [](Editor& ed) { runLater(ed, DeferredAction::RepairWallLinks); }},
    {.id = CommandId::DeleteZeroLengthWalls,
     .caption = 845,
     .menuCode = 841,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = [](Editor& ed) { runLater(ed, DeferredAction::DeleteZeroLengthWalls); }},
    {.id = CommandId::RefindSpriteSectors,
     .caption = 846,
     .menuCode = 842,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = [](Editor& ed) { runLater(ed, DeferredAction::RefindSpriteSectors); }},
    {.id = CommandId::FindStartSector,
     .caption = 847,
     .menuCode = 843,
     .scriptWord = "updatestartpossectnum",
     .handler = findStartSector,
     .scriptBody = findStartSectorInScript},
    {.id = CommandId::About,
     .caption = 850,
     .menuCode = 846,
     .handler = [](Editor& ed) { openCommandPage(ed, Page::About); }},
    {.id = CommandId::AreaRectangle,
     .caption = 1281,
     .shortcutOf = CommandId::ToggleAreaSelectShape,
     .menuCode = 849,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = [](Editor& ed) { chooseAreaShapeFromMenu(ed, 0, 1186); }},
    {.id = CommandId::AreaCircle,
     .caption = 1282,
     .shortcutOf = CommandId::ToggleAreaSelectShape,
     .menuCode = 850,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = [](Editor& ed) { chooseAreaShapeFromMenu(ed, 1, 1187); }},
    {.id = CommandId::StartRecording,
     .caption = 1291,
     .menuCode = 858,
     .enabledWhen = demoMayStartNow,
     .handler = startRecordingCommand},
    {.id = CommandId::CancelRecording,
     .caption = 1292,
     .menuCode = 859,
     .enabledWhen = recordingUnderWay,
     .handler = cancelRecordingCommand},
    {.id = CommandId::PlayDemo,
     .caption = 1294,
     .menuCode = 861,
     .enabledWhen = demoMayStartNow,
     .handler = playDemoCommand},
    {.id = CommandId::Calculator,
     .caption = 1311,
     .menuCode = 862,
     .handler = calculatorMenuCommand},
    {.id = CommandId::View3DLive,
     .caption = 1314,
     .shortcutOf = CommandId::Enter3DView,
     .menuCode = 863,
     .handler = view3DLiveFromStart},
    inMapViews(CommandRow{.id = CommandId::HideSectors,
                          .caption = 1332,
                          .chords = {ctrlKey('I')},
                          .menuCode = 867,
                          .enabledWhen = onPlanOrSideView<sectorsSelected>,
                          .handler = hideSectors}),

    {.id = CommandId::QuitByWindow, .caption = 794, .handler = requestQuitFromWindow},

    // The keyboard's commands, menu commands with keys of their own among them. Where two chords
    // could meet in one frame, the row tried first takes the presses: the comma-and-period chord
    // comes before either key alone.
    // Ctrl alone.
    inMapViews(
        keyRow(CommandId::PromptStatnumOrToggleExpand, promptStatnumOrToggleExpand, ctrlKey('E'))),
    inMapViews(keyRow(CommandId::ToggleParallax, toggleParallax, ctrlKey('P'))),
    {.id = CommandId::Find,
     .caption = 807,
     .chords = {ctrlKey('F')},
     .menuCode = 803,
     .uiAction = UiAction::Find,
     .enabledWhen = outsideScriptEditor,
     .handler = openSearchPage},
    {.id = CommandId::MergeMap,
     .caption = 792,
     .chords = {ctrlKey('M')},
     .menuCode = 773,
     .uiAction = UiAction::MergeMap,
     .handler = openMergeBrowser},
    {.id = CommandId::NewMap,
     .caption = 787,
     .chords = {ctrlKey('N')},
     .menuCode = 768,
     .uiAction = UiAction::NewMap,
     .handler = newMapCommand},
    {.id = CommandId::Undo,
     .caption = 795,
     .chords = {ctrlKey('Z')},
     .menuCode = 791,
     .uiAction = UiAction::Undo,
     .enabledWhen = undoAvailable,
     .handler = undoCommand},
    inMapViews(CommandRow{.id = CommandId::DeselectAll,
                          .caption = 801,
                          .chords = {ctrlKey('D')},
                          .menuCode = 797,
                          .enabledWhen = planOrSideViewShown,
                          .handler = deselectAllCommand}),
    offeredWhen(spritesOrSectorsSelected,
                withUi(inMapViews(keyRow(
                           CommandId::CutCommand, [](Editor& ed) { copyOrCutCommand(ed, true); },
                           ctrlKey('X'))),
                       UiAction::Cut)),
    offeredWhen(spritesOrSectorsSelected,
                withUi(inMapViews(keyRow(
                           CommandId::CopyCommand, [](Editor& ed) { copyOrCutCommand(ed, false); },
                           ctrlKey('C'))),
                       UiAction::Copy)),
    inMapViews(keyRow(CommandId::PasteCommand, pasteCommand, ctrlKey('V'))),
    inMapViews(CommandRow{.id = CommandId::InvertSelection,
                          .caption = 802,
                          .chords = {ctrlKey('Y')},
                          .menuCode = 798,
                          .enabledWhen = planOrSideViewShown,
                          .handler = invertSelectionCommand}),
    keyRow(CommandId::PasteAttributesAroundLoop, pasteAttributesAroundLoop, ctrlKey(vk::Enter)),
    keyRow(
        CommandId::RaiseBy8192, [](Editor& ed) { heightKey(ed, true, HeightForm::Ctrl); },
        ctrlKey(vk::PageUp)),
    keyRow(
        CommandId::LowerBy8192, [](Editor& ed) { heightKey(ed, false, HeightForm::Ctrl); },
        ctrlKey(vk::PageDown)),
    withUi(inMapViews(keyRow(CommandId::CloneSelectionCommand, cloneSelectionCommand,
                             ctrlKey(vk::Insert))),
           UiAction::CloneSelection, UiAction::CloneSelectionAgain),
    inMapViews(keyRow(CommandId::DeleteSectorsCommand, deleteSectorsCommand, ctrlKey(vk::Delete))),
    keyRow(CommandId::NudgeSelectionLeft, nudgeSelectionLeft, ctrlKey(vk::Left)),
    keyRow(CommandId::NudgeSelectionRight, nudgeSelectionRight, ctrlKey(vk::Right)),
    keyRow(CommandId::NudgeSelectionUp, nudgeSelectionUp, ctrlKey(vk::Up)),
    keyRow(CommandId::NudgeSelectionDown, nudgeSelectionDown, ctrlKey(vk::Down)),
    inMapViews(keyRow(CommandId::CopyTextureOnly, copyTextureOnly, ctrlKey(vk::Tab))),
    keyRow(
        CommandId::IncreaseWallYPan, [](Editor& ed) { wallPanKey(ed, false, true); },
        ctrlKey(vk::Pad2)),
    keyRow(
        CommandId::DecreaseWallYPan, [](Editor& ed) { wallPanKey(ed, false, false); },
        ctrlKey(vk::Pad8)),
    keyRow(
        CommandId::DecreaseWallXPan, [](Editor& ed) { wallPanKey(ed, true, false); },
        ctrlKey(vk::Pad4)),
    keyRow(
        CommandId::IncreaseWallXPan, [](Editor& ed) { wallPanKey(ed, true, true); },
        ctrlKey(vk::Pad6)),
    // Ctrl with minus or plus, and N, are keys of the current tool alone (listed in its tool
    // row), which the chain asks before these rows: the rows do nothing themselves.
    keyRow(CommandId::DecreaseToolParam, noOpCommand, ctrlKey(vk::Minus), ctrlKey(vk::PadMinus)),
    keyRow(CommandId::IncreaseToolParam, noOpCommand, ctrlKey(vk::Equals), ctrlKey(vk::PadPlus)),
    withUi(keyRow(CommandId::AlignWallTextureCommand, alignWallTextureCommand, ctrlKey(vk::Period)),
           UiAction::AlignWallTexture),
    clickedBy(ctrlKey(vk::F6),
              CommandRow{.id = CommandId::AreaAnyPart,
                         .caption = 1279,
                         .menuCode = 847,
                         .menuAfter = MenuAfter::StaysOpen,
                         .uiAction = UiAction::AreaAnyPart,
                         .uiTrigger = UiTrigger::Press,
                         .handler = [](Editor& ed) { chooseRegionSelectMode(ed, 0); }}),
    clickedBy(ctrlKey(vk::F7),
              CommandRow{.id = CommandId::AreaWhollyInside,
                         .caption = 1280,
                         .menuCode = 848,
                         .menuAfter = MenuAfter::StaysOpen,
                         .uiAction = UiAction::AreaWhollyInside,
                         .uiTrigger = UiTrigger::Press,
                         .handler = [](Editor& ed) { chooseRegionSelectMode(ed, 1); }}),
    clickedBy(ctrlKey(vk::F9), CommandRow{.id = CommandId::ToggleAutoWallRepeat,
                                          .caption = 1283,
                                          .menuCode = 851,
                                          .menuAfter = MenuAfter::StaysOpen,
                                          .uiAction = UiAction::ToggleAutoWallRepeat,
                                          .uiTrigger = UiTrigger::Press,
                                          .handler = toggleAutoWallRepeat}),
    clickedAnywhereBy(
        ctrlKey('W').exceptInLiveView(),
        CommandRow{.id = CommandId::ScriptEditor,
                   .caption = 1289,
                   .menuCode = 857,
                   .uiAction = UiAction::ScriptEditor,
                   .handler = [](Editor& ed) { openCommandPage(ed, Page::ScriptEditor); }}),
    // Ctrl alone, on the frame the key goes down.
    keyRow(
        CommandId::BooleanTargetMode,
        [](Editor& ed) { selectionModeKey(ed, SelectionMode::BooleanTarget); },
        wentDown(ctrlKey(vk::F8))),
    keyRow(
        CommandId::DragOrBooleanMode0, [](Editor& ed) { dragOrBooleanModeKey(ed, 0); },
        wentDown(ctrlKey(vk::F1))),
    keyRow(
        CommandId::DragOrBooleanMode1, [](Editor& ed) { dragOrBooleanModeKey(ed, 1); },
        wentDown(ctrlKey(vk::F2))),
    keyRow(
        CommandId::DragOrBooleanMode2, [](Editor& ed) { dragOrBooleanModeKey(ed, 2); },
        wentDown(ctrlKey(vk::F3))),
    keyRow(
        CommandId::DragOrBooleanMode3, [](Editor& ed) { dragOrBooleanModeKey(ed, 3); },
        wentDown(ctrlKey(vk::F4))),
    keyRow(CommandId::BooleanMode4, booleanMode4Key, wentDown(ctrlKey(vk::F5))),
    // Alt alone; the first extra mouse button also opens the side view.
    keyRow(CommandId::EnterSideView, enterSideView, altKey('Z'),
           wentDown(anyModifiers(vk::MouseExtra1)).onPlanViewOnly()),
    inMapViews(CommandRow{.id = CommandId::ArrayTool,
                          .caption = 832,
                          .chords = {altKey('A')},
                          .menuCode = 828,
                          .uiAction = UiAction::SpriteArray,
                          .enabledWhen = onPlanView<spritesSelected>,
                          .handler = openSpriteArrayDialog}),
    keyRow(CommandId::EnterMapView, enterMapView, altKey('M')),
    inMapViews(keyRow(CommandId::CycleSpriteOrientation, cycleSpriteOrientation, altKey('R'))),
    inMapViews(keyRow(
        CommandId::PromptLotag, [](Editor& ed) { promptObjectField(ed, PromptField::Lotag); },
        altKey('T'))),
    inMapViews(keyRow(
        CommandId::PromptHitag, [](Editor& ed) { promptObjectField(ed, PromptField::Hitag); },
        altKey('H'))),
    inMapViews(keyRow(
        CommandId::PromptPalette, [](Editor& ed) { promptObjectField(ed, PromptField::Pal); },
        altKey('P'))),
    inMapViews(keyRow(
        CommandId::PromptShade, [](Editor& ed) { promptObjectField(ed, PromptField::Shade); },
        altKey('S'))),
    inMapViews(CommandRow{.id = CommandId::UnhideSprites,
                          .caption = 1331,
                          .chords = {altKey('I')},
                          .menuCode = 866,
                          .enabledWhen = planOrSideViewShown,
                          .handler = unhideAllSprites}),
    {.id = CommandId::RunScript,
     .caption = 1328,
     .chords = {altKey('E')},
     .menuCode = 864,
     .enabledWhen = scriptFileExists,
     .handler = runCurrentScript},
    keyRow(CommandId::ToggleFullscreen, toggleFullscreen, altKey(vk::Enter)),
    keyRow(CommandId::FillLoopWithSector, fillLoopWithSector, altKey('C')),
    keyRow(CommandId::SetFirstWallCommand, setFirstWallCommand, altKey('F')),
    withUi(keyRow(CommandId::OpenDriveList, endAreaSelection, altKey(vk::F1)), UiAction::DriveList),
    keyRow(CommandId::Enter3DView, enter3DView, altKey(vk::F11)),
    keyRow(
        CommandId::AreaSettingsMode,
        [](Editor& ed) { selectionModeKey(ed, SelectionMode::AreaSettings); },
        wentDown(altKey(vk::F8))),
    // Ctrl and Alt.
    {.id = CommandId::Statistics,
     .caption = 842,
     .chords = {ctrlAltKey('S')},
     .menuCode = 838,
     .handler = [](Editor& ed) { openPageByKey(ed, Page::Statistics, "mode1"); }},
    {.id = CommandId::ProblemList,
     .caption = 843,
     .chords = {ctrlAltKey('P')},
     .menuCode = 839,
     .handler = [](Editor& ed) { openPageByKey(ed, Page::ProblemList, "mode1"); }},
    {.id = CommandId::RevertMap,
     .caption = 791,
     .chords = {ctrlAltKey('R')},
     .menuCode = 772,
     .enabledWhen = mapHasFile,
     .handler = reloadMapCommand},
    {.id = CommandId::AffineGridTool,
     .caption = 1286,
     .chords = {ctrlAltKey('A')},
     .menuCode = 854,
     .uiAction = UiAction::AffineGrid,
     .handler = toggleAffineGridTool},
    {.id = CommandId::SwapClipboard,
     .caption = 1285,
     .chords = {ctrlAltKey('Z')},
     .menuCode = 853,
     .uiAction = UiAction::SwapClipboard,
     .scriptWord = "swapclipboard",
     .handler = swapClipboardCommand,
     .scriptBody = swapClipboardInScript},
    inMapViews(CommandRow{.id = CommandId::UnhideSectors,
                          .caption = 1333,
                          .chords = {ctrlAltKey('I')},
                          .menuCode = 868,
                          .enabledWhen = planOrSideViewShown,
                          .handler = unhideAllSectors}),
    {.id = CommandId::StopRecording,
     .caption = 1293,
     .chords = {ctrlAltKey(vk::F1)},
     .menuCode = 860,
     .enabledWhen = recordingUnderWay,
     .handler = stopRecordingCommand},
    clickedBy(ctrlAltKey('N'),
              offeredWhen(sectorsSelected,
                          uiRow(CommandId::UiSplitIsolatedLoops, UiAction::SplitIsolatedLoops,
                                UiTrigger::Release, splitSelectedSectorsCommand))),
    clickedBy(ctrlAltKey('V'),
              offeredWhen(loopsSelected,
                          uiRow(CommandId::UiReverseSelectedLoops, UiAction::ReverseSelectedLoops,
                                UiTrigger::Release, reverseSelectedLoopsCommand))),
    clickedBy(ctrlAltKey('V'),
              uiRow(CommandId::UiLinearCutTool, UiAction::LinearCutTool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::LinearCut, 303); })),
    clickedBy(
        ctrlAltKey('V'),
        withWord(offeredWhen(spritesSelected,
                             uiRow(CommandId::UiResetSpriteOffsets, UiAction::ResetSpriteOffsets,
                                   UiTrigger::Release, resetSpriteOffsetsCommand)),
                 "resetspriteoffsets", resetSpriteOffsetsInScript)),
    clickedBy(ctrlAltKey('C'),
              offeredWhen(sectorsSelected,
                          uiRow(CommandId::UiTriangleLoopsTool, UiAction::TriangleLoopsTool,
                                UiTrigger::Release,
                                [](Editor& ed) { startTool(ed, Tool::TriangleLoops, 302); }))),
    clickedBy(ctrlAltKey('C'),
              withWord(offeredWhen(spritesSelected,
                                   uiRow(CommandId::UiCompensateSpriteOffsets,
                                         UiAction::CompensateSpriteOffsets, UiTrigger::Release,
                                         compensateSpriteOffsetsCommand)),
                       "compensatespriteoffsets", compensateSpriteOffsetsInScript)),
    clickedBy(ctrlAltKey('M'),
              offeredWhen(sectorsSelected,
                          uiRow(CommandId::UiMirrorAcrossLineTool, UiAction::MirrorAcrossLineTool,
                                UiTrigger::Release,
                                [](Editor& ed) { startTool(ed, Tool::MirrorAcrossLine, 307); }))),
    clickedBy(
        ctrlAltKey('M'),
        offeredWhen(spritesSelected,
                    uiRow(CommandId::UiAimSpritesTool, UiAction::AimSpritesTool, UiTrigger::Release,
                          [](Editor& ed) { startTool(ed, Tool::AimSprites, 297); }))),
    clickedBy(ctrlAltKey('H'),
              offeredWhen(sectorsSelected, uiRow(CommandId::UiZShiftPrompt, UiAction::ZShiftPrompt,
                                                 UiTrigger::Release, openZShiftPrompt))),
    clickedBy(ctrlAltKey('H'),
              offeredWhen(spritesSelected,
                          uiRow(CommandId::UiRandomSpriteAngles, UiAction::RandomSpriteAngles,
                                UiTrigger::Release, randomSpriteAnglesCommand))),
    clickedBy(ctrlAltKey('F'),
              offeredWhen(verticesSelected,
                          uiRow(CommandId::UiCurveThroughVerticesTool,
                                UiAction::CurveThroughVerticesTool, UiTrigger::Release,
                                [](Editor& ed) { startTool(ed, Tool::CurveThroughVertices, 0); }))),
    clickedBy(ctrlAltKey('F'),
              withWord(offeredWhen(wallsSelected,
                                   uiRow(CommandId::UiMakeSelectedWallsFirst,
                                         UiAction::MakeSelectedWallsFirst, UiTrigger::Release,
                                         makeSelectedWallsFirstCommand)),
                       "makeselectedwallsfirst", makeSelectedWallsFirstInScript)),
    clickedBy(ctrlAltKey('B'),
              uiRow(CommandId::UiMergeVerticesTool, UiAction::MergeVerticesTool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::MergeVertices, 1171); })),
    clickedBy(
        ctrlAltKey('O'),
        withWord(offeredWhen(wallsSelected,
                             uiRow(CommandId::UiSelectOppositeWalls, UiAction::SelectOppositeWalls,
                                   UiTrigger::Release, selectOppositeWallsCommand)),
                 "selectoppositewalls", selectOppositeWallsInScript)),
    clickedBy(
        ctrlAltKey('U'),
        offeredWhen(wallsSelected,
                    uiRow(CommandId::UiDisconnectSelectedWalls, UiAction::DisconnectSelectedWalls,
                          UiTrigger::Release, disconnectSelectedWallsCommand))),
    clickedBy(
        ctrlAltKey('U'),
        offeredWhen(oneSectorSelected,
                    uiRow(CommandId::UiRipFirstSelectedSector, UiAction::RipFirstSelectedSector,
                          UiTrigger::Release, ripFirstSelectedSectorCommand))),
    clickedBy(ctrlAltKey('W'),
              withWord(offeredWhen(loopsSelected,
                                   uiRow(CommandId::UiExtractSelLoops, UiAction::ExtractSelLoops,
                                         UiTrigger::Release, extractSelLoopsCommand)),
                       "extractselloops")),
    clickedBy(ctrlAltKey('W'),
              offeredWhen(wallsSelected,
                          uiRow(CommandId::UiSplitWallsAtVertices, UiAction::SplitWallsAtVertices,
                                UiTrigger::Release, splitWallsAtVerticesCommand))),
    clickedBy(ctrlAltKey('E'),
              withWord(offeredWhen(loopsSelected,
                                   uiRow(CommandId::UiExtractSelLoopsWithHoles,
                                         UiAction::ExtractSelLoopsWithHoles, UiTrigger::Release,
                                         extractSelLoopsWithHolesCommand)),
                       "extractselloopswi")),
    clickedBy(ctrlAltKey('L'),
              uiRow(CommandId::UiTransformBySegmentsTool, UiAction::TransformBySegmentsTool,
                    UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::TransformBySegments, 299); })),
    clickedBy(ctrlAltKey('L'),
              offeredWhen(wallsSelected,
                          uiRow(CommandId::UiWallLightingPage, UiAction::WallLightingPage,
                                UiTrigger::Release,
                                [](Editor& ed) { openCommandPage(ed, Page::WallLighting); }))),
    clickedBy(ctrlAltKey('K'),
              uiRow(CommandId::UiQuadWarp1Tool, UiAction::QuadWarp1Tool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::QuadWarp1, 300); })),
    clickedBy(ctrlAltKey('Q'),
              uiRow(CommandId::UiQuadWarp2Tool, UiAction::QuadWarp2Tool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::QuadWarp2, 301); })),
    clickedBy(ctrlAltKey('1'), uiRow(CommandId::UiRegularPolygonTool, UiAction::RegularPolygonTool,
                                     UiTrigger::Release,
                                     [](Editor& ed) { startTool(ed, Tool::RegularPolygon, 291); })),
    clickedBy(ctrlAltKey('2'), uiRow(CommandId::UiEllipsePolygonTool, UiAction::EllipsePolygonTool,
                                     UiTrigger::Release,
                                     [](Editor& ed) { startTool(ed, Tool::EllipsePolygon, 292); })),
    clickedBy(ctrlAltKey('3'),
              uiRow(CommandId::UiCircleTool, UiAction::CircleTool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::Circle, 293); })),
    clickedBy(ctrlAltKey('4'),
              uiRow(CommandId::UiRectangleTool, UiAction::RectangleTool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::Rectangle, 294); })),
    clickedBy(ctrlAltKey('5'),
              uiRow(CommandId::UiCurveShapeTool, UiAction::CurveShapeTool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::CurveShape, 295); })),
    clickedBy(ctrlAltKey('6'),
              uiRow(CommandId::UiStrokeTool, UiAction::StrokeTool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::Stroke, 298); })),
    clickedBy(ctrlAltKey('7'),
              uiRow(CommandId::UiReelSetupPage, UiAction::ReelSetupPage, UiTrigger::Release,
                    [](Editor& ed) { openCommandPage(ed, Page::ReelSetup); })),
    clickedBy(ctrlAltKey('8'),
              uiRow(CommandId::UiArchSetupPage, UiAction::ArchSetupPage, UiTrigger::Release,
                    [](Editor& ed) { openCommandPage(ed, Page::ArchSetup); })),
    clickedBy(ctrlAltKey('9'),
              uiRow(CommandId::UiSphereSetupPage, UiAction::SphereSetupPage, UiTrigger::Release,
                    [](Editor& ed) { openCommandPage(ed, Page::SphereSetup); })),
    clickedBy(ctrlAltKey('0'),
              uiRow(CommandId::UiProfileSweepPage, UiAction::ProfileSweepPage, UiTrigger::Release,
                    [](Editor& ed) { openProfilePage(ed, 0); })),
    clickedBy(ctrlAltKey(vk::Minus),
              uiRow(CommandId::UiProfileRevolvePage, UiAction::ProfileRevolvePage,
                    UiTrigger::Release, [](Editor& ed) { openProfilePage(ed, 1); })),
    clickedBy(ctrlAltKey(vk::Equals),
              uiRow(CommandId::UiTerrainSetupPage, UiAction::TerrainSetupPage, UiTrigger::Release,
                    [](Editor& ed) { openCommandPage(ed, Page::TerrainSetup); })),
    clickedBy(ctrlAltKey(vk::Comma),
              offeredWhen(sectorsSelected,
                          uiRow(CommandId::UiSectorsForwardOne, UiAction::SectorsForwardOne,
                                UiTrigger::Release, [](Editor& ed) { sectorsOneStep(ed, true); }))),
    clickedBy(ctrlAltKey(vk::Period),
              offeredWhen(sectorsSelected, uiRow(CommandId::UiSectorsBackOne,
                                                 UiAction::SectorsBackOne, UiTrigger::Release,
                                                 [](Editor& ed) { sectorsOneStep(ed, false); }))),
    clickedBy(ctrlAltKey(vk::LeftBracket),
              offeredWhen(sectorsSelected,
                          uiRow(CommandId::UiSectorsToFront, UiAction::SectorsToFront,
                                UiTrigger::Release, [](Editor& ed) { sectorsToEnd(ed, true); }))),
    clickedBy(ctrlAltKey(vk::RightBracket),
              offeredWhen(sectorsSelected,
                          uiRow(CommandId::UiSectorsToBack, UiAction::SectorsToBack,
                                UiTrigger::Release, [](Editor& ed) { sectorsToEnd(ed, false); }))),
    // Ctrl, Alt and Shift.
    keyRow(
        CommandId::OpenSparksPage,
        [](Editor& ed) { openPageByKey(ed, Page::SparksToy, "command"); },
        ctrlAltShiftKey(vk::F10)),
    // The export page's menu item shows this key on every page and in every layer: like
    // Ctrl+Alt+Shift+T's, its button is pressed whatever the toolbar shows.
    clickedAnywhereBy(
        ctrlAltShiftKey('P'),
        CommandRow{.id = CommandId::ImageExport,
                   .caption = 1288,
                   .menuCode = 856,
                   .uiAction = UiAction::ImageExport,
                   .handler = [](Editor& ed) { openCommandPage(ed, Page::ImageExport); }}),
    clickedAnywhereBy(ctrlAltShiftKey('T'), CommandRow{.id = CommandId::ToggleAutoStartMove,
                                                       .caption = 1284,
                                                       .menuCode = 852,
                                                       .menuAfter = MenuAfter::StaysOpen,
                                                       .uiAction = UiAction::ToggleAutoStartMove,
                                                       .uiTrigger = UiTrigger::Press,
                                                       .handler = toggleAutoStartMove}),
    clickedBy(
        ctrlAltShiftKey('L'),
        uiRow(CommandId::UiPickLightSpritesTool, UiAction::PickLightSpritesTool, UiTrigger::Release,
              [](Editor& ed) { startTool(ed, Tool::PickLightSprites, 1172); })),
    clickedBy(ctrlAltShiftKey('R'),
              uiRow(CommandId::UiClearLightSprites, UiAction::ClearLightSprites, UiTrigger::Release,
                    clearLightSpritesCommand)),
    clickedBy(
        ctrlAltShiftKey('D'),
        uiRow(CommandId::UiShadeFromLightTool, UiAction::ShadeFromLightTool, UiTrigger::Release,
              [](Editor& ed) { startTool(ed, Tool::ShadeFromLight, 1173); })),
    clickedBy(ctrlAltShiftKey('S'),
              uiRow(CommandId::UiCastShadowsTool, UiAction::CastShadowsTool, UiTrigger::Release,
                    [](Editor& ed) { startTool(ed, Tool::CastShadows, 1174); })),
    // Ctrl and Shift.
    clickedBy(ctrlShiftKey(vk::Grave),
              CommandRow{.id = CommandId::ToggleShowSprites,
                         .caption = 812,
                         .menuCode = 808,
                         .menuAfter = MenuAfter::StaysOpen,
                         .uiAction = UiAction::ToggleShowSprites,
                         .uiTrigger = UiTrigger::Press,
                         .handler = [](Editor& ed) { menuToggle(ed, &Settings::showSprites); }}),
    unlabelled(clickedBy(
        ctrlShiftKey('1'),
        CommandRow{.id = CommandId::ToggleShowVertices,
                   .caption = 813,
                   .menuCode = 809,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleShowVertices,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::showVertices); }})),
    unlabelled(
        clickedBy(ctrlShiftKey('2'),
                  CommandRow{.id = CommandId::ToggleShowWalls,
                             .caption = 814,
                             .menuCode = 810,
                             .menuAfter = MenuAfter::StaysOpen,
                             .uiAction = UiAction::ToggleShowWalls,
                             .uiTrigger = UiTrigger::Press,
                             .handler = [](Editor& ed) { menuToggle(ed, &Settings::showWalls); }})),
    unlabelled(clickedBy(
        ctrlShiftKey('3'),
        CommandRow{.id = CommandId::ToggleSectorHighlight,
                   .caption = 815,
                   .menuCode = 811,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleSectorHighlight,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::sectorHighlight); }})),
    unlabelled(clickedBy(
        ctrlShiftKey('4'),
        CommandRow{.id = CommandId::ToggleSpriteOrientation,
                   .caption = 816,
                   .menuCode = 812,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleSpriteOrientation,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::spriteOrientation); }})),
    unlabelled(clickedBy(
        ctrlShiftKey('5'),
        CommandRow{.id = CommandId::ToggleSpriteTags,
                   .caption = 817,
                   .menuCode = 813,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleSpriteTags,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::spriteTags); }})),
    clickedBy(ctrlShiftKey('6'), CommandRow{.id = CommandId::ToggleSpritesFilledButton,
                                            .caption = 818,
                                            .uiAction = UiAction::ToggleSpritesFilled,
                                            .uiTrigger = UiTrigger::Press,
                                            .handler = toggleSpritesFilledButton}),
    unlabelled(clickedBy(
        ctrlShiftKey('7'),
        CommandRow{.id = CommandId::ToggleSpriteOffsets,
                   .caption = 819,
                   .menuCode = 815,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleSpriteOffsets,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::spriteOffsets); }})),
    unlabelled(clickedBy(
        ctrlShiftKey('8'),
        CommandRow{.id = CommandId::ToggleSpriteNumbers,
                   .caption = 820,
                   .menuCode = 816,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleSpriteNumbers,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::spriteNumbers); }})),
    unlabelled(
        clickedBy(ctrlShiftKey('9'),
                  CommandRow{.id = CommandId::ToggleTagLabels,
                             .caption = 821,
                             .menuCode = 817,
                             .menuAfter = MenuAfter::StaysOpen,
                             .uiAction = UiAction::ToggleTagLabels,
                             .uiTrigger = UiTrigger::Press,
                             .handler = [](Editor& ed) { menuToggle(ed, &Settings::wallTags); }})),
    unlabelled(clickedBy(
        ctrlShiftKey('0'),
        CommandRow{.id = CommandId::ToggleWallVectors,
                   .caption = 822,
                   .menuCode = 818,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleWallVectors,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::wallVectors); }})),
    clickedBy(ctrlShiftKey(vk::Minus), CommandRow{.id = CommandId::ToggleSectorsFilledButton,
                                                  .caption = 823,
                                                  .uiAction = UiAction::ToggleSectorsFilled,
                                                  .uiTrigger = UiTrigger::Press,
                                                  .handler = toggleSectorsFilledButton}),
    unlabelled(clickedBy(
        ctrlShiftKey(vk::Backspace),
        CommandRow{.id = CommandId::ToggleTwoColorBlend,
                   .caption = 825,
                   .menuCode = 821,
                   .menuAfter = MenuAfter::StaysOpen,
                   .uiAction = UiAction::ToggleTwoColorBlend,
                   .uiTrigger = UiTrigger::Press,
                   .handler = [](Editor& ed) { menuToggle(ed, &Settings::twoColorBlend); }})),
    clickedBy(ctrlShiftKey('Q').exceptInLiveView(),
              uiRow(CommandId::UiZRangeOff, UiAction::ZRangeOff, UiTrigger::Press,
                    [](Editor& ed) { chooseZRange(ed, 0); })),
    clickedBy(ctrlShiftKey('W').exceptInLiveView(),
              uiRow(CommandId::UiZRangeByFloor, UiAction::ZRangeByFloor, UiTrigger::Press,
                    [](Editor& ed) { chooseZRange(ed, 1); })),
    clickedBy(ctrlShiftKey('E').exceptInLiveView(),
              uiRow(CommandId::UiZRangeByCeiling, UiAction::ZRangeByCeiling, UiTrigger::Press,
                    [](Editor& ed) { chooseZRange(ed, 2); })),
    clickedBy(ctrlShiftKey(vk::F11), uiRow(CommandId::UiLightPlanView3D, UiAction::LightPlanView3D,
                                           UiTrigger::Release, openLightPlanView3D)),
    // No modifier; the second extra mouse button also opens the record editor.
    keyRow(
        CommandId::DecreaseYRepeat, [](Editor& ed) { keypadArrowStep(ed, KeypadArrow::Two); },
        plainKey(vk::Pad2)),
    keyRow(
        CommandId::IncreaseYRepeat, [](Editor& ed) { keypadArrowStep(ed, KeypadArrow::Eight); },
        plainKey(vk::Pad8)),
    keyRow(
        CommandId::DecreaseXRepeat, [](Editor& ed) { keypadArrowStep(ed, KeypadArrow::Four); },
        plainKey(vk::Pad4)),
    keyRow(
        CommandId::IncreaseXRepeat, [](Editor& ed) { keypadArrowStep(ed, KeypadArrow::Six); },
        plainKey(vk::Pad6)),
    keyRow(
        CommandId::OpenRecordEditor,
        [](Editor& ed) { openRecordEditor(recordEditorOpeningOf(ed), 0); }, plainKey('E'),
        wentDown(anyModifiers(vk::MouseExtra2)).onPlanViewOnly()),
    {.id = CommandId::Help,
     .caption = 849,
     .chords = {plainKey(vk::F1)},
     .menuCode = 845,
     .uiAction = UiAction::Help,
     .handler = openDocumentViewer},
    {.id = CommandId::GeneralOptions,
     .caption = 841,
     .chords = {plainKey(vk::F8)},
     .menuCode = 837,
     .uiAction = UiAction::GeneralOptions,
     .handler = [](Editor& ed) { openOptionsPage(ed, Page::GeneralOptions); }},
    keyRow(CommandId::ToggleMenuBar, toggleMenuBar, plainKey(vk::F9)),
    {.id = CommandId::DisplayOptions,
     .caption = 811,
     .chords = {plainKey(vk::F10)},
     .menuCode = 807,
     .uiAction = UiAction::DisplayOptions,
     .handler = [](Editor& ed) { openOptionsPage(ed, Page::DisplayOptions); }},
    {.id = CommandId::View3DFromStart,
     .caption = 848,
     .chords = {plainKey(vk::F11)},
     .menuCode = 844,
     .handler = enterWalkView},
    keyRow(CommandId::TakeScreenshot, takeScreenshot, plainKey(vk::F12)),
    // T and V do what the page's entry says (its `commands`), and nothing on other pages.
    keyRow(CommandId::PromptSectorLotag, noOpCommand, plainKey('T')),
    inMapViews(keyRow(
        CommandId::PromptSectorHitag, [](Editor& ed) { promptSectorField(ed, PromptField::Hitag); },
        plainKey('H'))),
    inMapViewsAnd3DPlans(keyRow(
        CommandId::ToggleSnapToGridKey, [](Editor& ed) { toggleSnapToGrid(ed); }, plainKey('L'))),
    inMapViews(keyRow(
        CommandId::PromptSectorPalette, [](Editor& ed) { promptSectorField(ed, PromptField::Pal); },
        plainKey('P'))),
    inMapViewsAnd3DPlans(keyRow(CommandId::InsertSprite, insertSprite, plainKey('S'))),
    inMapViews(keyRow(CommandId::ToggleSpriteCentreOrBendWall, toggleSpriteCentreOrBendWall,
                      plainKey('C'))),
    inMapViews(keyRow(CommandId::AlignSpriteCommand, alignSpriteCommand, plainKey('O'))),
    inPlanView(keyRow(CommandId::ToggleWallSegmentTool, toggleWallSegmentTool, plainKey('K'))),
    keyRow(CommandId::NoOpCommand, noOpCommand, plainKey('A'), plainKey('Z')),
    inMapViews(keyRow(CommandId::ToggleOneSided, toggleOneSided, plainKey('1'))),
    {.id = CommandId::SelectConnectedSky,
     .caption = 839,
     .chords = {plainKey('5')},
     .menuCode = 835,
     .enabledWhen = onPlanView<oneSectorSelected>,
     .handler = selectConnectedSkyCommand},
    {.id = CommandId::EqualizeSkyCeilings,
     .caption = 840,
     .chords = {plainKey('6')},
     .menuCode = 836,
     .scriptWord = "equalizeceilingheights",
     .enabledWhen = onPlanView<severalSectorsSelected>,
     .handler = levelSkyCeilingsCommand,
     .scriptBody = equalizeCeilingHeightsInScript},
    keyRow(CommandId::TogglePasteSlope, togglePasteSlope, plainKey('9')),
    keyRow(CommandId::ToggleAreaSelectShape, toggleAreaSelectShape, plainKey('0')),
    inPlanView(keyRow(CommandId::ShowPropertyBox, showPropertyBox, plainKey(vk::Grave))),
    inSideView(keyRow(CommandId::GotoOtherWallSide, gotoOtherWallSide, plainKey(vk::Semicolon))),
    inMapViews(keyRow(
        CommandId::SlopeStep512Down, [](Editor& ed) { slopeStepKey(ed, false, SlopeForm::Fixed); },
        plainKey(vk::LeftBracket))),
    inMapViews(keyRow(
        CommandId::SlopeStep512Up, [](Editor& ed) { slopeStepKey(ed, true, SlopeForm::Fixed); },
        plainKey(vk::RightBracket))),
    keyRow(
        CommandId::StepValueDown, [](Editor& ed) { stepValueKey(ed, true); }, plainKey(vk::Minus),
        plainKey(vk::PadMinus)),
    keyRow(
        CommandId::StepValueUp, [](Editor& ed) { stepValueKey(ed, false); }, plainKey(vk::Equals),
        plainKey(vk::PadPlus)),
    keyRow(CommandId::CancelAction, cancelAction, plainKey(vk::Escape)),
    keyRow(
        CommandId::PreviousListPageOrRaise,
        [](Editor& ed) { heightKey(ed, true, HeightForm::Plain); }, plainKey(vk::PageUp)),
    keyRow(
        CommandId::NextListPageOrLower, [](Editor& ed) { heightKey(ed, false, HeightForm::Plain); },
        plainKey(vk::PageDown)),
    inMapViewsAnd3D(keyRow(CommandId::DropPointOrToggleCeilView, dropPointOrToggleCeilView,
                           plainKey(vk::Backspace))),
    keyRow(
        CommandId::SpritesMode, [](Editor& ed) { selectionModeKey(ed, SelectionMode::Sprites); },
        wentDown(plainKey(vk::F2))),
    keyRow(
        CommandId::VerticesMode, [](Editor& ed) { selectionModeKey(ed, SelectionMode::Vertices); },
        wentDown(plainKey(vk::F3))),
    keyRow(
        CommandId::WallsMode, [](Editor& ed) { selectionModeKey(ed, SelectionMode::Walls); },
        wentDown(plainKey(vk::F4))),
    keyRow(
        CommandId::SectorsMode, [](Editor& ed) { selectionModeKey(ed, SelectionMode::Sectors); },
        wentDown(plainKey(vk::F5))),
    keyRow(
        CommandId::LoopsMode, [](Editor& ed) { selectionModeKey(ed, SelectionMode::Loops); },
        wentDown(plainKey(vk::F6))),
    keyRow(
        CommandId::SpritesAndVerticesMode,
        [](Editor& ed) { selectionModeKey(ed, SelectionMode::SpritesAndVertices); },
        wentDown(plainKey(vk::F7))),
    inMapViews(
        keyRow(CommandId::ToggleSectorRelativeAlign, toggleSectorRelativeAlign, plainKey('R'))),
    inMapViews(keyRow(CommandId::CycleTextureFlip, cycleTextureFlip, plainKey('F'))),
    // The pair takes both keys wherever either alone turns a sprite; the side view, which has
    // no use for it, answers it with nothing (its page's row), so the two do not run one by one.
    inMapViews(keyRow(CommandId::ResetSpriteAngle, resetSpriteAngle,
                      plainKey(vk::Comma).together(vk::Period))),
    inMapViews(keyRow(
        CommandId::RotateSpriteRight128, [](Editor& ed) { rotateSpriteBy128(ed, true); },
        plainKey(vk::Period))),
    inMapViews(keyRow(
        CommandId::RotateSpriteLeft128, [](Editor& ed) { rotateSpriteBy128(ed, false); },
        plainKey(vk::Comma))),
    keyRow(CommandId::ConfirmOrPasteAttributes, confirmOrPasteAttributes, plainKey(vk::Enter)),
    withWord(keyRow(CommandId::PrimaryAction, hitSpace, plainKey(vk::Space)), "hitspace"),
    inMapViews(keyRow(CommandId::ResetProperties, resetProperties, plainKey(vk::Slash))),
    inMapViews(CommandRow{.id = CommandId::ViewBookmarksTool,
                          .caption = 1287,
                          .chords = {plainKey(vk::Backslash)},
                          .menuCode = 855,
                          .uiAction = UiAction::ViewBookmarks,
                          .uiActionAlias = UiAction::SquareWallTexture,
                          .handler = squareWallOrToggleBookmarks}),
    keyRow(CommandId::NextFieldOrCopyAttributes, nextFieldOrCopyAttributes, plainKey(vk::Tab)),
    keyRow(
        CommandId::NavigatePrevious, [](Editor& ed) { navigate(ed, Arrow::Left); },
        plainKey(vk::Left)),
    keyRow(
        CommandId::NavigateNext, [](Editor& ed) { navigate(ed, Arrow::Right); },
        plainKey(vk::Right)),
    keyRow(
        CommandId::NavigateUp, [](Editor& ed) { navigate(ed, Arrow::Up); }, plainKey(vk::Up)),
    keyRow(
        CommandId::NavigateDown, [](Editor& ed) { navigate(ed, Arrow::Down); }, plainKey(vk::Down)),
    inMapViews(CommandRow{.id = CommandId::PickSectorsToIntersect,
                          .caption = 1330,
                          .chords = {plainKey('I')},
                          .menuCode = 865,
                          .enabledWhen = onPlanOrSideView<spritesSelected>,
                          .handler = hideSpritesOrIntersect}),
    inPlanView(keyRow(CommandId::JumpToLinkedSprite, jumpToLinkedSprite, plainKey('W'))),
    inMapViews(keyRow(CommandId::DeleteSelected, deleteSelected, plainKey(vk::Delete))),
    inMapViews(keyRow(CommandId::InsertVertexCommand, insertVertexCommand, plainKey(vk::Insert))),
    inPlanView(keyRow(CommandId::PlaceStartPosition, placeStartPosition, plainKey(vk::ScrollLock))),
    inPlanView(keyRow(CommandId::PickSectorsToSubtract, subtractSectorsTool, plainKey('U'))),
    inPlanView(CommandRow{.id = CommandId::PickSectorsToJoin,
                          .caption = 830,
                          .chords = {plainKey('J')},
                          .menuCode = 826,
                          .uiAction = UiAction::JoinSectors,
                          .scriptWord = "joinselectedsectors",
                          .enabledWhen = onPlanView<severalSectorsSelected>,
                          .handler = joinSectorsCommand,
                          .scriptBody = joinSelectedSectorsInScript}),
    keyRow(CommandId::NormaliseAffineGrid, noOpCommand, plainKey('N')),
    // Without Ctrl and Alt; Shift limits a wall toggle to one side.
    inMapViews(keyRow(
        CommandId::ToggleBlocking,
        [](Editor& ed) { toggleSpriteOrWallFlag(ed, kSpriteBlocking, kWallBlocking); },
        anyShiftKey('B'))),
    keyRow(CommandId::ToggleWallMasking, toggleWallMasking, anyShiftKey('M')),
    keyRow(CommandId::ToggleWallSwapBottom, toggleWallSwapBottom, anyShiftKey('2')),
    // Shift alone.
    inMapViews(keyRow(
        CommandId::GridCoarser, [](Editor& ed) { gridStepKey(ed, false, GridOf::MapViews); },
        shiftKey('G'))),
    inPlanView(keyRow(CommandId::ConvertSelection, convertSelection, shiftKey('C'))),
    inPlanView(keyRow(
        CommandId::PromptSectorShade, [](Editor& ed) { promptSectorField(ed, PromptField::Shade); },
        shiftKey('S'))),
    inMapViews(keyRow(CommandId::CycleTranslucency, cycleTranslucency, shiftKey('T'))),
    inMapViews(keyRow(
        CommandId::RotateSpriteRight, [](Editor& ed) { turnSpriteKey(ed, true); },
        shiftKey(vk::Period))),
    inMapViews(keyRow(
        CommandId::RotateSpriteLeft, [](Editor& ed) { turnSpriteKey(ed, false); },
        shiftKey(vk::Comma))),
    inMapViews(keyRow(
        CommandId::DecreaseSlope, [](Editor& ed) { slopeStepKey(ed, false, SlopeForm::Repeat); },
        shiftKey(vk::LeftBracket))),
    inMapViews(keyRow(
        CommandId::IncreaseSlope, [](Editor& ed) { slopeStepKey(ed, true, SlopeForm::Repeat); },
        shiftKey(vk::RightBracket))),
    inPlanView(keyRow(CommandId::PasteTextureOnly, pasteTextureOnly, shiftKey(vk::Enter))),
    keyRow(
        CommandId::RaiseByKeyRepeat, [](Editor& ed) { heightKey(ed, true, HeightForm::Shift); },
        shiftKey(vk::PageUp)),
    keyRow(
        CommandId::LowerByKeyRepeat, [](Editor& ed) { heightKey(ed, false, HeightForm::Shift); },
        shiftKey(vk::PageDown)),
    // The press with the modifiers held.
    inPlanView(keyRow(CommandId::RunToolAction, hitSpace, shiftKey(vk::Space),
                      ctrlAnyShiftKey(vk::Space))),
    inMapViews(keyRow(
        CommandId::GridFiner, [](Editor& ed) { gridStepKey(ed, true, GridOf::MapViews); },
        plainKey('G'))),
    // V: with Shift alone the visibility prompt, else the tile picker (Alt: the hovered wall's
    // texture, Alt+Shift: its masked texture).
    inPlanView(keyRow(
        CommandId::PromptVisibility,
        [](Editor& ed) { promptSectorField(ed, PromptField::Visibility); }, shiftKey('V'))),
    keyRow(CommandId::OpenTilePicker, noOpCommand, KeyChord{'V', kUp, kEither, kUp},
           KeyChord{'V', kUp, kDown, kDown}),
    inMapViews(keyRow(
        CommandId::ToggleHitscan,
        [](Editor& ed) { toggleSpriteOrWallFlag(ed, kSpriteHitscan, kWallHitscan); },
        ctrlAnyShiftKey('H'))),
    // Toolbar buttons of the record editor.
    {.id = CommandId::RecordEditorPrevious,
     .caption = 571,
     .context = {.pages = PageSet::only({Page::RecordEditor})},
     .uiAction = UiAction::RecordEditorPrevious,
     .enabledWhen = oneRecordEdited,
     .handler = [](Editor& ed) { stepRecordInEditor(ed, -1); }},
    {.id = CommandId::RecordEditorNext,
     .caption = 572,
     .context = {.pages = PageSet::only({Page::RecordEditor})},
     .uiAction = UiAction::RecordEditorNext,
     .enabledWhen = oneRecordEdited,
     .handler = [](Editor& ed) { stepRecordInEditor(ed, 1); }},
    {.id = CommandId::RecordEditorApplyAndClear,
     .caption = 573,
     .context = {.pages = PageSet::only({Page::RecordEditor})},
     .uiAction = UiAction::RecordEditorApplyAndClear,
     .enabledWhen = oneRecordEdited,
     .handler = applyAndClearRecordEditor},
    // The live 3D view's edit keys: tried before every other chord there (Ctrl, Alt and Shift
    // as each key's test gives them; "any" looks at none).
    live3dRow(CommandId::Live3dCopyAttributes, copyAttributes3d,
              live3d(vk::Tab, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dPasteAttributes, pasteAttributes3d,
              live3d(vk::Enter, kEither, kEither, kEither)),
    live3dRow(
        CommandId::Live3dTextureStepDown, [](Editor& ed) { keypadTexture3d(ed, Keypad3d::Two); },
        live3d(vk::Pad2, kEither, kEither, kEither)),
    live3dRow(
        CommandId::Live3dTextureStepUp, [](Editor& ed) { keypadTexture3d(ed, Keypad3d::Eight); },
        live3d(vk::Pad8, kEither, kEither, kEither)),
    live3dRow(
        CommandId::Live3dTextureStepLeft, [](Editor& ed) { keypadTexture3d(ed, Keypad3d::Four); },
        live3d(vk::Pad4, kEither, kEither, kEither)),
    live3dRow(
        CommandId::Live3dTextureStepRight, [](Editor& ed) { keypadTexture3d(ed, Keypad3d::Six); },
        live3d(vk::Pad6, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dResetTexture, resetTexture3d,
              live3d(vk::Slash, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dSquareWalls, squareWalls3d,
              live3d(vk::Backslash, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dCycleFlip, cycleFlip3d, live3d('F', kUp, kEither, kUp)),
    live3dRow(
        CommandId::Live3dPromptShade, [](Editor& ed) { prompt3d(ed, PromptField::Shade); },
        live3d('S', kUp, kDown, kUp)),
    live3dRow(
        CommandId::Live3dShadeUp, [](Editor& ed) { shadeStep3d(ed, 1); },
        live3d(vk::Minus, kUp, kEither, kUp), live3d(vk::PadMinus, kUp, kEither, kUp)),
    live3dRow(
        CommandId::Live3dShadeDown, [](Editor& ed) { shadeStep3d(ed, -1); },
        live3d(vk::Equals, kUp, kEither, kUp), live3d(vk::PadPlus, kUp, kEither, kUp)),
    live3dRow(
        CommandId::Live3dPromptPal, [](Editor& ed) { prompt3d(ed, PromptField::Pal); },
        live3d('P', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dCycleTranslucency, cycleTranslucency3d,
              live3d('T', kUp, kEither, kDown)),
    live3dRow(
        CommandId::Live3dPromptLotag, [](Editor& ed) { prompt3d(ed, PromptField::Lotag); },
        live3d('T', kUp, kEither, kUp)),
    live3dRow(
        CommandId::Live3dPromptHitag, [](Editor& ed) { prompt3d(ed, PromptField::Hitag); },
        live3d('H', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dPickTile, pickTile3d, live3d('V', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dToggleBottomAlign, toggleBottomAlign3d,
              live3d('O', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dResetSpriteAngle, resetSpriteAngle3d,
              live3d(vk::Comma, kUp, kUp, kUp).together(vk::Period)),
    live3dRow(CommandId::Live3dTurnSpriteLeft, turnSpriteLeft3d,
              live3d(vk::Comma, kUp, kUp, kEither)),
    live3dRow(CommandId::Live3dAlignOrTurnRight, alignOrTurnRight3d,
              live3d(vk::Period, kUp, kUp, kEither)),
    live3dRow(CommandId::Live3dToggleSpriteBit128, toggleSpriteBit128_3d,
              live3d('C', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dLowerSprites, lowerSprites3d,
              live3d(vk::Delete, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dRaiseSprites, raiseSprites3d,
              live3d(vk::Insert, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dToggleSpriteBit64, toggleSpriteBit64_3d,
              live3d('1', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dToggleSectorBit8, toggleSectorBit8_3d,
              live3d('E', kEither, kEither, kDown)),
    live3dRow(CommandId::Live3dToggleParallax, toggleParallax3d, live3d('P', kUp, kUp, kDown)),
    live3dRow(CommandId::Live3dToggleRelativeAlign, toggleRelativeAlign3d,
              live3d('R', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dPromptVisibility, promptVisibility3d, live3d('V', kUp, kUp, kDown)),
    // The other toolbar and UI items.
    uiRow(CommandId::UiPlanViewPage, UiAction::PlanViewPage, UiTrigger::Press,
          [](Editor& ed) { showMapPage(ed, Page::PlanView); }),
    uiRow(CommandId::UiSideViewPage, UiAction::SideViewPage, UiTrigger::Press,
          [](Editor& ed) { showMapPage(ed, Page::SideView); }),
    uiRow(CommandId::UiRecordEditorPage, UiAction::RecordEditorPage, UiTrigger::Press,
          [](Editor& ed) { openRecordEditor(recordEditorOpeningOf(ed), 1); }),
    uiRow(CommandId::UiProblemListPage, UiAction::ProblemListPage, UiTrigger::Press,
          [](Editor& ed) { showMapPage(ed, Page::ProblemList); }),
    uiRow(CommandId::UiStatisticsPage, UiAction::StatisticsPage, UiTrigger::Press,
          [](Editor& ed) { showMapPage(ed, Page::Statistics); }),
    uiRow(CommandId::UiSpritesMode, UiAction::SpritesMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::Sprites); }),
    uiRow(CommandId::UiVerticesMode, UiAction::VerticesMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::Vertices); }),
    uiRow(CommandId::UiWallsMode, UiAction::WallsMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::Walls); }),
    uiRow(CommandId::UiSectorsMode, UiAction::SectorsMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::Sectors); }),
    uiRow(CommandId::UiLoopsMode, UiAction::LoopsMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::Loops); }),
    uiRow(CommandId::UiSpritesAndVerticesMode, UiAction::SpritesAndVerticesMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::SpritesAndVertices); }),
    uiRow(CommandId::UiBooleanTargetMode, UiAction::BooleanTargetMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::BooleanTarget); }),
    uiRow(CommandId::UiAreaSettingsMode, UiAction::AreaSettingsMode, UiTrigger::Press,
          [](Editor& ed) { chooseSelectionMode(ed, SelectionMode::AreaSettings); }),
    uiRow(CommandId::UiToggleGrid, UiAction::ToggleGrid, UiTrigger::Press, toggleGridButton),
    uiRow(CommandId::UiToggleCeilingView, UiAction::ToggleCeilingView, UiTrigger::Press,
          toggleCeilingViewButton),
    uiRow(CommandId::UiBooleanNone, UiAction::BooleanNone, UiTrigger::Press,
          [](Editor& ed) { chooseBooleanMode(ed, BooleanMode::None); }),
    uiRow(CommandId::UiBooleanIntersect, UiAction::BooleanIntersect, UiTrigger::Press,
          [](Editor& ed) { chooseBooleanMode(ed, BooleanMode::Intersect); }),
    uiRow(CommandId::UiBooleanJoin, UiAction::BooleanJoin, UiTrigger::Press,
          [](Editor& ed) { chooseBooleanMode(ed, BooleanMode::Join); }),
    uiRow(CommandId::UiBooleanSubtract, UiAction::BooleanSubtract, UiTrigger::Press,
          [](Editor& ed) { chooseBooleanMode(ed, BooleanMode::Subtract); }),
    uiRow(CommandId::UiBooleanRip, UiAction::BooleanRip, UiTrigger::Press,
          [](Editor& ed) { chooseBooleanMode(ed, BooleanMode::Rip); }),
    uiRow(CommandId::UiAreaRectangle, UiAction::AreaRectangle, UiTrigger::Press,
          [](Editor& ed) { chooseAreaShape(ed, 0); }),
    uiRow(CommandId::UiAreaCircle, UiAction::AreaCircle, UiTrigger::Press,
          [](Editor& ed) { chooseAreaShape(ed, 1); }),
    uiRow(CommandId::UiToggleDepthSortFirst3d, UiAction::ToggleDepthSortFirst3d, UiTrigger::Press,
          [](Editor& ed) { toggle3dOption(ed, &View3DState::depthSortFirst3d); }),
    uiRow(CommandId::UiToggleDepthSortRest3d, UiAction::ToggleDepthSortRest3d, UiTrigger::Press,
          [](Editor& ed) { toggle3dOption(ed, &View3DState::depthSortRest3d); }),
    uiRow(CommandId::UiToggleDither3d, UiAction::ToggleDither3d, UiTrigger::Press,
          [](Editor& ed) { toggle3dOption(ed, &View3DState::dither3d); }),
    uiRow(CommandId::UiToggleClear3d, UiAction::ToggleClear3d, UiTrigger::Press,
          [](Editor& ed) { toggle3dOption(ed, &View3DState::clear3dEachFrame); }),
    uiRow(CommandId::UiToggleMouseLook3d, UiAction::ToggleMouseLook3d, UiTrigger::Press,
          toggleMouseLook3d),
    uiRow(CommandId::UiIntersectSectorsTool, UiAction::IntersectSectorsTool, UiTrigger::Release,
          [](Editor& ed) { startTool(ed, Tool::IntersectSectors, 290); }),
    uiRow(CommandId::UiJoinSectorsTool, UiAction::JoinSectorsTool, UiTrigger::Release,
          [](Editor& ed) { startTool(ed, Tool::JoinSectors, 288); }),
    uiRow(CommandId::UiSubtractSectorsTool, UiAction::SubtractSectorsTool, UiTrigger::Release,
          [](Editor& ed) { startTool(ed, Tool::SubtractSectors, 289); }),
    uiRow(CommandId::UiPlaceStartPositionTool, UiAction::PlaceStartPositionTool, UiTrigger::Release,
          [](Editor& ed) { startTool(ed, Tool::PlaceStartPosition, 287); }),
    offeredWhen(wallsSelected,
                uiRow(CommandId::UiDivideWallTool, UiAction::DivideWallTool, UiTrigger::Release,
                      [](Editor& ed) { startTool(ed, Tool::DivideWall, 0); })),
    offeredWhen(oneWallSelected,
                uiRow(CommandId::UiCurveWallTool, UiAction::CurveWallTool, UiTrigger::Release,
                      [](Editor& ed) { startTool(ed, Tool::CurveWall, 296); })),
    // The pages that offer the point picker say what it picks (their `commands`).
    uiRow(CommandId::UiPickPointOnMap, UiAction::PickPointOnMap, UiTrigger::Release, noOpCommand),
    offeredWhen(mapClipboardHoldsSomething, uiRow(CommandId::UiPasteInPlace, UiAction::PasteInPlace,
                                                  UiTrigger::Release, pasteInPlaceCommand)),
    offeredWhen(spritesSelected,
                uiRow(CommandId::UiDeleteSelectedSprites, UiAction::DeleteSelectedSprites,
                      UiTrigger::Release, deleteSelectedSpritesCommand)),
    offeredWhen(spritesSelected,
                uiRow(CommandId::UiCopySelectedSprites, UiAction::CopySelectedSprites,
                      UiTrigger::Release, copySelectedSpritesCommand)),
    offeredWhen(wallsSelected,
                uiRow(CommandId::UiDeleteSelectedWalls, UiAction::DeleteSelectedWalls,
                      UiTrigger::Release, deleteSelectedWallsCommand)),
    offeredWhen(verticesSelected,
                uiRow(CommandId::UiDeleteSelectedVertices, UiAction::DeleteSelectedVertices,
                      UiTrigger::Release, deleteSelectedVerticesCommand)),
    offeredWhen(sectorsSelected,
                uiRow(CommandId::UiDeleteSelectedSectors, UiAction::DeleteSelectedSectors,
                      UiTrigger::Release, deleteSelectedSectorsCommand)),
    offeredWhen(loopsSelected,
                uiRow(CommandId::UiDeleteSelectedLoops, UiAction::DeleteSelectedLoops,
                      UiTrigger::Release, deleteSelectedLoopsCommand)),
    offeredWhen(spritesSelected,
                uiRow(CommandId::UiAlignSelectedSprites, UiAction::AlignSelectedSprites,
                      UiTrigger::Release, alignSelectedSpritesCommand)),
    uiRow(CommandId::UiClearBooleanTarget, UiAction::ClearBooleanTarget, UiTrigger::Release,
          clearBooleanTarget),
    uiRow(CommandId::UiProfileZoomIn, UiAction::ProfileZoomIn, UiTrigger::Release, profileZoomIn),
    uiRow(CommandId::UiProfileZoomOut, UiAction::ProfileZoomOut, UiTrigger::Release,
          profileZoomOut),
    uiRow(CommandId::UiNextDocumentPage, UiAction::NextDocumentPage, UiTrigger::Release,
          [](Editor& ed) { stepDocumentPage(ed, 1); }),
    offeredWhen(earlierDocumentPage,
                uiRow(CommandId::UiPreviousDocumentPage, UiAction::PreviousDocumentPage,
                      UiTrigger::Release, [](Editor& ed) { stepDocumentPage(ed, -1); })),
};

// Run at compile time by the static_assert below. It counts rows per CommandId so that an id
// without a row, or two rows with one id, stops the build. Captions may repeat: Quit and
// QuitByWindow both use 794, and ToggleSpritesFilled and its button row both use 818, under
// different ids.
constexpr bool everyIdHasOneRow() {
    // Zero-initialised so every id starts at a count of none; constant evaluation needs the
    // braces.
    std::array<int32_t, kCommandIdCount> rows{};
    for (const CommandRow& r : kRows) {
        // An id outside the enum's counted range fails at once, before it could index past the
        // array.
        if (size_t(r.id) >= kCommandIdCount) return false;
        ++rows[size_t(r.id)];
    }
    // Zero counts (a command without a row) and counts above one (a repeated id) both make this
    // false.
    return std::all_of(rows.begin(), rows.end(), [](int32_t n) { return n == 1; });
}
static_assert(everyIdHasOneRow(), "each command id needs exactly one row");

}  // namespace

// kRows has static storage, so the returned span stays valid for the life of the program and keeps
// the row order that lookups depend on.
std::span<const CommandRow> commandTable() {
    return kRows;
}

}  // namespace korvel
