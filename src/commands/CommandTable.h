// The command table: one row for every command the keys, the pull-down menus, the toolbar, the
// window and scripts can run, saying how each reaches it, where it applies, how menus show it,
// and what runs. The dispatchers look commands up here; nothing else lists them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "editor/AppState.h"
#include "editor/ChordContext.h"
#include "map/Selection.h"
#include "platform/Platform.h"
#include "ui/UiAction.h"
#include "views/Tool.h"

namespace korvel {

struct AppState;
struct ChromeFacts;
struct InputState;

struct Editor;
class MapEdit;

enum class CommandId : uint16_t {
    // The pull-down menus' commands, in the order of their codes (768..868).
    NewMap,
    OpenMap,
    SaveMap,
    SaveMapAs,
    RevertMap,
    MergeMap,
    RestoreAutosave,
    OpenRecent0,
    OpenRecent1,
    OpenRecent2,
    OpenRecent3,
    OpenRecent4,
    OpenRecent5,
    OpenRecent6,
    OpenRecent7,
    OpenRecent8,
    OpenRecent9,
    OpenRecent10,
    OpenRecent11,
    OpenRecent12,
    OpenRecent13,
    OpenRecent14,
    Quit,
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    DeselectAll,
    InvertSelection,
    DragFree,
    DragMove,
    DragRotate,
    DragScale,
    Find,
    EditRecords,
    SetGridSize,
    ToggleSnapToGrid,
    DisplayOptions,
    ToggleShowSprites,
    ToggleShowVertices,
    ToggleShowWalls,
    ToggleSectorHighlight,
    ToggleSpriteOrientation,
    ToggleSpriteTags,
    ToggleSpritesFilled,
    ToggleSpriteOffsets,
    ToggleSpriteNumbers,
    ToggleTagLabels,
    ToggleWallVectors,
    ToggleSectorsFilled,
    ToggleGrid,
    ToggleTwoColorBlend,
    ToggleCeilingView,
    MirrorX,
    MirrorY,
    FlipSectorsUpsideDown,
    PickSectorsToJoin,
    LinearCut,
    ArrayTool,
    JoinSectorsTool,
    IntersectSectorsTool,
    SubtractSectorsTool,
    TransformBySegmentsTool,
    QuadWarp1Tool,
    QuadWarp2Tool,
    SelectConnectedSky,
    EqualizeSkyCeilings,
    GeneralOptions,
    Statistics,
    ProblemList,
    RepairWallLinks,
    DeleteZeroLengthWalls,
    RefindSpriteSectors,
    FindStartSector,
    View3DFromStart,
    Help,
    About,
    AreaAnyPart,
    AreaWhollyInside,
    AreaRectangle,
    AreaCircle,
    ToggleAutoWallRepeat,
    ToggleAutoStartMove,
    SwapClipboard,
    AffineGridTool,
    ViewBookmarksTool,
    ImageExport,
    ScriptEditor,
    StartRecording,
    CancelRecording,
    StopRecording,
    PlayDemo,
    Calculator,
    View3DLive,
    RunScript,
    PickSectorsToIntersect,
    UnhideSprites,
    HideSectors,
    UnhideSectors,

    // Commands no menu item names.
    QuitByWindow,  // closing the window

