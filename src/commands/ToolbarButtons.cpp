/*
 * Lays out the bottom panel's buttons as one constant table whose order fixes each button's slot,
 * and turns it into the editor's live toolbar state. Each row names an action, a tooltip message,
 * a position, the pages, views or selection layer where it shows, and optional tests for when it
 * is enabled and when it shows pressed. rebuildToolbar copies the table into ToolbarState slot by
 * slot. It takes enabled from the row's own test or its command row's, and lit from the row's test
 * or the current tool's button. hitTestToolbarAndMenu and pressToolbarButton then read those built
 * slots through the context chordContextOf derives from the scene, so they see whatever the last
 * rebuild left.
 */
#include "commands/ToolbarButtons.h"

#include <algorithm>
#include <array>

#include "commands/CommandTable.h"
#include "commands/MenuBar.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"

namespace korvel {

namespace {

// The lines of the bottom panel's buttons.
constexpr int16_t kTopRow = 102, kSettingsRow = 42, kOptionsRow = 18, kToolRow = 4;

// --- Where the buttons show ---

constexpr RowContext kEverywhere{};
// The plan view's tools of one selection layer.
constexpr RowContext layer(SelectionMode mode) {
    // Limits a row to the plan view while the given selection layer is current; every other
    // RowContext field keeps its default, as kEverywhere keeps all of them.
    return {.views = kPlanView, .selection = mode};
}
constexpr RowContext page(Page p, PageState state = PageState::Any) {
    // Limits a row to one page, and optionally to one state of that page, such as the record
    // editor having a subject.
    return {.pages = PageSet::only({p}), .state = state};
}
// Unnamed fields take RowContext's defaults. The live view context needs the 3D page with the live
// view shown, which chordContextOf reports through liveViewShown.
constexpr RowContext kSideViewOfWall{.views = kSideView, .state = PageState::SideViewOfWall};
constexpr RowContext kLiveView{.pages = PageSet::only({Page::View3D}), .liveView = LiveView::Only};

// --- When they show pressed ---

template <Page P>
bool pageShown(const ChromeFacts& f) {
    // These tests are templates so that each instantiation, with its page, layer or setting baked
    // in, is a plain function that fits a ChromeTest pointer in the constant table; each reads
    // only the ChromeFacts passed in.
    return f.app.currentPage == P;
}
template <SelectionMode M>
bool layerIs(const ChromeFacts& f) {
    return f.tool.selectionMode == M;
}
template <DragKind K>
bool dragIs(const ChromeFacts& f) {
    return f.tool.dragKind == K;
}
template <BooleanMode B>
bool booleanIs(const ChromeFacts& f) {
    return f.tool.booleanMode == B;
}
template <uint8_t Shape>
bool areaShapeIs(const ChromeFacts& f) {
    // Compares the stored area shape with a bare number: the area layer's rectangle button uses 0
    // and its circle button uses 1.
    return f.tool.selAreaMode == Shape;
}
template <auto Member>
bool settingOn(const ChromeFacts& f) {
    // Any nonzero value counts as on; Member is a pointer to a Settings field, e.g.
    // &Settings::showGrid.
    return f.settings.*Member != 0;
}
template <auto Member, auto Value>
bool settingIs(const ChromeFacts& f) {
    // Value is converted to uint8_t before the compare, so an enum such as ZRangeMode::ByFloor is
    // matched by its underlying number against the stored byte.
    return f.settings.*Member == uint8_t(Value);
}
template <auto Member>
bool view3dOn(const ChromeFacts& f) {
    // Reads the 3D page's own switches through pages.view3d rather than through Settings.
    return f.pages.view3d.*Member != 0;
}

// A button on the panel: its action, its tooltip's message, its place, where it shows, its own
// enabling rule where it differs from its command's (null: its command row's), and when it shows
// pressed (null: while its action is the current tool's button).
constexpr ToolbarRow button(UiAction action, int32_t tooltip, int16_t x, int16_t y,
                            RowContext where, ChromeTest enabled = nullptr,
                            ChromeTest pressed = nullptr) {
    // The initializer is positional, so it follows ToolbarRow's field order. Panel buttons get the
    // panel colour offset in rebuildToolbar.
    return {action, tooltip, x, y, where, enabled, pressed, ButtonColours::Panel};
}
// A button placed on a page, in the page's own colours.
constexpr ToolbarRow onPage(UiAction action, int32_t tooltip, int16_t x, int16_t y,
                            RowContext where, ChromeTest enabled = nullptr) {
    // Page buttons get no pressed test, so they light only when their action is the current tool's
    // toolbar button, and their colour offset is 0.
    return {action, tooltip, x, y, where, enabled, nullptr, ButtonColours::Page};
}

using A = UiAction;
using L = SelectionMode;
// One context per selection layer. Buttons of different layers share spots on kToolRow, each layer
// starting at x 4, and only buttons whose context holds are shown or hit, which keeps them apart.
constexpr RowContext kBooleanLayer = layer(L::BooleanTarget);
constexpr RowContext kSpriteLayer = layer(L::Sprites);
constexpr RowContext kVertexLayer = layer(L::Vertices);
constexpr RowContext kWallLayer = layer(L::Walls);
constexpr RowContext kSectorLayer = layer(L::Sectors);
constexpr RowContext kLoopLayer = layer(L::Loops);
constexpr RowContext kAreaLayer = layer(L::AreaSettings);

// The buttons in the order of their slots. Where buttons stand side by side, each is 22 pixels
// right of the one before.
constexpr ToolbarRow kButtons[] = {
    // The top line: the pages, the selection layers, the files, the clipboard and the drag kinds.
    button(A::PlanViewPage, 447, 4, kTopRow, kEverywhere, nullptr, pageShown<Page::PlanView>),
    button(A::SideViewPage, 446, 26, kTopRow, kEverywhere, nullptr, pageShown<Page::SideView>),
    button(A::RecordEditorPage, 448, 48, kTopRow, kEverywhere, nullptr,
           pageShown<Page::RecordEditor>),
    button(A::ProblemListPage, 449, 70, kTopRow, kEverywhere, nullptr,
           pageShown<Page::ProblemList>),
    button(A::StatisticsPage, 450, 92, kTopRow, kEverywhere, nullptr, pageShown<Page::Statistics>),
    button(A::SpritesMode, 440, 122, kTopRow, kEverywhere, nullptr, layerIs<L::Sprites>),
    button(A::VerticesMode, 441, 144, kTopRow, kEverywhere, nullptr, layerIs<L::Vertices>),
    button(A::WallsMode, 442, 166, kTopRow, kEverywhere, nullptr, layerIs<L::Walls>),
    button(A::SectorsMode, 443, 188, kTopRow, kEverywhere, nullptr, layerIs<L::Sectors>),
    button(A::LoopsMode, 444, 210, kTopRow, kEverywhere, nullptr, layerIs<L::Loops>),
    button(A::SpritesAndVerticesMode, 445, 232, kTopRow, kEverywhere, nullptr,
           layerIs<L::SpritesAndVertices>),
    button(A::BooleanTargetMode, 507, 254, kTopRow, kEverywhere, nullptr,
           layerIs<L::BooleanTarget>),
    button(A::AreaSettingsMode, 508, 276, kTopRow, kEverywhere, nullptr, layerIs<L::AreaSettings>),
    button(A::NewMap, 483, 306, kTopRow, kEverywhere),
    button(A::OpenMap, 484, 328, kTopRow, kEverywhere),
    button(A::SaveMap, 485, 350, kTopRow, kEverywhere),
    button(A::SaveMapAs, 486, 372, kTopRow, kEverywhere),
    button(A::MergeMap, 488, 394, kTopRow, kEverywhere),
    button(A::Undo, 487, 424, kTopRow, kEverywhere),
    button(A::Cut, 489, 446, kTopRow, kEverywhere),
    button(A::Copy, 490, 468, kTopRow, kEverywhere),
    button(A::PasteInPlace, 491, 490, kTopRow, kEverywhere),
    button(A::PlaceStartPositionTool, 492, 512, kTopRow, kEverywhere),
    button(A::Find, 536, 534, kTopRow, kEverywhere, always),
    button(A::DragFree, 477, 564, kTopRow, kEverywhere, dragKindsOffered, dragIs<DragKind::Free>),
    button(A::DragMove, 467, 586, kTopRow, kEverywhere, dragKindsOffered, dragIs<DragKind::Move>),
    button(A::DragRotate, 468, 608, kTopRow, kEverywhere, dragKindsOffered,
           dragIs<DragKind::Rotate>),
    button(A::DragScale, 469, 630, kTopRow, kEverywhere, dragKindsOffered, dragIs<DragKind::Scale>),
    button(A::AreaAnyPart, 478, 660, kTopRow, kEverywhere, nullptr,
           settingIs<&Settings::regionSelectMode, 0>),
    button(A::AreaWhollyInside, 479, 682, kTopRow, kEverywhere, nullptr,
           settingIs<&Settings::regionSelectMode, 1>),
    button(A::ToggleAutoWallRepeat, 480, 712, kTopRow, kEverywhere, nullptr,
           settingOn<&Settings::autoWallSquare>),
    button(A::Help, 535, 760, kTopRow, kEverywhere),
    // The option pages and the display switches of the bottom panel.
    button(A::DisplayOptions, 457, 466, kOptionsRow, kEverywhere),
    button(A::GeneralOptions, 534, 488, kOptionsRow, kEverywhere),
    button(A::ToggleShowSprites, 460, 466, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::showSprites>),
    button(A::ToggleShowVertices, 458, 488, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::showVertices>),
    button(A::ToggleShowWalls, 459, 510, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::showWalls>),
    button(A::ToggleSectorHighlight, 461, 532, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::sectorHighlight>),
    button(A::ToggleSpriteOrientation, 451, 554, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteOrientation>),
    button(A::ToggleSpriteTags, 452, 576, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteTags>),
    button(A::ToggleSpritesFilled, 453, 598, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spritesFull>),
    button(A::ToggleSpriteOffsets, 455, 620, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteOffsets>),
    button(A::ToggleSpriteNumbers, 456, 642, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteNumbers>),
    button(A::ToggleTagLabels, 466, 664, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::wallTags>),
    button(A::ToggleWallVectors, 462, 686, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::wallVectors>),
    button(A::ToggleSectorsFilled, 454, 708, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::sectorsFull>),
    button(A::ToggleGrid, 463, 730, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::showGrid>),
    button(A::ToggleTwoColorBlend, 465, 752, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::twoColorBlend>),
    button(A::ToggleCeilingView, 464, 774, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::ceilingView>),
    button(A::ZRangeOff, 531, 522, kToolRow, kEverywhere, nullptr,
           settingIs<&Settings::zRangeMode, ZRangeMode::Off>),
    button(A::ZRangeByFloor, 532, 544, kToolRow, kEverywhere, nullptr,
           settingIs<&Settings::zRangeMode, ZRangeMode::ByFloor>),
    button(A::ZRangeByCeiling, 533, 566, kToolRow, kEverywhere, nullptr,
           settingIs<&Settings::zRangeMode, ZRangeMode::ByCeiling>),
    // The boolean-target layer: the operation, the shape tools, the generators.
    button(A::BooleanNone, 562, 4, kToolRow, kBooleanLayer, nullptr, booleanIs<BooleanMode::None>),
    button(A::BooleanIntersect, 559, 26, kToolRow, kBooleanLayer, nullptr,
           booleanIs<BooleanMode::Intersect>),
    button(A::BooleanJoin, 560, 48, kToolRow, kBooleanLayer, nullptr, booleanIs<BooleanMode::Join>),
    button(A::BooleanSubtract, 561, 70, kToolRow, kBooleanLayer, nullptr,
           booleanIs<BooleanMode::Subtract>),
    button(A::BooleanRip, 570, 92, kToolRow, kBooleanLayer, nullptr, booleanIs<BooleanMode::Rip>),
    button(A::RegularPolygonTool, 555, 122, kToolRow, kBooleanLayer),
    button(A::EllipsePolygonTool, 556, 144, kToolRow, kBooleanLayer),
    button(A::CircleTool, 557, 166, kToolRow, kBooleanLayer),
    button(A::RectangleTool, 558, 188, kToolRow, kBooleanLayer),
    button(A::CurveShapeTool, 569, 210, kToolRow, kBooleanLayer),
    button(A::StrokeTool, 547, 232, kToolRow, kBooleanLayer),
    button(A::ReelSetupPage, 564, 262, kToolRow, kBooleanLayer),
    button(A::ArchSetupPage, 565, 284, kToolRow, kBooleanLayer),
    button(A::SphereSetupPage, 566, 306, kToolRow, kBooleanLayer),
    button(A::ProfileSweepPage, 567, 336, kToolRow, kBooleanLayer),
    button(A::ProfileRevolvePage, 568, 358, kToolRow, kBooleanLayer),
    button(A::TerrainSetupPage, 497, 380, kToolRow, kBooleanLayer),
    button(A::ClearBooleanTarget, 563, 410, kToolRow, kBooleanLayer),
    // The record editor's steps through its records, 30 pixels apart.
    onPage(A::RecordEditorPrevious, 571, 352, 132,
           page(Page::RecordEditor, PageState::RecordEditorWithSubject)),
    onPage(A::RecordEditorApplyAndClear, 573, 382, 132,
           page(Page::RecordEditor, PageState::RecordEditorWithSubject)),
    onPage(A::RecordEditorNext, 572, 412, 132,
           page(Page::RecordEditor, PageState::RecordEditorWithSubject)),
    // The sprite layer.
    button(A::DeleteSelectedSprites, 499, 4, kToolRow, kSpriteLayer),
    button(A::CopySelectedSprites, 501, 26, kToolRow, kSpriteLayer),
    button(A::SpriteArray, 500, 48, kToolRow, kSpriteLayer, spritesSelected),
    button(A::AlignSelectedSprites, 510, 70, kToolRow, kSpriteLayer),
    button(A::RandomSpriteAngles, 511, 92, kToolRow, kSpriteLayer),
    button(A::AimSpritesTool, 512, 114, kToolRow, kSpriteLayer),
    button(A::ResetSpriteOffsets, 493, 144, kToolRow, kSpriteLayer),
    button(A::CompensateSpriteOffsets, 494, 166, kToolRow, kSpriteLayer),
    button(A::TransformBySegmentsTool, 473, 196, kToolRow, kSpriteLayer, spritesSelected),
    button(A::QuadWarp1Tool, 474, 218, kToolRow, kSpriteLayer, spritesSelected),
    button(A::QuadWarp2Tool, 475, 240, kToolRow, kSpriteLayer, spritesSelected),
    // The array tool's and the file browser's page buttons.
    onPage(A::PickPointOnMap, 515, 736, 392,
           page(Page::ArrayTool, PageState::ArrayToolFirstPattern)),
    onPage(A::DriveList, 516, 16, 550, page(Page::FileBrowser)),
    // The vertex layer.
    button(A::DeleteSelectedVertices, 504, 4, kToolRow, kVertexLayer),
    button(A::CurveThroughVerticesTool, 513, 26, kToolRow, kVertexLayer),
    button(A::MergeVerticesTool, 525, 48, kToolRow, kVertexLayer),
    button(A::TransformBySegmentsTool, 473, 78, kToolRow, kVertexLayer, verticesSelected),
    button(A::QuadWarp1Tool, 474, 100, kToolRow, kVertexLayer, verticesSelected),
    button(A::QuadWarp2Tool, 475, 122, kToolRow, kVertexLayer, verticesSelected),
    // The wall layer.
    button(A::DeleteSelectedWalls, 502, 4, kToolRow, kWallLayer),
    button(A::DivideWallTool, 518, 26, kToolRow, kWallLayer),
    button(A::CurveWallTool, 519, 48, kToolRow, kWallLayer),
    button(A::WallLightingPage, 520, 70, kToolRow, kWallLayer),
    button(A::SelectOppositeWalls, 538, 92, kToolRow, kWallLayer),
    button(A::MakeSelectedWallsFirst, 546, 114, kToolRow, kWallLayer),
    button(A::DisconnectSelectedWalls, 482, 136, kToolRow, kWallLayer),
    button(A::SplitWallsAtVertices, 496, 158, kToolRow, kWallLayer),
    // The sector layer.
    button(A::DeleteSelectedSectors, 505, 4, kToolRow, kSectorLayer),
    button(A::CloneSelection, 517, 26, kToolRow, kSectorLayer, sectorsSelected),
    button(A::SplitIsolatedLoops, 503, 48, kToolRow, kSectorLayer),
    button(A::JoinSectors, 509, 70, kToolRow, kSectorLayer, severalSectorsSelected),
    button(A::LinearCutTool, 514, 92, kToolRow, kSectorLayer),
    button(A::TriangleLoopsTool, 523, 114, kToolRow, kSectorLayer),
    button(A::MirrorAcrossLineTool, 476, 136, kToolRow, kSectorLayer),
    button(A::ZShiftPrompt, 524, 158, kToolRow, kSectorLayer),
    button(A::RipFirstSelectedSector, 495, 180, kToolRow, kSectorLayer),
    button(A::IntersectSectorsTool, 470, 210, kToolRow, kSectorLayer),
    button(A::JoinSectorsTool, 471, 232, kToolRow, kSectorLayer),
    button(A::SubtractSectorsTool, 472, 254, kToolRow, kSectorLayer),
    button(A::TransformBySegmentsTool, 473, 284, kToolRow, kSectorLayer, sectorsSelected),
    button(A::QuadWarp1Tool, 474, 306, kToolRow, kSectorLayer, sectorsSelected),
    button(A::QuadWarp2Tool, 475, 328, kToolRow, kSectorLayer, sectorsSelected),
    // The loop layer.
    button(A::DeleteSelectedLoops, 506, 4, kToolRow, kLoopLayer),
    button(A::CloneSelectionAgain, 521, 26, kToolRow, kLoopLayer, loopsSelected),
    button(A::ReverseSelectedLoops, 522, 48, kToolRow, kLoopLayer),
    button(A::ExtractSelLoops, 544, 70, kToolRow, kLoopLayer),
    button(A::ExtractSelLoopsWithHoles, 545, 92, kToolRow, kLoopLayer),
    // The wall lighting's and the help viewer's page buttons.
    onPage(A::PickPointOnMap, 515, 452, 507,
           page(Page::WallLighting, PageState::WallLightingFromPoint)),
    onPage(A::PreviousDocumentPage, 575, 480, 554, page(Page::HelpViewer)),
    onPage(A::NextDocumentPage, 574, 510, 554, page(Page::HelpViewer)),
    // The area and lighting layer.
    button(A::SwapClipboard, 526, 4, kToolRow, kAreaLayer),
    button(A::AffineGrid, 539, 26, kToolRow, kAreaLayer),
    button(A::ImageExport, 542, 48, kToolRow, kAreaLayer),
    button(A::ViewBookmarks, 543, 70, kToolRow, kAreaLayer),
    button(A::ScriptEditor, 498, 92, kToolRow, kAreaLayer),
    button(A::PickLightSpritesTool, 527, 122, kToolRow, kAreaLayer),
    button(A::ClearLightSprites, 528, 144, kToolRow, kAreaLayer),
    button(A::ShadeFromLightTool, 529, 166, kToolRow, kAreaLayer),
    button(A::CastShadowsTool, 530, 188, kToolRow, kAreaLayer),
    button(A::LightPlanView3D, 537, 210, kToolRow, kAreaLayer),
    button(A::AreaRectangle, 540, 240, kToolRow, kAreaLayer, nullptr, areaShapeIs<0>),
    button(A::AreaCircle, 541, 262, kToolRow, kAreaLayer, nullptr, areaShapeIs<1>),
    // The profile editor's zoom, the sectors' order, the texture line of the side view on a
    // wall and the live 3D view's switches.
    onPage(A::ProfileZoomIn, 548, 748, 525, page(Page::ProfileEditor)),
    onPage(A::ProfileZoomOut, 549, 770, 525, page(Page::ProfileEditor)),
    button(A::SectorsToFront, 578, 358, kToolRow, kSectorLayer),
    button(A::SectorsForwardOne, 576, 380, kToolRow, kSectorLayer),
    button(A::SectorsBackOne, 577, 402, kToolRow, kSectorLayer),
    button(A::SectorsToBack, 579, 424, kToolRow, kSectorLayer),
    button(A::ToggleAutoStartMove, 481, 734, kTopRow, kEverywhere, nullptr,
           settingOn<&Settings::autoTextureMove>),
    button(A::AlignWallTexture, 580, 4, kToolRow, kSideViewOfWall),
    button(A::SquareWallTexture, 581, 26, kToolRow, kSideViewOfWall),
    button(A::ToggleDepthSortFirst3d, 550, 4, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::depthSortFirst3d>),
    button(A::ToggleDepthSortRest3d, 551, 26, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::depthSortRest3d>),
    button(A::ToggleDither3d, 552, 48, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::dither3d>),
    button(A::ToggleClear3d, 553, 70, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::clear3dEachFrame>),
    button(A::ToggleMouseLook3d, 554, 92, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::mouseLook3dOption>),
};
// Slot i of the toolbar is row i of kButtons, so the table may not outgrow kToolbarSlots, and
// rebuildToolbar resets every slot past its end. Some actions sit in several rows, each with its
// own context and enabling test: TransformBySegmentsTool in the sprite, vertex and sector layers,
// and PickPointOnMap on two pages.
static_assert(std::size(kButtons) <= size_t(kToolbarSlots));

}  // namespace

// Gathers the parts of the Editor the toolbar reads: the app, tool, view and page state.
ToolbarScene toolbarSceneOf(const Editor& ed) {
    return {ed.app, ed.tool, ed.view, ed.pages};
}

// The context keeps pointers to scene.pages and scene.view, so it must not outlive the scene it
// was built from. The live view flag comes from liveViewShown for the current page.
ChordContext chordContextOf(const ToolbarScene& scene) {
    const Page p = scene.app.currentPage;
    return {.page = p,
            .liveView = liveViewShown(p, scene.pages),
            .tool = scene.tool.currentTool,
            .selection = scene.tool.selectionMode,
            .pages = &scene.pages,
            .view = &scene.view};
}

// The span views the static table and stays valid for the whole run; its index is the toolbar
// slot.
std::span<const ToolbarRow> toolbarTable() {
    return kButtons;
}

// Searches in slot order and returns the first row with the action, or -1 if no row has it. For
// TransformBySegmentsTool that is the sprite layer's slot, not the vertex or sector one.
int32_t toolbarSlotOf(UiAction action) {
    for (size_t i = 0; i < std::size(kButtons); ++i)
        if (kButtons[i].action == action) return int32_t(i);
    return -1;
}

// Tests only where the button shows, not whether it is enabled.
bool toolbarButtonShown(const ToolbarScene& scene, const ToolbarButton& button) {
    return contextHolds(button.where, chordContextOf(scene));
}

void rebuildToolbar(ToolbarState& t, const ChromeFacts& facts, const ColorSettings& colors) {
    // The command row each slot's click runs: the button greys by its rule unless the toolbar
    // row names one of its own.
    static const auto commandOfSlot = [] {
        // Built once, on the first call, and kept for the run. Each slot's command row is looked
        // up by action through findUiAction, and a slot whose action has no command row holds
        // null.
        std::array<const CommandRow*, std::size(kButtons)> rows{};
        for (size_t i = 0; i < std::size(kButtons); ++i) rows[i] = findUiAction(kButtons[i].action);
        return rows;
    }();
    // Panel buttons shift their colours by guiColor less 72, e.g. a guiColor of 80 gives 8; page
    // buttons keep an offset of 0.
    const auto panelOffset = int16_t(colors.guiColor - 72);
    // Rows without a pressed test light when their action equals this value, so a tool's button
    // stays lit while that tool is current.
    const UiAction toolButton = currentToolEntry(facts.tool).toolbarIcon;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ToolbarRow& row = kButtons[i];
        ToolbarButton& b = t.toolbarButtons[i];
        // Each rebuild copies the row's place, action, tooltip and context afresh into the slot.
        b.x = row.x;
        b.y = row.y;
        b.action = row.action;
        b.tooltip = row.tooltip;
        b.where = row.where;
        b.colorOffset = row.colours == ButtonColours::Page ? int16_t(0) : panelOffset;
        const CommandRow* command = commandOfSlot[i];
        // A row's own test wins over its command row's, e.g. Find's always keeps it enabled
        // whatever its command's rule says; with neither test the button is enabled.
        const ChromeTest enabled = row.enabledWhen != nullptr ? row.enabledWhen
                                   : command != nullptr       ? command->enabledWhen
                                                              : nullptr;
        b.enabled = enabled == nullptr || enabled(facts) ? 1 : 0;
        // The row's own pressed test wins; otherwise the button lights only when its action
        // matches the current tool's button.
        const bool pressed =
            row.pressedWhen != nullptr ? row.pressedWhen(facts) : row.action == toolButton;
        b.lit = pressed ? 1 : 0;
    }
    // Slots from the end of the table to the end of the state are reset to a default
    // ToolbarButton, so nothing from earlier state survives there.
    std::fill(t.toolbarButtons.begin() + std::ssize(kButtons), t.toolbarButtons.end(),
              ToolbarButton{});
}

