#include "commands/CommandTable.h"

#include <algorithm>
#include <array>

#include "editor/Editor.h"
#include "ui/InputState.h"
#include "commands/MapFileCommands.h"
#include "commands/AttributeCommands.h"
#include "commands/DisplayToggles.h"
#include "commands/FileCommands.h"
#include "commands/FlagCommands.h"
#include "commands/HeightCommands.h"
#include "commands/LinkedSprites.h"
#include "commands/PageCommands.h"
#include "commands/PromptCommands.h"
#include "commands/SelectionCommands.h"
#include "commands/SideViewCommands.h"
#include "commands/SlopeAngleCommands.h"
#include "commands/TextureCommands.h"
#include "commands/ToolCommands.h"
#include "commands/ToolbarCommands.h"
#include "commands/TransformCommands.h"
#include "commands/ValueGridCommands.h"
#include "commands/View3DKeys.h"
#include "editing/DragCommit.h"
#include "commands/KeyBindings.h"
#include "editing/LinearCutTool.h"
#include "commands/PrimaryAction.h"
#include "commands/ValuePrompt.h"
#include "editor/MessageBoxState.h"
#include "pages/RecordEditor.h"
#include "pages/ScriptEditor.h"
#include "platform/VirtualKeys.h"
#include "pages/ImageExport.h"
#include "app/Demo.h"