    // The keyboard's commands, in the order the key dispatcher tries them within this block (the
    // menu commands above that have keys of their own take their places among them).
    PromptStatnumOrToggleExpand,
    ToggleParallax,
    CutCommand,
    CopyCommand,
    PasteCommand,
    PasteAttributesAroundLoop,
    RaiseBy8192,
    LowerBy8192,
    CloneSelectionCommand,
    DeleteSectorsCommand,
    NudgeSelectionLeft,
    NudgeSelectionRight,
    NudgeSelectionUp,
    NudgeSelectionDown,
    CopyTextureOnly,
    IncreaseWallYPan,
    DecreaseWallYPan,
    DecreaseWallXPan,
    IncreaseWallXPan,
    DecreaseToolParam,
    IncreaseToolParam,
    AlignWallTextureCommand,
    BooleanTargetMode,
    DragOrBooleanMode0,
    DragOrBooleanMode1,
    DragOrBooleanMode2,
    DragOrBooleanMode3,
    BooleanMode4,
    EnterSideView,
    EnterMapView,
    CycleSpriteOrientation,
    PromptLotag,
    PromptHitag,
    PromptPalette,
    PromptShade,
    ToggleFullscreen,
    FillLoopWithSector,
    SetFirstWallCommand,
    OpenDriveList,
    Enter3DView,
    AreaSettingsMode,
    OpenSparksPage,
    DecreaseYRepeat,
    IncreaseYRepeat,
    DecreaseXRepeat,
    IncreaseXRepeat,
    OpenRecordEditor,
    ToggleMenuBar,
    TakeScreenshot,
    PromptSectorLotag,
    PromptSectorHitag,
    ToggleSnapToGridKey,
    PromptSectorPalette,
    InsertSprite,
    ToggleSpriteCentreOrBendWall,
    AlignSpriteCommand,
    ToggleWallSegmentTool,
    NoOpCommand,
    ToggleOneSided,
    TogglePasteSlope,
    ToggleAreaSelectShape,
    ShowPropertyBox,
    GotoOtherWallSide,
    SlopeStep512Down,
    SlopeStep512Up,
    StepValueDown,
    StepValueUp,
    CancelAction,
    PreviousListPageOrRaise,
    NextListPageOrLower,
    DropPointOrToggleCeilView,
    SpritesMode,
    VerticesMode,
    WallsMode,
    SectorsMode,
    LoopsMode,
    SpritesAndVerticesMode,
    ToggleSectorRelativeAlign,
    CycleTextureFlip,
    ResetSpriteAngle,
    RotateSpriteRight128,
    RotateSpriteLeft128,
    ConfirmOrPasteAttributes,
    PrimaryAction,
    ResetProperties,
    NextFieldOrCopyAttributes,
    NavigatePrevious,
    NavigateNext,
    NavigateUp,
    NavigateDown,
    JumpToLinkedSprite,
    DeleteSelected,
    InsertVertexCommand,
    PlaceStartPosition,
    NormaliseAffineGrid,
    ToggleBlocking,
    ToggleWallMasking,
    ToggleWallSwapBottom,
    GridCoarser,
    ConvertSelection,
    PromptSectorShade,
    CycleTranslucency,
    RotateSpriteRight,
    RotateSpriteLeft,
    DecreaseSlope,
    IncreaseSlope,
    PasteTextureOnly,
    RaiseByKeyRepeat,
    LowerByKeyRepeat,
    RunToolAction,
    GridFiner,
    PromptVisibility,
    OpenTilePicker,
    ToggleHitscan,

    // Toolbar buttons of the plan view's display.
    ToggleSpritesFilledButton,
    ToggleSectorsFilledButton,

    // Toolbar buttons of the record editor.
    RecordEditorPrevious,
    RecordEditorNext,
    RecordEditorApplyAndClear,

    // The live 3D view's edit keys, in the order they are tried.
    Live3dCopyAttributes,
    Live3dPasteAttributes,
    Live3dTextureStepDown,
    Live3dTextureStepUp,
    Live3dTextureStepLeft,
    Live3dTextureStepRight,
    Live3dResetTexture,
    Live3dSquareWalls,
    Live3dCycleFlip,
    Live3dPromptShade,
    Live3dShadeUp,
    Live3dShadeDown,
    Live3dPromptPal,
    Live3dCycleTranslucency,
    Live3dPromptLotag,
    Live3dPromptHitag,
    Live3dPickTile,
    Live3dToggleBottomAlign,
    Live3dResetSpriteAngle,
    Live3dTurnSpriteLeft,
    Live3dAlignOrTurnRight,
    Live3dToggleSpriteBit128,
    Live3dLowerSprites,
    Live3dRaiseSprites,
    Live3dToggleSpriteBit64,
    Live3dToggleSectorBit8,
    Live3dToggleParallax,
    Live3dToggleRelativeAlign,
    Live3dPromptVisibility,