void hitTestToolbarAndMenu(ToolbarState& t, MenuState& menus, const InputState& in,
                           const ToolbarScene& scene, const Languages& langs,
                           std::string& tooltipText) {
    // -1 means no button is under the mouse; it is reset on each call so an old hover does not
    // linger.
    t.hoveredElement = -1;
    // While a menu has the mouse no toolbar slot is hovered, but the menu's own hit test below
    // still runs.
    if (!menus.menuHasMouse) {
        const int32_t mx = in.mouseX, my = in.mouseY;
        const ChordContext where = chordContextOf(scene);
        // Every slot is tested and a later match overwrites an earlier one. Where two shown
        // buttons overlap, the one in the higher slot gets both the hover and the tooltip.
        for (int32_t i = 0; i < kToolbarSlots; ++i) {
            const ToolbarButton& b = t.toolbarButtons[size_t(i)];
            // Bounds are half-open: a button at x 4 takes pixels 4 through 3 + kToolbarButtonSize,
            // and the same holds on y.
            if (my < b.y || my >= b.y + kToolbarButtonSize || mx < b.x ||
                mx >= b.x + kToolbarButtonSize)
                continue;
            // Buttons of different layers share spots, so position alone is not enough; only a
            // button whose context holds in the current scene is hovered.
            if (!contextHolds(b.where, where)) continue;
            t.hoveredElement = i;
            // A tooltip of 0 or less leaves tooltipText as the caller passed it.
            if (b.tooltip > 0) tooltipText = getMessage(b.tooltip, langs);
        }
    }
    // Runs whether or not the toolbar was tested, and is given the toolbar state as well.
    hitTestMenu(menus, in, t);
}

// Only marks a click as pending in dispatch; it runs nothing itself.
void pressToolbarButton(const ToolbarState& toolbar, const ToolbarScene& scene,
                        DispatchState& dispatch, UiAction action, bool force) {
    const auto& buttons = toolbar.toolbarButtons;
    const ChordContext where = chordContextOf(scene);
    for (int32_t i = 0; i < kToolbarSlots; ++i) {
        const ToolbarButton& b = buttons[size_t(i)];
        // Skips slots with another action, disabled slots and empty slots. Force also skips the
        // context check below, so a button can be pressed from a page where it is not shown.
        if (b.action != action || !b.enabled || b.empty()) continue;
        if (!force && !contextHolds(b.where, where)) continue;
        // With several matching slots the last one wins: with force, and TransformBySegmentsTool
        // enabled in all three layers, the sector layer's slot is left pending.
        dispatch.pendingClickId = i;
        dispatch.pendingClick = 1;
    }
}

}  // namespace korvel