namespace korvel {

namespace {

bool mapIsModified(const Editor& ed) {
    return ed.doc.map().mapModified != MapModifiedState::Unmodified;
}

constexpr ModifierNeed kUp = ModifierNeed::Up, kDown = ModifierNeed::Down;
constexpr ModifierNeed kEither = ModifierNeed::Either;

// Without Ctrl and Alt, with or without Shift.
constexpr KeyChord anyShiftKey(uint8_t key) {
    return {key, kUp, kUp, kEither};
}
// Ctrl without Alt, with or without Shift.
constexpr KeyChord ctrlAnyShiftKey(uint8_t key) {
    return {key, kDown, kUp, kEither};
}
// A chord of the live 3D view's edit keys.
constexpr KeyChord live3d(uint8_t key, ModifierNeed ctrl, ModifierNeed alt, ModifierNeed shift) {
    return KeyChord{key, ctrl, alt, shift}.firstInLiveView();
}
// Whatever the modifiers.
constexpr KeyChord anyModifiers(uint8_t key) {
    return {key, kEither, kEither, kEither};
}

// A key row that presses toolbar buttons.
constexpr CommandRow pressRow(CommandId id, KeyChord chord, ToolbarPresses presses) {
    CommandRow r;
    r.id = id;
    r.chords = {chord};
    r.presses = presses;
    return r;
}
// A key row that runs a handler.
constexpr CommandRow keyRow(CommandId id, void (*handler)(Editor&), KeyChord a, KeyChord b = {},
                            KeyChord c = {}) {
    CommandRow r;
    r.id = id;
    r.chords = {a, b, c};
    r.handler = handler;
    return r;
}

// A row of the live 3D view's edit keys.
constexpr CommandRow live3dRow(CommandId id, void (*handler)(Editor&), KeyChord a,
                               KeyChord b = {}) {
    CommandRow r = keyRow(id, handler, a, b);
    r.pages = PageSet::only({Page::View3D});
    return r;
}

// The tooltip message of a toolbar code, which serves as its caption.
constexpr int32_t uiCaption(UiAction action) {
    const auto code = int32_t(action);
    if (code >= 0 && code <= 5) return kMsgFirstToolbarTip + code;
    if (code == 16) return 446;
    if (code >= 18 && code <= 21) return 447 + (code - 18);
    if (code >= 32 && code <= 135) return 451 + (code - 32);
    if (code >= 144 && code <= 170) return 555 + (code - 144);
    return 0;
}
// A key row that a toolbar item reaches too (on its release).
constexpr CommandRow withUi(CommandRow r, UiAction action, UiAction alias = UiAction::None) {
    if (r.caption == 0) r.caption = uiCaption(action);
    r.uiAction = action;
    r.uiActionAlias = alias;
    return r;
}
// A row of a toolbar or UI item alone.
constexpr CommandRow uiRow(CommandId id, UiAction action, UiTrigger trigger,
                           void (*handler)(Editor&)) {
    CommandRow r;
    r.id = id;
    r.caption = uiCaption(action);
    r.uiAction = action;
    r.uiTrigger = trigger;
    r.handler = handler;
    return r;
}

// A row that a script built-in word names too.
constexpr CommandRow withWord(CommandRow r, std::string_view word) {
    r.scriptWord = word;
    return r;
}

// Rows without a handler carry what the menus show of them; their handlers, chords, pages and
// enabling rules arrive with the commands themselves.
constexpr CommandRow kRows[] = {
    {.id = CommandId::OpenMap,
     .caption = 788,
     .chords = {ctrlKey('O')},
     .pages = PageSet::allBut({Page::FileBrowser}),
     .menuCode = 769,
     .uiAction = UiAction::OpenMap,
     .handler = openMapBrowser},
    {.id = CommandId::SaveMap,
     .caption = 789,
     .chords = {ctrlKey('S').exceptInLiveView()},
     .menuCode = 770,
     .uiAction = UiAction::SaveMap,
     .enabledWhen = mapIsModified,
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
     .pages = PageSet::only({Page::PlanView, Page::SideView}),
     .menuCode = 774,
     .handler = restoreAutosave},
    {.id = CommandId::OpenRecent0, .caption = 851, .menuCode = 775, .handler = openRecent0},
    {.id = CommandId::OpenRecent1, .caption = 852, .menuCode = 776, .handler = openRecent1},
    {.id = CommandId::OpenRecent2, .caption = 853, .menuCode = 777, .handler = openRecent2},
    {.id = CommandId::OpenRecent3, .caption = 854, .menuCode = 778, .handler = openRecent3},
    {.id = CommandId::OpenRecent4, .caption = 855, .menuCode = 779, .handler = openRecent4},
    {.id = CommandId::OpenRecent5, .caption = 856, .menuCode = 780, .handler = openRecent5},
    {.id = CommandId::OpenRecent6, .caption = 857, .menuCode = 781, .handler = openRecent6},
    {.id = CommandId::OpenRecent7, .caption = 858, .menuCode = 782, .handler = openRecent7},
    {.id = CommandId::OpenRecent8, .caption = 859, .menuCode = 783, .handler = openRecent8},
    {.id = CommandId::OpenRecent9, .caption = 860, .menuCode = 784, .handler = openRecent9},
    {.id = CommandId::OpenRecent10, .caption = 861, .menuCode = 785, .handler = openRecent10},
    {.id = CommandId::OpenRecent11, .caption = 862, .menuCode = 786, .handler = openRecent11},
    {.id = CommandId::OpenRecent12, .caption = 863, .menuCode = 787, .handler = openRecent12},
    {.id = CommandId::OpenRecent13, .caption = 864, .menuCode = 788, .handler = openRecent13},
    {.id = CommandId::OpenRecent14, .caption = 865, .menuCode = 789, .handler = openRecent14},
    {.id = CommandId::Quit,
     .caption = 794,
     .chords = {altKey('Q')},
     .menuCode = 790,
     .handler = quitCommand},
    {.id = CommandId::Cut,
     .caption = 796,
     .shortcutOf = CommandId::CutCommand,
     .menuCode = 792,
     .handler = cutFromMenu},
    {.id = CommandId::Copy,
     .caption = 797,
     .shortcutOf = CommandId::CopyCommand,
     .menuCode = 793,
     .handler = copyFromMenu},
    {.id = CommandId::Paste,
     .caption = 798,
     .shortcutOf = CommandId::PasteCommand,
     .menuCode = 794,
     .handler = pasteFromMenu},
    {.id = CommandId::Delete,
     .caption = 799,
     .shortcutOf = CommandId::DeleteSectorsCommand,
     .menuCode = 795,
     .handler = deleteFromMenu},
    {.id = CommandId::SelectAll,
     .caption = 800,
     .chords = {ctrlKey('A')},
     .menuCode = 796,
     .handler = selectAll},
    {.id = CommandId::DragFree,
     .caption = 803,
     .shortcutOf = CommandId::DragOrBooleanMode0,
     .menuCode = 799,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragFree,
     .uiTrigger = UiTrigger::Press,
     .handler = dragFree},
    {.id = CommandId::DragMove,
     .caption = 804,
     .shortcutOf = CommandId::DragOrBooleanMode1,
     .menuCode = 800,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragMove,
     .uiTrigger = UiTrigger::Press,
     .handler = dragMove},
    {.id = CommandId::DragRotate,
     .caption = 805,
     .shortcutOf = CommandId::DragOrBooleanMode2,
     .menuCode = 801,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragRotate,
     .uiTrigger = UiTrigger::Press,
     .handler = dragRotate},
    {.id = CommandId::DragScale,
     .caption = 806,
     .shortcutOf = CommandId::DragOrBooleanMode3,
     .menuCode = 802,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::DragScale,
     .uiTrigger = UiTrigger::Press,
     .handler = dragScale},
    {.id = CommandId::EditRecords, .caption = 808, .menuCode = 804, .handler = editRecordsFromMenu},
    {.id = CommandId::SetGridSize, .caption = 809, .menuCode = 805, .handler = promptGridSize},
    {.id = CommandId::ToggleSnapToGrid,
     .caption = 810,
     .shortcutOf = CommandId::ToggleSnapToGridKey,
     .menuCode = 806,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = toggleSnapToGridFromMenu},
    {.id = CommandId::ToggleShowSprites,
     .caption = 812,
     .menuCode = 808,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleShowSprites,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleShowSprites},
    {.id = CommandId::ToggleShowVertices,
     .caption = 813,
     .menuCode = 809,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleShowVertices,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleShowVertices},
    {.id = CommandId::ToggleShowWalls,
     .caption = 814,
     .menuCode = 810,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleShowWalls,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleShowWalls},
    {.id = CommandId::ToggleSectorHighlight,
     .caption = 815,
     .menuCode = 811,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleSectorHighlight,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleSectorHighlight},
    {.id = CommandId::ToggleSpriteOrientation,
     .caption = 816,
     .menuCode = 812,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleSpriteOrientation,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleSpriteOrientation},
    {.id = CommandId::ToggleSpriteTags,
     .caption = 817,
     .menuCode = 813,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleSpriteTags,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleSpriteTags},
    {.id = CommandId::ToggleSpritesFilled,
     .caption = 818,
     .menuCode = 814,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = menuToggleSpritesFilled},
    {.id = CommandId::ToggleSpriteOffsets,
     .caption = 819,
     .menuCode = 815,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleSpriteOffsets,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleSpriteOffsets},
    {.id = CommandId::ToggleSpriteNumbers,
     .caption = 820,
     .menuCode = 816,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleSpriteNumbers,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleSpriteNumbers},
    {.id = CommandId::ToggleTagLabels,
     .caption = 821,
     .menuCode = 817,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleTagLabels,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleTagLabels},
    {.id = CommandId::ToggleWallVectors,
     .caption = 822,
     .menuCode = 818,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleWallVectors,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleWallVectors},
    {.id = CommandId::ToggleSectorsFilled,
     .caption = 823,
     .menuCode = 819,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = menuToggleSectorsFilled},
    {.id = CommandId::ToggleGrid,
     .caption = 824,
     .chords = {ctrlKey('G')},
     .menuCode = 820,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = toggleGrid},
    {.id = CommandId::ToggleTwoColorBlend,
     .caption = 825,
     .menuCode = 821,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleTwoColorBlend,
     .uiTrigger = UiTrigger::Press,
     .handler = menuToggleTwoColorBlend},
    {.id = CommandId::ToggleCeilingView,
     .caption = 826,
     .shortcutOf = CommandId::DropPointOrToggleCeilView,
     .menuCode = 822,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = menuToggleCeilingView},
    {.id = CommandId::MirrorX, .caption = 827, .menuCode = 823, .handler = flipSelectionX},
    {.id = CommandId::MirrorY, .caption = 828, .menuCode = 824, .handler = flipSelectionY},
    {.id = CommandId::FlipSectorsUpsideDown,
     .caption = 829,
     .menuCode = 825,
     .scriptWord = "mirrorselbyz",
     .handler = mirrorSelectionByZ},
    {.id = CommandId::LinearCut, .caption = 831, .menuCode = 827, .handler = startLinearCutTool},
    {.id = CommandId::JoinSectorsTool,
     .caption = 833,
     .shortcutOf = CommandId::PickSectorsToJoin,
     .menuCode = 829,
     .handler = pickSectorsToJoinTool},
    {.id = CommandId::IntersectSectorsTool,
     .caption = 835,
     .shortcutOf = CommandId::PickSectorsToIntersect,
     .menuCode = 830,
     .handler = pickSectorsToIntersectTool},
    {.id = CommandId::SubtractSectorsTool,
     .caption = 834,
     .chords = {plainKey('U')},
     .menuCode = 831,
     .handler = subtractSectorsTool},
    {.id = CommandId::TransformBySegmentsTool,
     .caption = 836,
     .menuCode = 832,
     .handler = transformBySegmentsFromMenu},
    {.id = CommandId::QuadWarp1Tool, .caption = 837, .menuCode = 833, .handler = quadWarp1FromMenu},
    {.id = CommandId::QuadWarp2Tool, .caption = 838, .menuCode = 834, .handler = quadWarp2FromMenu},
    {.id = CommandId::RepairWallLinks,
     .caption = 844,
     .menuCode = 840,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = repairWallLinks},
    {.id = CommandId::DeleteZeroLengthWalls,
     .caption = 845,
     .menuCode = 841,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = deleteZeroLengthWalls},
    {.id = CommandId::RefindSpriteSectors,
     .caption = 846,
     .menuCode = 842,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = refindSpriteSectors},
    {.id = CommandId::FindStartSector,
     .caption = 847,
     .menuCode = 843,
     .scriptWord = "updatestartpossectnum",
     .handler = findStartSector},
    {.id = CommandId::About, .caption = 850, .menuCode = 846, .handler = openAboutPage},
    {.id = CommandId::AreaAnyPart,
     .caption = 1279,
     .shortcutOf = CommandId::CtrlF6,
     .menuCode = 847,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::AreaAnyPart,
     .uiTrigger = UiTrigger::Press,
     .handler = areaAnyPart},
    {.id = CommandId::AreaWhollyInside,
     .caption = 1280,
     .shortcutOf = CommandId::CtrlF7,
     .menuCode = 848,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::AreaWhollyInside,
     .uiTrigger = UiTrigger::Press,
     .handler = areaWhollyInside},
    {.id = CommandId::AreaRectangle,
     .caption = 1281,
     .shortcutOf = CommandId::ToggleAreaSelectShape,
     .menuCode = 849,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = areaRectangleFromMenu},
    {.id = CommandId::AreaCircle,
     .caption = 1282,
     .shortcutOf = CommandId::ToggleAreaSelectShape,
     .menuCode = 850,
     .menuAfter = MenuAfter::StaysOpen,
     .handler = areaCircleFromMenu},
    {.id = CommandId::ToggleAutoWallRepeat,
     .caption = 1283,
     .shortcutOf = CommandId::CtrlF9,
     .menuCode = 851,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleAutoWallRepeat,
     .uiTrigger = UiTrigger::Press,
     .handler = toggleAutoWallRepeat},
    {.id = CommandId::ToggleAutoStartMove,
     .caption = 1284,
     .shortcutOf = CommandId::CtrlAltShiftT,
     .menuCode = 852,
     .menuAfter = MenuAfter::StaysOpen,
     .uiAction = UiAction::ToggleAutoStartMove,
     .uiTrigger = UiTrigger::Press,
     .handler = toggleAutoStartMove},
    {.id = CommandId::ImageExport,
     .caption = 1288,
     .shortcutOf = CommandId::CtrlAltShiftP,
     .menuCode = 856,
     .uiAction = UiAction::ImageExport,
     .handler = openImageExportPage},
    {.id = CommandId::ScriptEditor,
     .caption = 1289,
     .shortcutOf = CommandId::CtrlW,
     .menuCode = 857,
     .uiAction = UiAction::ScriptEditor,
     .handler = openScriptEditorPage},
    {.id = CommandId::StartRecording,
     .caption = 1291,
     .menuCode = 858,
     .enabledWhen = canStartDemo,
     .handler = startRecordingCommand},
    {.id = CommandId::CancelRecording,
     .caption = 1292,
     .menuCode = 859,
     .enabledWhen = recordingRuns,
     .handler = cancelRecordingCommand},
    {.id = CommandId::PlayDemo,
     .caption = 1294,
     .menuCode = 861,
     .enabledWhen = canStartDemo,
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
    {.id = CommandId::HideSectors,
     .caption = 1332,
     .chords = {ctrlKey('I')},
     .menuCode = 867,
     .handler = hideSectors},

    {.id = CommandId::QuitByWindow, .caption = 794, .handler = requestQuitFromWindow},

    // The keyboard's commands, menu commands with keys of their own among them. Where two chords
    // could meet in one frame, the row tried first takes the presses: the comma-and-period chord
    // comes before either key alone.
    // Ctrl alone.
    keyRow(CommandId::PromptStatnumOrToggleExpand, promptStatnumOrToggleExpand, ctrlKey('E')),
    keyRow(CommandId::ToggleParallax, toggleParallax, ctrlKey('P')),
    {.id = CommandId::Find,
     .caption = 807,
     .chords = {ctrlKey('F')},
     .menuCode = 803,
     .uiAction = UiAction::Find,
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
     .handler = undoCommand},
    {.id = CommandId::DeselectAll,
     .caption = 801,
     .chords = {ctrlKey('D')},
     .menuCode = 797,
     .handler = deselectAllCommand},
    withUi(keyRow(CommandId::CutCommand, cutCommand, ctrlKey('X')), UiAction::Cut),
    withUi(keyRow(CommandId::CopyCommand, copyCommand, ctrlKey('C')), UiAction::Copy),
    keyRow(CommandId::PasteCommand, pasteCommand, ctrlKey('V')),
    {.id = CommandId::InvertSelection,
     .caption = 802,
     .chords = {ctrlKey('Y')},
     .menuCode = 798,
     .handler = invertSelectionCommand},
    keyRow(CommandId::PasteAttributesAroundLoop, pasteAttributesAroundLoop, ctrlKey(vk::Enter)),
    keyRow(CommandId::RaiseBy8192, raiseBy8192, ctrlKey(vk::PageUp)),
    keyRow(CommandId::LowerBy8192, lowerBy8192, ctrlKey(vk::PageDown)),
    withUi(keyRow(CommandId::CloneSelectionCommand, cloneSelectionCommand, ctrlKey(vk::Insert)),
           UiAction::CloneSelection, UiAction::CloneSelectionAgain),
    keyRow(CommandId::DeleteSectorsCommand, deleteSectorsCommand, ctrlKey(vk::Delete)),
    keyRow(CommandId::NudgeSelectionLeft, nudgeSelectionLeft, ctrlKey(vk::Left)),
    keyRow(CommandId::NudgeSelectionRight, nudgeSelectionRight, ctrlKey(vk::Right)),
    keyRow(CommandId::NudgeSelectionUp, nudgeSelectionUp, ctrlKey(vk::Up)),
    keyRow(CommandId::NudgeSelectionDown, nudgeSelectionDown, ctrlKey(vk::Down)),
    keyRow(CommandId::CopyTextureOnly, copyTextureOnly, ctrlKey(vk::Tab)),
    keyRow(CommandId::IncreaseWallYPan, increaseWallYPan, ctrlKey(vk::Pad2)),
    keyRow(CommandId::DecreaseWallYPan, decreaseWallYPan, ctrlKey(vk::Pad8)),
    keyRow(CommandId::DecreaseWallXPan, decreaseWallXPan, ctrlKey(vk::Pad4)),
    keyRow(CommandId::IncreaseWallXPan, increaseWallXPan, ctrlKey(vk::Pad6)),
    keyRow(CommandId::DecreaseToolParam, decreaseToolParam, ctrlKey(vk::Minus),
           ctrlKey(vk::PadMinus)),
    keyRow(CommandId::IncreaseToolParam, increaseToolParam, ctrlKey(vk::Equals),
           ctrlKey(vk::PadPlus)),
    withUi(keyRow(CommandId::AlignWallTextureCommand, alignWallTextureCommand, ctrlKey(vk::Period)),
           UiAction::AlignWallTexture),
    pressRow(CommandId::CtrlF6, ctrlKey(vk::F6), pressing({UiAction::AreaAnyPart})),
    pressRow(CommandId::CtrlF7, ctrlKey(vk::F7), pressing({UiAction::AreaWhollyInside})),
    pressRow(CommandId::CtrlF9, ctrlKey(vk::F9), pressing({UiAction::ToggleAutoWallRepeat})),
    pressRow(CommandId::CtrlW, ctrlKey('W').exceptInLiveView(),
             pressing({UiAction::ScriptEditor}, true)),
    // Ctrl alone, on the frame the key goes down.
    keyRow(CommandId::BooleanTargetMode, booleanTargetModeKey, wentDown(ctrlKey(vk::F8))),
    keyRow(CommandId::DragOrBooleanMode0, dragOrBooleanMode0Key, wentDown(ctrlKey(vk::F1))),
    keyRow(CommandId::DragOrBooleanMode1, dragOrBooleanMode1Key, wentDown(ctrlKey(vk::F2))),
    keyRow(CommandId::DragOrBooleanMode2, dragOrBooleanMode2Key, wentDown(ctrlKey(vk::F3))),
    keyRow(CommandId::DragOrBooleanMode3, dragOrBooleanMode3Key, wentDown(ctrlKey(vk::F4))),
    keyRow(CommandId::BooleanMode4, booleanMode4Key, wentDown(ctrlKey(vk::F5))),
    // Alt alone; the first extra mouse button also opens the side view.
    keyRow(CommandId::EnterSideView, enterSideView, altKey('Z'),
           wentDown(anyModifiers(vk::MouseExtra1)).onPlanViewOnly()),
    {.id = CommandId::ArrayTool,
     .caption = 832,
     .chords = {altKey('A')},
     .menuCode = 828,
     .uiAction = UiAction::SpriteArray,
     .handler = openSpriteArrayDialog},
    keyRow(CommandId::EnterMapView, enterMapView, altKey('M')),
    keyRow(CommandId::CycleSpriteOrientation, cycleSpriteOrientation, altKey('R')),
    keyRow(CommandId::PromptLotag, promptLotag, altKey('T')),
    keyRow(CommandId::PromptHitag, promptHitag, altKey('H')),
    keyRow(CommandId::PromptPalette, promptPalette, altKey('P')),
    keyRow(CommandId::PromptShade, promptShade, altKey('S')),
    {.id = CommandId::UnhideSprites,
     .caption = 1331,
     .chords = {altKey('I')},
     .menuCode = 866,
     .handler = unhideAllSprites},
    {.id = CommandId::RunScript,
     .caption = 1328,
     .chords = {altKey('E')},
     .menuCode = 864,
     .handler = runCurrentScript},
    keyRow(CommandId::ToggleFullscreen, toggleFullscreen, altKey(vk::Enter)),
    keyRow(CommandId::FillLoopWithSector, fillLoopWithSector, altKey('C')),
    keyRow(CommandId::SetFirstWallCommand, setFirstWallCommand, altKey('F')),
    withUi(keyRow(CommandId::OpenDriveList, openDriveList, altKey(vk::F1)), UiAction::DriveList),
    keyRow(CommandId::Enter3DView, enter3DView, altKey(vk::F11)),
    keyRow(CommandId::AreaSettingsMode, areaSettingsModeKey, wentDown(altKey(vk::F8))),
    // Ctrl and Alt.
    {.id = CommandId::Statistics,
     .caption = 842,
     .chords = {ctrlAltKey('S')},
     .menuCode = 838,
     .handler = openStatisticsPage},
    {.id = CommandId::ProblemList,
     .caption = 843,
     .chords = {ctrlAltKey('P')},
     .menuCode = 839,
     .handler = openReportPage},
    {.id = CommandId::RevertMap,
     .caption = 791,
     .chords = {ctrlAltKey('R')},
     .menuCode = 772,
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
     .handler = swapClipboardCommand},
    {.id = CommandId::UnhideSectors,
     .caption = 1333,
     .chords = {ctrlAltKey('I')},
     .menuCode = 868,
     .handler = unhideAllSectors},
    {.id = CommandId::StopRecording,
     .caption = 1293,
     .chords = {ctrlAltKey(vk::F1)},
     .menuCode = 860,
     .enabledWhen = recordingRuns,
     .handler = stopRecordingCommand},
    pressRow(CommandId::CtrlAltN, ctrlAltKey('N'), pressing({UiAction::SplitIsolatedLoops})),
    pressRow(CommandId::CtrlAltV, ctrlAltKey('V'),
             pressing({UiAction::ReverseSelectedLoops, UiAction::LinearCutTool,
                       UiAction::ResetSpriteOffsets})),
    pressRow(CommandId::CtrlAltC, ctrlAltKey('C'),
             pressing({UiAction::TriangleLoopsTool, UiAction::CompensateSpriteOffsets})),
    pressRow(CommandId::CtrlAltM, ctrlAltKey('M'),
             pressing({UiAction::MirrorAcrossLineTool, UiAction::AimSpritesTool})),
    pressRow(CommandId::CtrlAltH, ctrlAltKey('H'),
             pressing({UiAction::ZShiftPrompt, UiAction::RandomSpriteAngles})),
    pressRow(CommandId::CtrlAltF, ctrlAltKey('F'),
             pressing({UiAction::CurveThroughVerticesTool, UiAction::MakeSelectedWallsFirst})),
    pressRow(CommandId::CtrlAltB, ctrlAltKey('B'), pressing({UiAction::MergeVerticesTool})),
    pressRow(CommandId::CtrlAltO, ctrlAltKey('O'), pressing({UiAction::SelectOppositeWalls})),
    pressRow(CommandId::CtrlAltU, ctrlAltKey('U'),
             pressing({UiAction::DisconnectSelectedWalls, UiAction::RipFirstSelectedSector})),
    pressRow(CommandId::CtrlAltW, ctrlAltKey('W'),
             pressing({UiAction::ExtractSelLoops, UiAction::SplitWallsAtVertices})),
    pressRow(CommandId::CtrlAltE, ctrlAltKey('E'), pressing({UiAction::ExtractSelLoopsWithHoles})),
    pressRow(CommandId::CtrlAltL, ctrlAltKey('L'),
             pressing({UiAction::TransformBySegmentsTool, UiAction::WallLightingPage})),
    pressRow(CommandId::CtrlAltK, ctrlAltKey('K'), pressing({UiAction::QuadWarp1Tool})),
    pressRow(CommandId::CtrlAltQ, ctrlAltKey('Q'), pressing({UiAction::QuadWarp2Tool})),
    pressRow(CommandId::CtrlAlt1, ctrlAltKey('1'), pressing({UiAction::RegularPolygonTool})),
    pressRow(CommandId::CtrlAlt2, ctrlAltKey('2'), pressing({UiAction::EllipsePolygonTool})),
    pressRow(CommandId::CtrlAlt3, ctrlAltKey('3'), pressing({UiAction::CircleTool})),
    pressRow(CommandId::CtrlAlt4, ctrlAltKey('4'), pressing({UiAction::RectangleTool})),
    pressRow(CommandId::CtrlAlt5, ctrlAltKey('5'), pressing({UiAction::CurveShapeTool})),
    pressRow(CommandId::CtrlAlt6, ctrlAltKey('6'), pressing({UiAction::StrokeTool})),
    pressRow(CommandId::CtrlAlt7, ctrlAltKey('7'), pressing({UiAction::ReelSetupPage})),
    pressRow(CommandId::CtrlAlt8, ctrlAltKey('8'), pressing({UiAction::ArchSetupPage})),
    pressRow(CommandId::CtrlAlt9, ctrlAltKey('9'), pressing({UiAction::SphereSetupPage})),
    pressRow(CommandId::CtrlAlt0, ctrlAltKey('0'), pressing({UiAction::ProfileSweepPage})),
    pressRow(CommandId::CtrlAltMinus, ctrlAltKey(vk::Minus),
             pressing({UiAction::ProfileRevolvePage})),
    pressRow(CommandId::CtrlAltEquals, ctrlAltKey(vk::Equals),
             pressing({UiAction::TerrainSetupPage})),
    pressRow(CommandId::CtrlAltComma, ctrlAltKey(vk::Comma),
             pressing({UiAction::SectorsForwardOne})),
    pressRow(CommandId::CtrlAltPeriod, ctrlAltKey(vk::Period),
             pressing({UiAction::SectorsBackOne})),
    pressRow(CommandId::CtrlAltLeftBracket, ctrlAltKey(vk::LeftBracket),
             pressing({UiAction::SectorsToFront})),
    pressRow(CommandId::CtrlAltRightBracket, ctrlAltKey(vk::RightBracket),
             pressing({UiAction::SectorsToBack})),
    // Ctrl, Alt and Shift.
    keyRow(CommandId::OpenSparksPage, openSparksPage, ctrlAltShiftKey(vk::F10)),
    pressRow(CommandId::CtrlAltShiftP, ctrlAltShiftKey('P'), pressing({UiAction::ImageExport})),
    pressRow(CommandId::CtrlAltShiftT, ctrlAltShiftKey('T'),
             pressing({UiAction::ToggleAutoStartMove}, true)),
    pressRow(CommandId::CtrlAltShiftL, ctrlAltShiftKey('L'),
             pressing({UiAction::PickLightSpritesTool})),
    pressRow(CommandId::CtrlAltShiftR, ctrlAltShiftKey('R'),
             pressing({UiAction::ClearLightSprites})),
    pressRow(CommandId::CtrlAltShiftD, ctrlAltShiftKey('D'),
             pressing({UiAction::ShadeFromLightTool})),
    pressRow(CommandId::CtrlAltShiftS, ctrlAltShiftKey('S'), pressing({UiAction::CastShadowsTool})),
    // Ctrl and Shift.
    pressRow(CommandId::CtrlShiftGrave, ctrlShiftKey(vk::Grave),
             pressing({UiAction::ToggleShowSprites})),
    pressRow(CommandId::CtrlShift1, ctrlShiftKey('1'), pressing({UiAction::ToggleShowVertices})),
    pressRow(CommandId::CtrlShift2, ctrlShiftKey('2'), pressing({UiAction::ToggleShowWalls})),
    pressRow(CommandId::CtrlShift3, ctrlShiftKey('3'), pressing({UiAction::ToggleSectorHighlight})),
    pressRow(CommandId::CtrlShift4, ctrlShiftKey('4'),
             pressing({UiAction::ToggleSpriteOrientation})),
    pressRow(CommandId::CtrlShift5, ctrlShiftKey('5'), pressing({UiAction::ToggleSpriteTags})),
    pressRow(CommandId::CtrlShift6, ctrlShiftKey('6'), pressing({UiAction::ToggleSpritesFilled})),
    pressRow(CommandId::CtrlShift7, ctrlShiftKey('7'), pressing({UiAction::ToggleSpriteOffsets})),
    pressRow(CommandId::CtrlShift8, ctrlShiftKey('8'), pressing({UiAction::ToggleSpriteNumbers})),
    pressRow(CommandId::CtrlShift9, ctrlShiftKey('9'), pressing({UiAction::ToggleTagLabels})),
    pressRow(CommandId::CtrlShift0, ctrlShiftKey('0'), pressing({UiAction::ToggleWallVectors})),
    pressRow(CommandId::CtrlShiftMinus, ctrlShiftKey(vk::Minus),
             pressing({UiAction::ToggleSectorsFilled})),
    pressRow(CommandId::CtrlShiftBackspace, ctrlShiftKey(vk::Backspace),
             pressing({UiAction::ToggleTwoColorBlend})),
    pressRow(CommandId::CtrlShiftQ, ctrlShiftKey('Q').exceptInLiveView(),
             pressing({UiAction::ZRangeOff})),
    pressRow(CommandId::CtrlShiftW, ctrlShiftKey('W').exceptInLiveView(),
             pressing({UiAction::ZRangeByFloor})),
    pressRow(CommandId::CtrlShiftE, ctrlShiftKey('E').exceptInLiveView(),
             pressing({UiAction::ZRangeByCeiling})),
    pressRow(CommandId::CtrlShiftF11, ctrlShiftKey(vk::F11), pressing({UiAction::LightPlanView3D})),
    // No modifier; the second extra mouse button also opens the record editor.
    keyRow(CommandId::Keypad2Step, keypad2Step, plainKey(vk::Pad2)),
    keyRow(CommandId::Keypad8Step, keypad8Step, plainKey(vk::Pad8)),
    keyRow(CommandId::DecreaseXRepeat, decreaseXRepeat, plainKey(vk::Pad4)),
    keyRow(CommandId::IncreaseXRepeat, increaseXRepeat, plainKey(vk::Pad6)),
    keyRow(CommandId::OpenRecordEditor, openRecordEditorFromKey, plainKey('E'),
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
     .handler = openSettingsPage},
    keyRow(CommandId::ToggleMenuBar, toggleMenuBar, plainKey(vk::F9)),
    {.id = CommandId::DisplayOptions,
     .caption = 811,
     .chords = {plainKey(vk::F10)},
     .menuCode = 807,
     .uiAction = UiAction::DisplayOptions,
     .handler = openDisplayOptionsPage},
    {.id = CommandId::View3DFromStart,
     .caption = 848,
     .chords = {plainKey(vk::F11)},
     .menuCode = 844,
     .handler = enterWalkView},
    keyRow(CommandId::TakeScreenshot, takeScreenshot, plainKey(vk::F12)),
    keyRow(CommandId::PromptSectorLotag, promptSectorLotag, plainKey('T')),
    keyRow(CommandId::PromptSectorHitag, promptSectorHitag, plainKey('H')),
    keyRow(CommandId::ToggleSnapToGridKey, toggleSnapToGridFromKey, plainKey('L')),
    keyRow(CommandId::PromptSectorPalette, promptSectorPalette, plainKey('P')),
    keyRow(CommandId::InsertSprite, insertSprite, plainKey('S')),
    keyRow(CommandId::ToggleSpriteCentreOrBendWall, toggleSpriteCentreOrBendWall, plainKey('C')),
    keyRow(CommandId::AlignSpriteCommand, alignSpriteCommand, plainKey('O')),
    keyRow(CommandId::ToggleWallSegmentTool, toggleWallSegmentTool, plainKey('K')),
    keyRow(CommandId::NoOpCommand, noOpCommand, plainKey('A'), plainKey('Z')),
    keyRow(CommandId::ToggleOneSided, toggleOneSided, plainKey('1')),
    {.id = CommandId::SelectConnectedSky,
     .caption = 839,
     .chords = {plainKey('5')},
     .menuCode = 835,
     .handler = selectConnectedSkyCommand},
    {.id = CommandId::EqualizeSkyCeilings,
     .caption = 840,
     .chords = {plainKey('6')},
     .menuCode = 836,
     .scriptWord = "equalizeceilingheights",
     .handler = levelSkyCeilingsCommand},
    keyRow(CommandId::TogglePasteSlope, togglePasteSlope, plainKey('9')),
    keyRow(CommandId::ToggleAreaSelectShape, toggleAreaSelectShape, plainKey('0')),
    keyRow(CommandId::ShowPropertyBox, showPropertyBox, plainKey(vk::Grave)),
    keyRow(CommandId::GotoOtherWallSide, gotoOtherWallSide, plainKey(vk::Semicolon)),
    keyRow(CommandId::SlopeStep512Down, slopeStep512Down, plainKey(vk::LeftBracket)),
    keyRow(CommandId::SlopeStep512Up, slopeStep512Up, plainKey(vk::RightBracket)),
    keyRow(CommandId::MinusKeyCommand, minusKeyCommand, plainKey(vk::Minus),
           plainKey(vk::PadMinus)),
    keyRow(CommandId::PlusKeyCommand, plusKeyCommand, plainKey(vk::Equals), plainKey(vk::PadPlus)),
    keyRow(CommandId::CancelAction, cancelAction, plainKey(vk::Escape)),
    keyRow(CommandId::PageUpOrRaise, pageUpOrRaise, plainKey(vk::PageUp)),
    keyRow(CommandId::PageDownOrLower, pageDownOrLower, plainKey(vk::PageDown)),
    keyRow(CommandId::DropPointOrToggleCeilView, dropPointOrToggleCeilView,
           plainKey(vk::Backspace)),
    keyRow(CommandId::SpritesMode, spritesModeKey, wentDown(plainKey(vk::F2))),
    keyRow(CommandId::VerticesMode, verticesModeKey, wentDown(plainKey(vk::F3))),
    keyRow(CommandId::WallsMode, wallsModeKey, wentDown(plainKey(vk::F4))),
    keyRow(CommandId::SectorsMode, sectorsModeKey, wentDown(plainKey(vk::F5))),
    keyRow(CommandId::LoopsMode, loopsModeKey, wentDown(plainKey(vk::F6))),
    keyRow(CommandId::SpritesAndVerticesMode, spritesAndVerticesModeKey,
           wentDown(plainKey(vk::F7))),
    keyRow(CommandId::ToggleSectorRelativeAlign, toggleSectorRelativeAlign, plainKey('R')),
    keyRow(CommandId::CycleTextureFlip, cycleTextureFlip, plainKey('F')),
    keyRow(CommandId::ResetSpriteAngle, resetSpriteAngle, plainKey(vk::Comma).together(vk::Period)),
    keyRow(CommandId::RotateSpriteRight128, rotateSpriteRight128, plainKey(vk::Period)),
    keyRow(CommandId::RotateSpriteLeft128, rotateSpriteLeft128, plainKey(vk::Comma)),
    keyRow(CommandId::ConfirmOrPasteAttributes, confirmOrPasteAttributes, plainKey(vk::Enter)),
    keyRow(CommandId::HitSpace, hitSpace, plainKey(vk::Space)),
    keyRow(CommandId::ResetProperties, resetProperties, plainKey(vk::Slash)),
    {.id = CommandId::ViewBookmarksTool,
     .caption = 1287,
     .chords = {plainKey(vk::Backslash)},
     .menuCode = 855,
     .uiAction = UiAction::ViewBookmarks,
     .uiActionAlias = UiAction::SquareWallTexture,
     .handler = squareWallOrToggleBookmarks},
    keyRow(CommandId::NextFieldOrCopyAttributes, nextFieldOrCopyAttributes, plainKey(vk::Tab)),
    keyRow(CommandId::NavigatePrevious, navigatePrevious, plainKey(vk::Left)),
    keyRow(CommandId::NavigateNext, navigateNext, plainKey(vk::Right)),
    keyRow(CommandId::NavigateUp, navigateUp, plainKey(vk::Up)),
    keyRow(CommandId::NavigateDown, navigateDown, plainKey(vk::Down)),
    {.id = CommandId::PickSectorsToIntersect,
     .caption = 1330,
     .chords = {plainKey('I')},
     .menuCode = 865,
     .handler = hideSpritesOrIntersect},
    keyRow(CommandId::JumpToLinkedSprite, jumpToLinkedSprite, plainKey('W')),
    keyRow(CommandId::DeleteSelected, deleteSelected, plainKey(vk::Delete)),
    keyRow(CommandId::InsertVertexCommand, insertVertexCommand, plainKey(vk::Insert)),
    keyRow(CommandId::PlaceStartPosition, placeStartPosition, plainKey(vk::ScrollLock)),
    {.id = CommandId::PickSectorsToJoin,
     .caption = 830,
     .chords = {plainKey('J')},
     .menuCode = 826,
     .uiAction = UiAction::JoinSectors,
     .scriptWord = "joinselectedsectors",
     .handler = joinSectorsCommand},
    keyRow(CommandId::NormaliseAffineGrid, normaliseAffineGrid, plainKey('N')),
    // Without Ctrl and Alt; Shift limits a wall toggle to one side.
    keyRow(CommandId::ToggleBlocking, toggleBlocking, anyShiftKey('B')),
    keyRow(CommandId::ToggleWallMasking, toggleWallMasking, anyShiftKey('M')),
    keyRow(CommandId::ToggleWallSwapBottom, toggleWallSwapBottom, anyShiftKey('2')),
    // Shift alone.
    keyRow(CommandId::GridCoarser, gridCoarser, shiftKey('G')),
    keyRow(CommandId::ConvertSelection, convertSelection, shiftKey('C')),
    keyRow(CommandId::PromptSectorShade, promptSectorShade, shiftKey('S')),
    keyRow(CommandId::CycleTranslucency, cycleTranslucency, shiftKey('T')),
    keyRow(CommandId::RotateSpriteRight, rotateSpriteRight, shiftKey(vk::Period)),
    keyRow(CommandId::RotateSpriteLeft, rotateSpriteLeft, shiftKey(vk::Comma)),
    keyRow(CommandId::DecreaseSlope, decreaseSlope, shiftKey(vk::LeftBracket)),
    keyRow(CommandId::IncreaseSlope, increaseSlope, shiftKey(vk::RightBracket)),
    keyRow(CommandId::PasteTextureOnly, pasteTextureOnly, shiftKey(vk::Enter)),
    keyRow(CommandId::RaiseByKeyRepeat, raiseByKeyRepeat, shiftKey(vk::PageUp)),
    keyRow(CommandId::LowerByKeyRepeat, lowerByKeyRepeat, shiftKey(vk::PageDown)),
    keyRow(CommandId::RunToolAction, runToolAction, shiftKey(vk::Space),
           ctrlAnyShiftKey(vk::Space)),
    keyRow(CommandId::GridFiner, gridFiner, plainKey('G')),
    // V: with Shift alone the visibility prompt, else the tile picker (Alt: the hovered wall's
    // texture, Alt+Shift: its masked texture).
    keyRow(CommandId::PromptVisibility, promptVisibility, shiftKey('V')),
    keyRow(CommandId::OpenTilePicker, openTilePicker, KeyChord{'V', kUp, kEither, kUp},
           KeyChord{'V', kUp, kDown, kDown}),
    keyRow(CommandId::ToggleHitscan, toggleHitscan, ctrlAnyShiftKey('H')),
    // Toolbar buttons of the plan view's display.
    {.id = CommandId::ToggleSpritesFilledButton,
     .caption = 818,
     .uiAction = UiAction::ToggleSpritesFilled,
     .uiTrigger = UiTrigger::Press,
     .handler = toggleSpritesFilledButton},
    {.id = CommandId::ToggleSectorsFilledButton,
     .caption = 823,
     .uiAction = UiAction::ToggleSectorsFilled,
     .uiTrigger = UiTrigger::Press,
     .handler = toggleSectorsFilledButton},
    // Toolbar buttons of the record editor.
    {.id = CommandId::RecordEditorPrevious,
     .caption = 571,
     .pages = PageSet::only({Page::RecordEditor}),
     .uiAction = UiAction::RecordEditorPrevious,
     .handler = previousRecordInEditor},
    {.id = CommandId::RecordEditorNext,
     .caption = 572,
     .pages = PageSet::only({Page::RecordEditor}),
     .uiAction = UiAction::RecordEditorNext,
     .handler = nextRecordInEditor},
    {.id = CommandId::RecordEditorApplyAndClear,
     .caption = 573,
     .pages = PageSet::only({Page::RecordEditor}),
     .uiAction = UiAction::RecordEditorApplyAndClear,
     .handler = applyAndClearRecordEditor},
    // The live 3D view's edit keys: tried before every other chord there (Ctrl, Alt and Shift
    // as each key's test gives them; "any" looks at none).
    live3dRow(CommandId::Live3dCopyAttributes, copyAttributes3d,
              live3d(vk::Tab, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dPasteAttributes, pasteAttributes3d,
              live3d(vk::Enter, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dKeypad2, keypad2Texture3d,
              live3d(vk::Pad2, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dKeypad8, keypad8Texture3d,
              live3d(vk::Pad8, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dKeypad4, keypad4Texture3d,
              live3d(vk::Pad4, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dKeypad6, keypad6Texture3d,
              live3d(vk::Pad6, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dResetTexture, resetTexture3d,
              live3d(vk::Slash, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dSquareWalls, squareWalls3d,
              live3d(vk::Backslash, kEither, kEither, kEither)),
    live3dRow(CommandId::Live3dCycleFlip, cycleFlip3d, live3d('F', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dPromptShade, promptShade3d, live3d('S', kUp, kDown, kUp)),
    live3dRow(CommandId::Live3dShadeUp, shadeUp3d, live3d(vk::Minus, kUp, kEither, kUp),
              live3d(vk::PadMinus, kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dShadeDown, shadeDown3d, live3d(vk::Equals, kUp, kEither, kUp),
              live3d(vk::PadPlus, kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dPromptPal, promptPal3d, live3d('P', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dCycleTranslucency, cycleTranslucency3d,
              live3d('T', kUp, kEither, kDown)),
    live3dRow(CommandId::Live3dPromptLotag, promptLotag3d, live3d('T', kUp, kEither, kUp)),
    live3dRow(CommandId::Live3dPromptHitag, promptHitag3d, live3d('H', kUp, kEither, kUp)),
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
    uiRow(CommandId::UiPlanViewPage, UiAction::PlanViewPage, UiTrigger::Press, showPlanViewPage),
    uiRow(CommandId::UiSideViewPage, UiAction::SideViewPage, UiTrigger::Press, showSideViewPage),
    uiRow(CommandId::UiRecordEditorPage, UiAction::RecordEditorPage, UiTrigger::Press,
          showRecordEditorPage),
    uiRow(CommandId::UiProblemListPage, UiAction::ProblemListPage, UiTrigger::Press,
          showProblemListPage),
    uiRow(CommandId::UiStatisticsPage, UiAction::StatisticsPage, UiTrigger::Press,
          showStatisticsPage),
    uiRow(CommandId::UiSpritesMode, UiAction::SpritesMode, UiTrigger::Press, chooseSpritesMode),
    uiRow(CommandId::UiVerticesMode, UiAction::VerticesMode, UiTrigger::Press, chooseVerticesMode),
    uiRow(CommandId::UiWallsMode, UiAction::WallsMode, UiTrigger::Press, chooseWallsMode),
    uiRow(CommandId::UiSectorsMode, UiAction::SectorsMode, UiTrigger::Press, chooseSectorsMode),
    uiRow(CommandId::UiLoopsMode, UiAction::LoopsMode, UiTrigger::Press, chooseLoopsMode),
    uiRow(CommandId::UiSpritesAndVerticesMode, UiAction::SpritesAndVerticesMode, UiTrigger::Press,
          chooseSpritesAndVerticesMode),
    uiRow(CommandId::UiBooleanTargetMode, UiAction::BooleanTargetMode, UiTrigger::Press,
          chooseBooleanTargetMode),
    uiRow(CommandId::UiAreaSettingsMode, UiAction::AreaSettingsMode, UiTrigger::Press,
          chooseAreaSettingsMode),
    uiRow(CommandId::UiToggleGrid, UiAction::ToggleGrid, UiTrigger::Press, toggleGridButton),
    uiRow(CommandId::UiToggleCeilingView, UiAction::ToggleCeilingView, UiTrigger::Press,
          toggleCeilingViewButton),
    uiRow(CommandId::UiZRangeOff, UiAction::ZRangeOff, UiTrigger::Press, zRangeOff),
    uiRow(CommandId::UiZRangeByFloor, UiAction::ZRangeByFloor, UiTrigger::Press, zRangeByFloor),
    uiRow(CommandId::UiZRangeByCeiling, UiAction::ZRangeByCeiling, UiTrigger::Press,
          zRangeByCeiling),
    uiRow(CommandId::UiBooleanNone, UiAction::BooleanNone, UiTrigger::Press, chooseBooleanNone),
    uiRow(CommandId::UiBooleanIntersect, UiAction::BooleanIntersect, UiTrigger::Press,
          chooseBooleanIntersect),
    uiRow(CommandId::UiBooleanJoin, UiAction::BooleanJoin, UiTrigger::Press, chooseBooleanJoin),
    uiRow(CommandId::UiBooleanSubtract, UiAction::BooleanSubtract, UiTrigger::Press,
          chooseBooleanSubtract),
    uiRow(CommandId::UiBooleanRip, UiAction::BooleanRip, UiTrigger::Press, chooseBooleanRip),
    uiRow(CommandId::UiAreaRectangle, UiAction::AreaRectangle, UiTrigger::Press,
          areaRectangleButton),
    uiRow(CommandId::UiAreaCircle, UiAction::AreaCircle, UiTrigger::Press, areaCircleButton),
    uiRow(CommandId::UiToggleDepthSortFirst3d, UiAction::ToggleDepthSortFirst3d, UiTrigger::Press,
          toggleDepthSortFirst3d),
    uiRow(CommandId::UiToggleDepthSortRest3d, UiAction::ToggleDepthSortRest3d, UiTrigger::Press,
          toggleDepthSortRest3d),
    uiRow(CommandId::UiToggleDither3d, UiAction::ToggleDither3d, UiTrigger::Press, toggleDither3d),
    uiRow(CommandId::UiToggleClear3d, UiAction::ToggleClear3d, UiTrigger::Press, toggleClear3d),
    uiRow(CommandId::UiToggleMouseLook3d, UiAction::ToggleMouseLook3d, UiTrigger::Press,
          toggleMouseLook3d),
    uiRow(CommandId::UiIntersectSectorsTool, UiAction::IntersectSectorsTool, UiTrigger::Release,
          startIntersectSectorsTool),
    uiRow(CommandId::UiJoinSectorsTool, UiAction::JoinSectorsTool, UiTrigger::Release,
          startJoinSectorsTool),
    uiRow(CommandId::UiSubtractSectorsTool, UiAction::SubtractSectorsTool, UiTrigger::Release,
          startSubtractSectorsTool),
    uiRow(CommandId::UiTransformBySegmentsTool, UiAction::TransformBySegmentsTool,
          UiTrigger::Release, startTransformBySegmentsTool),
    uiRow(CommandId::UiQuadWarp1Tool, UiAction::QuadWarp1Tool, UiTrigger::Release,
          startQuadWarp1Tool),
    uiRow(CommandId::UiQuadWarp2Tool, UiAction::QuadWarp2Tool, UiTrigger::Release,
          startQuadWarp2Tool),
    uiRow(CommandId::UiMirrorAcrossLineTool, UiAction::MirrorAcrossLineTool, UiTrigger::Release,
          startMirrorAcrossLineTool),
    uiRow(CommandId::UiPlaceStartPositionTool, UiAction::PlaceStartPositionTool, UiTrigger::Release,
          startPlaceStartPositionTool),
    uiRow(CommandId::UiAimSpritesTool, UiAction::AimSpritesTool, UiTrigger::Release,
          startAimSpritesTool),
    uiRow(CommandId::UiCurveThroughVerticesTool, UiAction::CurveThroughVerticesTool,
          UiTrigger::Release, startCurveThroughVerticesTool),
    uiRow(CommandId::UiLinearCutTool, UiAction::LinearCutTool, UiTrigger::Release,
          startLinearCutFromToolbar),
    uiRow(CommandId::UiDivideWallTool, UiAction::DivideWallTool, UiTrigger::Release,
          startDivideWallTool),
    uiRow(CommandId::UiCurveWallTool, UiAction::CurveWallTool, UiTrigger::Release,
          startCurveWallTool),
    uiRow(CommandId::UiTriangleLoopsTool, UiAction::TriangleLoopsTool, UiTrigger::Release,
          startTriangleLoopsTool),
    uiRow(CommandId::UiMergeVerticesTool, UiAction::MergeVerticesTool, UiTrigger::Release,
          startMergeVerticesTool),
    uiRow(CommandId::UiPickLightSpritesTool, UiAction::PickLightSpritesTool, UiTrigger::Release,
          startPickLightSpritesTool),
    uiRow(CommandId::UiShadeFromLightTool, UiAction::ShadeFromLightTool, UiTrigger::Release,
          startShadeFromLightTool),
    uiRow(CommandId::UiCastShadowsTool, UiAction::CastShadowsTool, UiTrigger::Release,
          startCastShadowsTool),
    uiRow(CommandId::UiStrokeTool, UiAction::StrokeTool, UiTrigger::Release, startStrokeTool),
    uiRow(CommandId::UiRegularPolygonTool, UiAction::RegularPolygonTool, UiTrigger::Release,
          startRegularPolygonTool),
    uiRow(CommandId::UiEllipsePolygonTool, UiAction::EllipsePolygonTool, UiTrigger::Release,
          startEllipsePolygonTool),
    uiRow(CommandId::UiCircleTool, UiAction::CircleTool, UiTrigger::Release, startCircleTool),
    uiRow(CommandId::UiRectangleTool, UiAction::RectangleTool, UiTrigger::Release,
          startRectangleTool),
    uiRow(CommandId::UiCurveShapeTool, UiAction::CurveShapeTool, UiTrigger::Release,
          startCurveShapeTool),
    uiRow(CommandId::UiPickPointOnMap, UiAction::PickPointOnMap, UiTrigger::Release,
          pickPointOnMap),
    uiRow(CommandId::UiTerrainSetupPage, UiAction::TerrainSetupPage, UiTrigger::Release,
          openTerrainSetupPage),
    uiRow(CommandId::UiWallLightingPage, UiAction::WallLightingPage, UiTrigger::Release,
          openWallLightingPage),
    uiRow(CommandId::UiLightPlanView3D, UiAction::LightPlanView3D, UiTrigger::Release,
          openLightPlanView3D),
    uiRow(CommandId::UiReelSetupPage, UiAction::ReelSetupPage, UiTrigger::Release,
          openReelSetupPage),
    uiRow(CommandId::UiArchSetupPage, UiAction::ArchSetupPage, UiTrigger::Release,
          openArchSetupPage),
    uiRow(CommandId::UiSphereSetupPage, UiAction::SphereSetupPage, UiTrigger::Release,
          openSphereSetupPage),
    uiRow(CommandId::UiProfileSweepPage, UiAction::ProfileSweepPage, UiTrigger::Release,
          openProfileSweepPage),
    uiRow(CommandId::UiProfileRevolvePage, UiAction::ProfileRevolvePage, UiTrigger::Release,
          openProfileRevolvePage),
    withWord(uiRow(CommandId::UiResetSpriteOffsets, UiAction::ResetSpriteOffsets,
                   UiTrigger::Release, resetSpriteOffsetsCommand),
             "resetspriteoffsets"),
    withWord(uiRow(CommandId::UiCompensateSpriteOffsets, UiAction::CompensateSpriteOffsets,
                   UiTrigger::Release, compensateSpriteOffsetsCommand),
             "compensatespriteoffsets"),
    uiRow(CommandId::UiClearLightSprites, UiAction::ClearLightSprites, UiTrigger::Release,
          clearLightSpritesCommand),
    withWord(uiRow(CommandId::UiSelectOppositeWalls, UiAction::SelectOppositeWalls,
                   UiTrigger::Release, selectOppositeWallsCommand),
             "selectoppositewalls"),
    withWord(uiRow(CommandId::UiExtractSelLoops, UiAction::ExtractSelLoops, UiTrigger::Release,
                   extractSelLoopsCommand),
             "extractselloops"),
    withWord(uiRow(CommandId::UiExtractSelLoopsWithHoles, UiAction::ExtractSelLoopsWithHoles,
                   UiTrigger::Release, extractSelLoopsWithHolesCommand),
             "extractselloopswi"),
    uiRow(CommandId::UiDisconnectSelectedWalls, UiAction::DisconnectSelectedWalls,
          UiTrigger::Release, disconnectSelectedWallsCommand),
    uiRow(CommandId::UiPasteInPlace, UiAction::PasteInPlace, UiTrigger::Release,
          pasteInPlaceCommand),
    uiRow(CommandId::UiRipFirstSelectedSector, UiAction::RipFirstSelectedSector, UiTrigger::Release,
          ripFirstSelectedSectorCommand),
    uiRow(CommandId::UiSplitWallsAtVertices, UiAction::SplitWallsAtVertices, UiTrigger::Release,
          splitWallsAtVerticesCommand),
    uiRow(CommandId::UiDeleteSelectedSprites, UiAction::DeleteSelectedSprites, UiTrigger::Release,
          deleteSelectedSpritesCommand),
    uiRow(CommandId::UiCopySelectedSprites, UiAction::CopySelectedSprites, UiTrigger::Release,
          copySelectedSpritesCommand),
    uiRow(CommandId::UiDeleteSelectedWalls, UiAction::DeleteSelectedWalls, UiTrigger::Release,
          deleteSelectedWallsCommand),
    uiRow(CommandId::UiSplitIsolatedLoops, UiAction::SplitIsolatedLoops, UiTrigger::Release,
          splitSelectedSectorsCommand),
    uiRow(CommandId::UiDeleteSelectedVertices, UiAction::DeleteSelectedVertices, UiTrigger::Release,
          deleteSelectedVerticesCommand),
    uiRow(CommandId::UiDeleteSelectedSectors, UiAction::DeleteSelectedSectors, UiTrigger::Release,
          deleteSelectedSectorsCommand),
    uiRow(CommandId::UiDeleteSelectedLoops, UiAction::DeleteSelectedLoops, UiTrigger::Release,
          deleteSelectedLoopsCommand),
    uiRow(CommandId::UiAlignSelectedSprites, UiAction::AlignSelectedSprites, UiTrigger::Release,
          alignSelectedSpritesCommand),
    uiRow(CommandId::UiRandomSpriteAngles, UiAction::RandomSpriteAngles, UiTrigger::Release,
          randomSpriteAnglesCommand),
    uiRow(CommandId::UiReverseSelectedLoops, UiAction::ReverseSelectedLoops, UiTrigger::Release,
          reverseSelectedLoopsCommand),
    withWord(uiRow(CommandId::UiMakeSelectedWallsFirst, UiAction::MakeSelectedWallsFirst,
                   UiTrigger::Release, makeSelectedWallsFirstCommand),
             "makeselectedwallsfirst"),
    uiRow(CommandId::UiClearBooleanTarget, UiAction::ClearBooleanTarget, UiTrigger::Release,
          clearBooleanTarget),
    uiRow(CommandId::UiSectorsForwardOne, UiAction::SectorsForwardOne, UiTrigger::Release,
          sectorsForwardOne),
    uiRow(CommandId::UiSectorsBackOne, UiAction::SectorsBackOne, UiTrigger::Release,
          sectorsBackOne),
    uiRow(CommandId::UiSectorsToFront, UiAction::SectorsToFront, UiTrigger::Release,
          sectorsToFront),
    uiRow(CommandId::UiSectorsToBack, UiAction::SectorsToBack, UiTrigger::Release, sectorsToBack),
    uiRow(CommandId::UiZShiftPrompt, UiAction::ZShiftPrompt, UiTrigger::Release, openZShiftPrompt),
    uiRow(CommandId::UiProfileZoomIn, UiAction::ProfileZoomIn, UiTrigger::Release, profileZoomIn),
    uiRow(CommandId::UiProfileZoomOut, UiAction::ProfileZoomOut, UiTrigger::Release,
          profileZoomOut),
    uiRow(CommandId::UiNextDocumentPage, UiAction::NextDocumentPage, UiTrigger::Release,
          nextDocumentPage),
    uiRow(CommandId::UiPreviousDocumentPage, UiAction::PreviousDocumentPage, UiTrigger::Release,
          previousDocumentPage),
};

// Where each id's row lies; -1 for none, which the check below refuses.
constexpr auto kRowOfId = [] {
    std::array<int32_t, kCommandIdCount> at{};
    at.fill(-1);
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (size_t(kRows[i].id) < kCommandIdCount) at[size_t(kRows[i].id)] = int32_t(i);
    return at;
}();

constexpr bool everyIdHasOneRow() {
    std::array<int32_t, kCommandIdCount> rows{};
    for (const CommandRow& r : kRows) {
        if (size_t(r.id) >= kCommandIdCount) return false;
        ++rows[size_t(r.id)];
    }
    return std::all_of(rows.begin(), rows.end(), [](int32_t n) { return n == 1; });
}
static_assert(everyIdHasOneRow(), "each command id needs exactly one row");

}  // namespace

std::span<const CommandRow> commandTable() {
    return kRows;
}

const CommandRow& commandRow(CommandId id) {
    static constexpr CommandRow kNoCommand{};
    const auto i = size_t(id);
    return i < kCommandIdCount ? kRows[size_t(kRowOfId[i])] : kNoCommand;
}

const CommandRow* findMenuCommand(int32_t code) {
    if (code < kFirstMenuCommand || code > kLastMenuCommand) return nullptr;
    for (const CommandRow& r : kRows)
        if (r.menuCode == code) return &r;
    return nullptr;
}

const CommandRow* findUiAction(int32_t code) {
    if (code < 0) return nullptr;
    for (const CommandRow& r : kRows)
        if (int32_t(r.uiAction) == code || int32_t(r.uiActionAlias) == code) return &r;
    return nullptr;
}

const CommandRow* findCommandByScriptWord(std::string_view word) {
    if (word.empty()) return nullptr;
    for (const CommandRow& r : kRows)
        if (r.scriptWord == word) return &r;
    return nullptr;
}

namespace {

// The key's name in a shortcut text; empty for a key the menus never name.
std::string keyName(uint8_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= vk::F1 && key <= vk::F12) {
        std::string name = "F";
        name += std::to_string(key - vk::F1 + 1);
        return name;
    }
    switch (key) {
        case vk::Backspace:
            return "Backspace";
        case vk::Delete:
            return "Delete";
        case vk::Backslash:
            return "BackSlash";
        default:
            return "";
    }
}

}  // namespace

std::string shortcutLabel(const CommandRow& row) {
    const KeyChord& c = row.shortcutOf ? commandRow(*row.shortcutOf).chords[0] : row.chords[0];
    const std::string key = keyName(c.key);
    if (key.empty()) return "";
    std::string text = "[";
    if (c.ctrl == ModifierNeed::Down) text += "CTRL+";
    if (c.alt == ModifierNeed::Down) text += "ALT+";
    if (c.shift == ModifierNeed::Down) text += "SHIFT+";
    return text + key + "]";
}

void CommandRow::run(Editor& ed) const {
    if (handler == nullptr) return;
    if (id != CommandId::CancelAction && dragUnderWay(ed)) cancelDrag(ed);
    handler(ed);
}

bool commandApplies(const CommandRow& row, const Editor& ed) {
    return row.pages.has(ed.app.currentPage);
}

void runCommand(Editor& ed, CommandId id) {
    const CommandRow& row = commandRow(id);
    if (commandApplies(row, ed)) row.run(ed);
}

namespace {

bool modifierAgrees(ModifierNeed need, uint8_t held) {
    switch (need) {
        case ModifierNeed::Up:
            return held == 0;
        case ModifierNeed::Down:
            return held != 0;
        case ModifierNeed::Either:
            return true;
    }
    return false;
}

}  // namespace

bool chordMatches(const KeyChord& chord, const ChordContext& where, const InputState& in) {
    if (chord.key == 0 || !modifierAgrees(chord.ctrl, where.ctrlHeld) ||
        !modifierAgrees(chord.alt, where.altHeld) || !modifierAgrees(chord.shift, where.shiftHeld))
        return false;
    if (chord.yieldsToLiveView && where.liveView) return false;
    if (chord.liveViewFirst && !where.liveView) return false;
    if (chord.planViewOnly && where.page != Page::PlanView) return false;
    if (chord.trigger == KeyTrigger::WentDown)
        return keyWentDown(in, chord.key) && (chord.key2 == 0 || keyWentDown(in, chord.key2));
    return in.keyPressed[chord.key] != 0 && (chord.key2 == 0 || in.keyPressed[chord.key2] != 0);
}

}  // namespace korvel