    // The other toolbar and UI items, in the order of the press table and then the release
    // table.
    UiPlanViewPage,
    UiSideViewPage,
    UiRecordEditorPage,
    UiProblemListPage,
    UiStatisticsPage,
    UiSpritesMode,
    UiVerticesMode,
    UiWallsMode,
    UiSectorsMode,
    UiLoopsMode,
    UiSpritesAndVerticesMode,
    UiBooleanTargetMode,
    UiAreaSettingsMode,
    UiToggleGrid,
    UiToggleCeilingView,
    UiZRangeOff,
    UiZRangeByFloor,
    UiZRangeByCeiling,
    UiBooleanNone,
    UiBooleanIntersect,
    UiBooleanJoin,
    UiBooleanSubtract,
    UiBooleanRip,
    UiAreaRectangle,
    UiAreaCircle,
    UiToggleDepthSortFirst3d,
    UiToggleDepthSortRest3d,
    UiToggleDither3d,
    UiToggleClear3d,
    UiToggleMouseLook3d,
    UiIntersectSectorsTool,
    UiJoinSectorsTool,
    UiSubtractSectorsTool,
    UiTransformBySegmentsTool,
    UiQuadWarp1Tool,
    UiQuadWarp2Tool,
    UiMirrorAcrossLineTool,
    UiPlaceStartPositionTool,
    UiAimSpritesTool,
    UiCurveThroughVerticesTool,
    UiLinearCutTool,
    UiDivideWallTool,
    UiCurveWallTool,
    UiTriangleLoopsTool,
    UiMergeVerticesTool,
    UiPickLightSpritesTool,
    UiShadeFromLightTool,
    UiCastShadowsTool,
    UiStrokeTool,
    UiRegularPolygonTool,
    UiEllipsePolygonTool,
    UiCircleTool,
    UiRectangleTool,
    UiCurveShapeTool,
    UiPickPointOnMap,
    UiTerrainSetupPage,
    UiWallLightingPage,
    UiLightPlanView3D,
    UiReelSetupPage,
    UiArchSetupPage,
    UiSphereSetupPage,
    UiProfileSweepPage,
    UiProfileRevolvePage,
    UiResetSpriteOffsets,
    UiCompensateSpriteOffsets,
    UiClearLightSprites,
    UiSelectOppositeWalls,
    UiExtractSelLoops,
    UiExtractSelLoopsWithHoles,
    UiDisconnectSelectedWalls,
    UiPasteInPlace,
    UiRipFirstSelectedSector,
    UiSplitWallsAtVertices,
    UiDeleteSelectedSprites,
    UiCopySelectedSprites,
    UiDeleteSelectedWalls,
    UiSplitIsolatedLoops,
    UiDeleteSelectedVertices,
    UiDeleteSelectedSectors,
    UiDeleteSelectedLoops,
    UiAlignSelectedSprites,
    UiRandomSpriteAngles,
    UiReverseSelectedLoops,
    UiMakeSelectedWallsFirst,
    UiClearBooleanTarget,
    UiSectorsForwardOne,
    UiSectorsBackOne,
    UiSectorsToFront,
    UiSectorsToBack,
    UiZShiftPrompt,
    UiProfileZoomIn,
    UiProfileZoomOut,
    UiNextDocumentPage,
    UiPreviousDocumentPage,

    // The subtraction's two-pick key, apart from the menu item that starts the tool unpicked.
    PickSectorsToSubtract,
};
// The number of ids: a new id goes last and this follows it.
constexpr size_t kCommandIdCount = size_t(CommandId::PickSectorsToSubtract) + 1;

// The codes of the pull-down menus' commands (hoveredElement while an item is under the mouse).
constexpr int32_t kFirstMenuCommand = 768;
constexpr int32_t kLastMenuCommand = 868;

// What a key chord asks of a modifier.
enum class ModifierNeed : uint8_t { Up, Down, Either };

// When a chord fires: on each press and auto-repeat of its key (and the dispatcher consumes the
// press), or only on the frame the key goes down.
enum class KeyTrigger : uint8_t { Pressed, WentDown };

struct KeyChord {
    uint8_t key = 0;  // virtual key; 0 in an unused place
    ModifierNeed ctrl = ModifierNeed::Up;
    ModifierNeed alt = ModifierNeed::Up;
    ModifierNeed shift = ModifierNeed::Up;
    KeyTrigger trigger = KeyTrigger::Pressed;
    // The live 3D view flies with this key, so there the binding stands aside.
    bool yieldsToLiveView = false;
    // A chord of the plan view alone (the mouse's extra buttons).
    bool planViewOnly = false;
    // A second key pressed with the first: both going down in the same frame (the platform puts
    // two keys pressed together into one frame, KeyPair). The chord takes both presses. Such a
    // chord comes before the chords of either key alone.
    uint8_t key2 = 0;

    constexpr bool operator==(const KeyChord&) const = default;

    constexpr KeyChord exceptInLiveView() const {
        KeyChord c = *this;
        c.yieldsToLiveView = true;
        return c;
    }
    constexpr KeyChord onPlanViewOnly() const {
        KeyChord c = *this;
        c.planViewOnly = true;
        return c;
    }
    constexpr KeyChord together(uint8_t second) const {
        KeyChord c = *this;
        c.key2 = second;
        return c;
    }
};

// Chords with exactly the modifiers named held.
constexpr KeyChord plainKey(uint8_t key) {
    return {key};
}
constexpr KeyChord ctrlKey(uint8_t key) {
    return {key, ModifierNeed::Down};
}
constexpr KeyChord altKey(uint8_t key) {
    return {key, ModifierNeed::Up, ModifierNeed::Down};
}
constexpr KeyChord ctrlShiftKey(uint8_t key) {
    return {key, ModifierNeed::Down, ModifierNeed::Up, ModifierNeed::Down};
}
constexpr KeyChord ctrlAltKey(uint8_t key) {
    return {key, ModifierNeed::Down, ModifierNeed::Down};
}
constexpr KeyChord shiftKey(uint8_t key) {
    return {key, ModifierNeed::Up, ModifierNeed::Up, ModifierNeed::Down};
}
constexpr KeyChord ctrlAltShiftKey(uint8_t key) {
    return {key, ModifierNeed::Down, ModifierNeed::Down, ModifierNeed::Down};
}
// Chords on the frame the key goes down, without auto-repeat.
constexpr KeyChord wentDown(KeyChord c) {
    c.trigger = KeyTrigger::WentDown;
    return c;
}

// Whether one key state could fire both chords: the same key, and no modifier that one needs up
// and the other down.
constexpr bool chordsOverlap(const KeyChord& a, const KeyChord& b) {
    const auto agree = [](ModifierNeed x, ModifierNeed y) {
        return x == y || x == ModifierNeed::Either || y == ModifierNeed::Either;
    };
    return a.key != 0 && a.key == b.key && a.key2 == b.key2 && agree(a.ctrl, b.ctrl) &&
           agree(a.alt, b.alt) && agree(a.shift, b.shift);
}

// When a toolbar or other UI item's action runs: as the button goes down on the item, or as it
// comes up again.
enum class UiTrigger : uint8_t { Press, Release };

// What becomes of the open pull-down menu once its item ran: commands close it, toggles keep it
// open (they redraw it themselves) so the user sees the mark change.
enum class MenuAfter : uint8_t { Close, StaysOpen };

constexpr size_t kChordsPerCommand = 3;

// What a key chord of the row does: run the handler, or click the row's toolbar button as the
// mouse would, on the next frame (the last enabled element with the row's action whose toolbar
// context holds, or, for `ButtonAnywhere`, any enabled one). A click finds nothing where no such
// element is on screen, but the chord takes its press all the same. The button rows that share
// one chord are one key: a press clicks whichever of their buttons is there, in table order.
enum class KeyAction : uint8_t { Handler, Button, ButtonAnywhere };

// Whether a menu item shows its row's key beside the caption.
enum class MenuLabel : uint8_t { FirstChord, None };

struct CommandRow {
    CommandId id{};
    // The menu item's caption message number (0 for a command no menu shows; a toolbar button's
    // tooltip is a column of its toolbar row).
    int32_t caption = 0;
    // The default key chords; key 0 marks an unused place. A menu shows the first beside the
    // caption.
    std::array<KeyChord, kChordsPerCommand> chords{};
    // For a command without chords of its own, the row whose first chord its menu item shows:
    // the key that does the same from the keyboard.
    std::optional<CommandId> shortcutOf{};
    MenuLabel menuLabel = MenuLabel::FirstChord;
    // Where the row works, for every route that reaches it; a page with its own use of the
    // command (the page table's `commands` column) admits it too.
    RowContext context{};
    int32_t menuCode = 0;  // MenuCommand 768..868; 0 none
    MenuAfter menuAfter = MenuAfter::Close;
    UiAction uiAction = UiAction::None;       // the toolbar's or UI item's action
    UiAction uiActionAlias = UiAction::None;  // a second action of the same command
    UiTrigger uiTrigger = UiTrigger::Release;
    // The script word that runs the command; empty none.
    std::string_view scriptWord{};
    KeyAction keyAction = KeyAction::Handler;
    // Whether the command is offered now: its menu item and its toolbar buttons grey by it (a
    // grey item cannot be clicked), but for a button whose toolbar row names a rule of its own.
    // Null: always. The rules are in commands/EnablingRules.h. Keys and scripts reach the handler
    // regardless, and it checks its own preconditions.
    bool (*enabledWhen)(const ChromeFacts&) = nullptr;
    // What the command does, whichever route reached it; every row names one. A page with a use
    // of its own for the command (the page table's `commands` column) runs that instead.
    void (*handler)(Editor&) = nullptr;
    // What the script word does inside a running script, for a handler that takes its own undo
    // step or plays its own sound: the same operation written into the script's edit, so that a
    // whole run stays one undo step and stays quiet. Null: the script runs the handler.
    void (*scriptBody)(Editor&, MapEdit& run) = nullptr;

    bool enabled(const ChromeFacts& f) const { return enabledWhen == nullptr || enabledWhen(f); }
    bool hasHandler() const { return handler != nullptr; }
    bool keyClicksButton() const { return keyAction != KeyAction::Handler; }
    // Runs the handler, or what the shown page does with the command instead (its entry's
    // `commands`). A drag under way is given up first (but for the command that gives it up), so
    // that no command runs inside the edit the drag holds open.
    void run(Editor& ed) const;
};

// Every row, in the order the key dispatcher tries them. The rows name handlers of every layer,
// the pages' included, so the list is filled at the top (app/CommandRows.cpp).
std::span<const CommandRow> commandTable();

const CommandRow& commandRow(CommandId id);
// The row of a menu code (as the menu files number them), a toolbar or UI action or a script
// built-in word; null when none has it.
const CommandRow* findMenuCommand(int32_t code);
const CommandRow* findUiAction(UiAction action);
const CommandRow* findCommandByScriptWord(std::string_view word);

// The pairs of keys some chord takes together (KeyChord::key2), each once: the platform shows
// both going down in one frame when they went down together.
std::vector<KeyPair> keyPairsOfTable();

// The shortcut text a menu shows beside the command, such as "[CTRL+ALT+Z]": its first chord, or
// that of the row it borrows one from; empty when it has none.
std::string shortcutLabel(const CommandRow& row);

// Whether the command works where the editor is now (its context, as every route tests it).
bool commandApplies(const CommandRow& row, const Editor& ed);
// Runs the command where it applies (the way the window's close button and the dispatchers
// reach it).
void runCommand(Editor& ed, CommandId id);

// Whether a key of the chord was pressed this frame, whatever the modifiers and the context: a
// chord whose keys were not cannot fire.
bool chordKeysPressed(const KeyChord& chord, const InputState& in);
// Whether the chord's key state is there this frame (a pressed chord does not consume here).
bool chordMatches(const KeyChord& chord, const ChordContext& where, const InputState& in);
// Whether the row works where given: its context holds, or the page has a use of its own for it
// within the row's pages.
bool rowWorksWhere(const CommandRow& row, const ChordContext& where);
// Whether this chord of the row fires where given this frame.
bool rowChordMatches(const CommandRow& row, const KeyChord& chord, const ChordContext& where,
                     const InputState& in);

}  // namespace korvel
