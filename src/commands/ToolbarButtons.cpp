#include "commands/ToolbarButtons.h"

#include <algorithm>
#include <array>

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
    return {.views = kPlanView, .selection = mode};
}
constexpr RowContext page(Page p, PageState state = PageState::Any) {
    return {.pages = PageSet::only({p}), .state = state};
}
constexpr RowContext kSideViewOfWall{.views = kSideView, .state = PageState::SideViewOfWall};
constexpr RowContext kLiveView{.pages = PageSet::only({Page::View3D}), .liveView = LiveView::Only};

// --- When they are enabled ---

const MapStore& mapOf(const ToolbarFacts& f) {
    return f.doc.map();
}
bool spritesSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedSpriteCount != 0;
}
bool verticesSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedVertexCount != 0;
}
bool wallsSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedWallCount != 0;
}
bool oneWallSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedWallCount == 1;
}
bool sectorsSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedSectorCount != 0;
}
bool oneSectorSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedSectorCount == 1;
}
bool severalSectorsSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedSectorCount > 1;
}
bool loopsSelected(const ToolbarFacts& f) {
    return mapOf(f).selectedLoopCount != 0;
}
bool spritesOrSectorsSelected(const ToolbarFacts& f) {
    return spritesSelected(f) || sectorsSelected(f);
}
bool mapModified(const ToolbarFacts& f) {
    return mapOf(f).mapModified != MapModifiedState::Unmodified;
}
// The script editor undoes its own text.
bool undoAvailable(const ToolbarFacts& f) {
    return f.scene.app.currentPage == Page::ScriptEditor
               ? f.scene.pages.scriptEditor.scriptUndoAvailable != 0
               : mapOf(f).undoState != UndoState::Nothing;
}
bool clipboardHoldsSomething(const ToolbarFacts& f) {
    const MapClipboard& clip = f.doc.clipboard;
    return clip.clipSectorCount != 0 || clip.clipSpriteCount != 0;
}
// The boolean-target layer drags nothing.
bool dragKindsOffered(const ToolbarFacts& f) {
    return f.scene.tool.selectionMode != SelectionMode::BooleanTarget;
}
bool oneRecordEdited(const ToolbarFacts& f) {
    return f.scene.pages.recordEditor.recordEditorSubject <= 2;
}
bool earlierDocumentPage(const ToolbarFacts& f) {
    return f.help.documentPage != 0;
}

// --- When they show pressed ---

template <Page P>
bool pageShown(const ToolbarFacts& f) {
    return f.scene.app.currentPage == P;
}
template <SelectionMode M>
bool layerIs(const ToolbarFacts& f) {
    return f.scene.tool.selectionMode == M;
}
template <DragKind K>
bool dragIs(const ToolbarFacts& f) {
    return f.scene.tool.dragKind == K;
}
template <BooleanMode B>
bool booleanIs(const ToolbarFacts& f) {
    return f.scene.tool.booleanMode == B;
}
template <uint8_t Shape>
bool areaShapeIs(const ToolbarFacts& f) {
    return f.scene.tool.selAreaMode == Shape;
}
template <auto Member>
bool settingOn(const ToolbarFacts& f) {
    return f.settings.*Member != 0;
}
template <auto Member, auto Value>
bool settingIs(const ToolbarFacts& f) {
    return f.settings.*Member == uint8_t(Value);
}
template <auto Member>
bool view3dOn(const ToolbarFacts& f) {
    return f.scene.pages.view3d.*Member != 0;
}

using Test = bool (*)(const ToolbarFacts&);

constexpr ToolbarRow button(UiAction action, int16_t x, int16_t y, RowContext where,
                            Test enabled = nullptr, Test pressed = nullptr) {
    return {action, x, y, where, enabled, pressed, ButtonColours::Panel};
}
// A button placed on a page, in the page's own colours.
constexpr ToolbarRow onPage(UiAction action, int16_t x, int16_t y, RowContext where,
                            Test enabled = nullptr) {
    return {action, x, y, where, enabled, nullptr, ButtonColours::Page};
}

using A = UiAction;
using L = SelectionMode;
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
    button(A::PlanViewPage, 4, kTopRow, kEverywhere, nullptr, pageShown<Page::PlanView>),
    button(A::SideViewPage, 26, kTopRow, kEverywhere, nullptr, pageShown<Page::SideView>),
    button(A::RecordEditorPage, 48, kTopRow, kEverywhere, nullptr, pageShown<Page::RecordEditor>),
    button(A::ProblemListPage, 70, kTopRow, kEverywhere, nullptr, pageShown<Page::ProblemList>),
    button(A::StatisticsPage, 92, kTopRow, kEverywhere, nullptr, pageShown<Page::Statistics>),
    button(A::SpritesMode, 122, kTopRow, kEverywhere, nullptr, layerIs<L::Sprites>),
    button(A::VerticesMode, 144, kTopRow, kEverywhere, nullptr, layerIs<L::Vertices>),
    button(A::WallsMode, 166, kTopRow, kEverywhere, nullptr, layerIs<L::Walls>),
    button(A::SectorsMode, 188, kTopRow, kEverywhere, nullptr, layerIs<L::Sectors>),
    button(A::LoopsMode, 210, kTopRow, kEverywhere, nullptr, layerIs<L::Loops>),
    button(A::SpritesAndVerticesMode, 232, kTopRow, kEverywhere, nullptr,
           layerIs<L::SpritesAndVertices>),
    button(A::BooleanTargetMode, 254, kTopRow, kEverywhere, nullptr, layerIs<L::BooleanTarget>),
    button(A::AreaSettingsMode, 276, kTopRow, kEverywhere, nullptr, layerIs<L::AreaSettings>),
    button(A::NewMap, 306, kTopRow, kEverywhere),
    button(A::OpenMap, 328, kTopRow, kEverywhere),
    button(A::SaveMap, 350, kTopRow, kEverywhere, mapModified),
    button(A::SaveMapAs, 372, kTopRow, kEverywhere),
    button(A::MergeMap, 394, kTopRow, kEverywhere),
    button(A::Undo, 424, kTopRow, kEverywhere, undoAvailable),
    button(A::Cut, 446, kTopRow, kEverywhere, spritesOrSectorsSelected),
    button(A::Copy, 468, kTopRow, kEverywhere, spritesOrSectorsSelected),
    button(A::PasteInPlace, 490, kTopRow, kEverywhere, clipboardHoldsSomething),
    button(A::PlaceStartPositionTool, 512, kTopRow, kEverywhere),
    button(A::Find, 534, kTopRow, kEverywhere),
    button(A::DragFree, 564, kTopRow, kEverywhere, dragKindsOffered, dragIs<DragKind::Free>),
    button(A::DragMove, 586, kTopRow, kEverywhere, dragKindsOffered, dragIs<DragKind::Move>),
    button(A::DragRotate, 608, kTopRow, kEverywhere, dragKindsOffered, dragIs<DragKind::Rotate>),
    button(A::DragScale, 630, kTopRow, kEverywhere, dragKindsOffered, dragIs<DragKind::Scale>),
    button(A::AreaAnyPart, 660, kTopRow, kEverywhere, nullptr,
           settingIs<&Settings::regionSelectMode, 0>),
    button(A::AreaWhollyInside, 682, kTopRow, kEverywhere, nullptr,
           settingIs<&Settings::regionSelectMode, 1>),
    button(A::ToggleAutoWallRepeat, 712, kTopRow, kEverywhere, nullptr,
           settingOn<&Settings::autoWallSquare>),
    button(A::Help, 760, kTopRow, kEverywhere),
    // The option pages and the display switches of the bottom panel.
    button(A::DisplayOptions, 466, kOptionsRow, kEverywhere),
    button(A::GeneralOptions, 488, kOptionsRow, kEverywhere),
    button(A::ToggleShowSprites, 466, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::showSprites>),
    button(A::ToggleShowVertices, 488, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::showVertices>),
    button(A::ToggleShowWalls, 510, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::showWalls>),
    button(A::ToggleSectorHighlight, 532, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::sectorHighlight>),
    button(A::ToggleSpriteOrientation, 554, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteOrientation>),
    button(A::ToggleSpriteTags, 576, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteTags>),
    button(A::ToggleSpritesFilled, 598, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spritesFull>),
    button(A::ToggleSpriteOffsets, 620, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteOffsets>),
    button(A::ToggleSpriteNumbers, 642, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::spriteNumbers>),
    button(A::ToggleTagLabels, 664, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::wallTags>),
    button(A::ToggleWallVectors, 686, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::wallVectors>),
    button(A::ToggleSectorsFilled, 708, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::sectorsFull>),
    button(A::ToggleGrid, 730, kSettingsRow, kEverywhere, nullptr, settingOn<&Settings::showGrid>),
    button(A::ToggleTwoColorBlend, 752, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::twoColorBlend>),
    button(A::ToggleCeilingView, 774, kSettingsRow, kEverywhere, nullptr,
           settingOn<&Settings::ceilingView>),
    button(A::ZRangeOff, 522, kToolRow, kEverywhere, nullptr,
           settingIs<&Settings::zRangeMode, ZRangeMode::Off>),
    button(A::ZRangeByFloor, 544, kToolRow, kEverywhere, nullptr,
           settingIs<&Settings::zRangeMode, ZRangeMode::ByFloor>),
    button(A::ZRangeByCeiling, 566, kToolRow, kEverywhere, nullptr,
           settingIs<&Settings::zRangeMode, ZRangeMode::ByCeiling>),
    // The boolean-target layer: the operation, the shape tools, the generators.
    button(A::BooleanNone, 4, kToolRow, kBooleanLayer, nullptr, booleanIs<BooleanMode::None>),
    button(A::BooleanIntersect, 26, kToolRow, kBooleanLayer, nullptr,
           booleanIs<BooleanMode::Intersect>),
    button(A::BooleanJoin, 48, kToolRow, kBooleanLayer, nullptr, booleanIs<BooleanMode::Join>),
    button(A::BooleanSubtract, 70, kToolRow, kBooleanLayer, nullptr,
           booleanIs<BooleanMode::Subtract>),
    button(A::BooleanRip, 92, kToolRow, kBooleanLayer, nullptr, booleanIs<BooleanMode::Rip>),
    button(A::RegularPolygonTool, 122, kToolRow, kBooleanLayer),
    button(A::EllipsePolygonTool, 144, kToolRow, kBooleanLayer),
    button(A::CircleTool, 166, kToolRow, kBooleanLayer),
    button(A::RectangleTool, 188, kToolRow, kBooleanLayer),
    button(A::CurveShapeTool, 210, kToolRow, kBooleanLayer),
    button(A::StrokeTool, 232, kToolRow, kBooleanLayer),
    button(A::ReelSetupPage, 262, kToolRow, kBooleanLayer),
    button(A::ArchSetupPage, 284, kToolRow, kBooleanLayer),
    button(A::SphereSetupPage, 306, kToolRow, kBooleanLayer),
    button(A::ProfileSweepPage, 336, kToolRow, kBooleanLayer),
    button(A::ProfileRevolvePage, 358, kToolRow, kBooleanLayer),
    button(A::TerrainSetupPage, 380, kToolRow, kBooleanLayer),
    button(A::ClearBooleanTarget, 410, kToolRow, kBooleanLayer),
    // The record editor's steps through its records, 30 pixels apart.
    onPage(A::RecordEditorPrevious, 352, 132,
           page(Page::RecordEditor, PageState::RecordEditorWithSubject), oneRecordEdited),
    onPage(A::RecordEditorApplyAndClear, 382, 132,
           page(Page::RecordEditor, PageState::RecordEditorWithSubject), oneRecordEdited),
    onPage(A::RecordEditorNext, 412, 132,
           page(Page::RecordEditor, PageState::RecordEditorWithSubject), oneRecordEdited),
    // The sprite layer.
    button(A::DeleteSelectedSprites, 4, kToolRow, kSpriteLayer, spritesSelected),
    button(A::CopySelectedSprites, 26, kToolRow, kSpriteLayer, spritesSelected),
    button(A::SpriteArray, 48, kToolRow, kSpriteLayer, spritesSelected),
    button(A::AlignSelectedSprites, 70, kToolRow, kSpriteLayer, spritesSelected),
    button(A::RandomSpriteAngles, 92, kToolRow, kSpriteLayer, spritesSelected),
    button(A::AimSpritesTool, 114, kToolRow, kSpriteLayer, spritesSelected),
    button(A::ResetSpriteOffsets, 144, kToolRow, kSpriteLayer, spritesSelected),
    button(A::CompensateSpriteOffsets, 166, kToolRow, kSpriteLayer, spritesSelected),
    button(A::TransformBySegmentsTool, 196, kToolRow, kSpriteLayer, spritesSelected),
    button(A::QuadWarp1Tool, 218, kToolRow, kSpriteLayer, spritesSelected),
    button(A::QuadWarp2Tool, 240, kToolRow, kSpriteLayer, spritesSelected),
    // The array tool's and the file browser's page buttons.
    onPage(A::PickPointOnMap, 736, 392, page(Page::ArrayTool, PageState::ArrayToolFirstPattern)),
    onPage(A::DriveList, 16, 550, page(Page::FileBrowser)),
    // The vertex layer.
    button(A::DeleteSelectedVertices, 4, kToolRow, kVertexLayer, verticesSelected),
    button(A::CurveThroughVerticesTool, 26, kToolRow, kVertexLayer, verticesSelected),
    button(A::MergeVerticesTool, 48, kToolRow, kVertexLayer),
    button(A::TransformBySegmentsTool, 78, kToolRow, kVertexLayer, verticesSelected),
    button(A::QuadWarp1Tool, 100, kToolRow, kVertexLayer, verticesSelected),
    button(A::QuadWarp2Tool, 122, kToolRow, kVertexLayer, verticesSelected),
    // The wall layer.
    button(A::DeleteSelectedWalls, 4, kToolRow, kWallLayer, wallsSelected),
    button(A::DivideWallTool, 26, kToolRow, kWallLayer, wallsSelected),
    button(A::CurveWallTool, 48, kToolRow, kWallLayer, oneWallSelected),
    button(A::WallLightingPage, 70, kToolRow, kWallLayer, wallsSelected),
    button(A::SelectOppositeWalls, 92, kToolRow, kWallLayer, wallsSelected),
    button(A::MakeSelectedWallsFirst, 114, kToolRow, kWallLayer, wallsSelected),
    button(A::DisconnectSelectedWalls, 136, kToolRow, kWallLayer, wallsSelected),
    button(A::SplitWallsAtVertices, 158, kToolRow, kWallLayer, wallsSelected),
    // The sector layer.
    button(A::DeleteSelectedSectors, 4, kToolRow, kSectorLayer, sectorsSelected),
    button(A::CloneSelection, 26, kToolRow, kSectorLayer, sectorsSelected),
    button(A::SplitIsolatedLoops, 48, kToolRow, kSectorLayer, sectorsSelected),
    button(A::JoinSectors, 70, kToolRow, kSectorLayer, severalSectorsSelected),
    button(A::LinearCutTool, 92, kToolRow, kSectorLayer),
    button(A::TriangleLoopsTool, 114, kToolRow, kSectorLayer, sectorsSelected),
    button(A::MirrorAcrossLineTool, 136, kToolRow, kSectorLayer, sectorsSelected),
    button(A::ZShiftPrompt, 158, kToolRow, kSectorLayer, sectorsSelected),
    button(A::RipFirstSelectedSector, 180, kToolRow, kSectorLayer, oneSectorSelected),
    button(A::IntersectSectorsTool, 210, kToolRow, kSectorLayer),
    button(A::JoinSectorsTool, 232, kToolRow, kSectorLayer),
    button(A::SubtractSectorsTool, 254, kToolRow, kSectorLayer),
    button(A::TransformBySegmentsTool, 284, kToolRow, kSectorLayer, sectorsSelected),
    button(A::QuadWarp1Tool, 306, kToolRow, kSectorLayer, sectorsSelected),
    button(A::QuadWarp2Tool, 328, kToolRow, kSectorLayer, sectorsSelected),
    // The loop layer.
    button(A::DeleteSelectedLoops, 4, kToolRow, kLoopLayer, loopsSelected),
    button(A::CloneSelectionAgain, 26, kToolRow, kLoopLayer, loopsSelected),
    button(A::ReverseSelectedLoops, 48, kToolRow, kLoopLayer, loopsSelected),
    button(A::ExtractSelLoops, 70, kToolRow, kLoopLayer, loopsSelected),
    button(A::ExtractSelLoopsWithHoles, 92, kToolRow, kLoopLayer, loopsSelected),
    // The wall lighting's and the help viewer's page buttons.
    onPage(A::PickPointOnMap, 452, 507, page(Page::WallLighting, PageState::WallLightingFromPoint)),
    onPage(A::PreviousDocumentPage, 480, 554, page(Page::HelpViewer), earlierDocumentPage),
    onPage(A::NextDocumentPage, 510, 554, page(Page::HelpViewer)),
    // The area and lighting layer.
    button(A::SwapClipboard, 4, kToolRow, kAreaLayer),
    button(A::AffineGrid, 26, kToolRow, kAreaLayer),
    button(A::ImageExport, 48, kToolRow, kAreaLayer),
    button(A::ViewBookmarks, 70, kToolRow, kAreaLayer),
    button(A::ScriptEditor, 92, kToolRow, kAreaLayer),
    button(A::PickLightSpritesTool, 122, kToolRow, kAreaLayer),
    button(A::ClearLightSprites, 144, kToolRow, kAreaLayer),
    button(A::ShadeFromLightTool, 166, kToolRow, kAreaLayer),
    button(A::CastShadowsTool, 188, kToolRow, kAreaLayer),
    button(A::LightPlanView3D, 210, kToolRow, kAreaLayer),
    button(A::AreaRectangle, 240, kToolRow, kAreaLayer, nullptr, areaShapeIs<0>),
    button(A::AreaCircle, 262, kToolRow, kAreaLayer, nullptr, areaShapeIs<1>),
    // The profile editor's zoom, the sectors' order, the texture line of the side view on a
    // wall and the live 3D view's switches.
    onPage(A::ProfileZoomIn, 748, 525, page(Page::ProfileEditor)),
    onPage(A::ProfileZoomOut, 770, 525, page(Page::ProfileEditor)),
    button(A::SectorsToFront, 358, kToolRow, kSectorLayer, sectorsSelected),
    button(A::SectorsForwardOne, 380, kToolRow, kSectorLayer, sectorsSelected),
    button(A::SectorsBackOne, 402, kToolRow, kSectorLayer, sectorsSelected),
    button(A::SectorsToBack, 424, kToolRow, kSectorLayer, sectorsSelected),
    button(A::ToggleAutoStartMove, 734, kTopRow, kEverywhere, nullptr,
           settingOn<&Settings::autoTextureMove>),
    button(A::AlignWallTexture, 4, kToolRow, kSideViewOfWall),
    button(A::SquareWallTexture, 26, kToolRow, kSideViewOfWall),
    button(A::ToggleDepthSortFirst3d, 4, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::depthSortFirst3d>),
    button(A::ToggleDepthSortRest3d, 26, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::depthSortRest3d>),
    button(A::ToggleDither3d, 48, kToolRow, kLiveView, nullptr, view3dOn<&View3DState::dither3d>),
    button(A::ToggleClear3d, 70, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::clear3dEachFrame>),
    button(A::ToggleMouseLook3d, 92, kToolRow, kLiveView, nullptr,
           view3dOn<&View3DState::mouseLook3dOption>),
};
static_assert(std::size(kButtons) <= size_t(kToolbarSlots));

}  // namespace

ToolbarScene toolbarSceneOf(const Editor& ed) {
    return {ed.app, ed.tool, ed.view, ed.pages};
}

ChordContext chordContextOf(const ToolbarScene& scene) {
    const Page p = scene.app.currentPage;
    return {.page = p,
            .liveView = liveViewShown(p, scene.pages),
            .tool = scene.tool.currentTool,
            .selection = scene.tool.selectionMode,
            .pages = &scene.pages,
            .view = &scene.view};
}

std::span<const ToolbarRow> toolbarTable() {
    return kButtons;
}

int32_t toolbarSlotOf(UiAction action) {
    for (size_t i = 0; i < std::size(kButtons); ++i)
        if (kButtons[i].action == action) return int32_t(i);
    return -1;
}

bool toolbarButtonShown(const ToolbarScene& scene, const ToolbarButton& button) {
    return contextHolds(button.where, chordContextOf(scene));
}

void rebuildToolbar(ToolbarState& t, const ToolbarScene& scene, const Document& doc,
                    const Settings& s, const ColorSettings& colors, const HelpState& help) {
    const ToolbarFacts facts{scene, doc, s, help};
    const auto panelOffset = int16_t(colors.guiColor - 72);
    const UiAction toolButton = currentToolEntry(scene.tool).toolbarIcon;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ToolbarRow& row = kButtons[i];
        ToolbarButton& b = t.toolbarButtons[i];
        b.x = row.x;
        b.y = row.y;
        b.action = row.action;
        b.where = row.where;
        b.colorOffset = row.colours == ButtonColours::Page ? int16_t(0) : panelOffset;
        b.enabled = row.enabledWhen == nullptr || row.enabledWhen(facts) ? 1 : 0;
        const bool pressed =
            row.pressedWhen != nullptr ? row.pressedWhen(facts) : row.action == toolButton;
        b.lit = pressed ? 1 : 0;
    }
    std::fill(t.toolbarButtons.begin() + std::ssize(kButtons), t.toolbarButtons.end(),
              ToolbarButton{});
}

void hitTestToolbarAndMenu(ToolbarState& t, MenuState& menus, const InputState& in,
                           const ToolbarScene& scene, const Languages& langs,
                           std::string& tooltipText) {
    t.hoveredElement = -1;
    if (!menus.menuHasMouse) {
        const int32_t mx = in.mouseX, my = in.mouseY;
        const ChordContext where = chordContextOf(scene);
        for (int32_t i = 0; i < kToolbarSlots; ++i) {
            const ToolbarButton& b = t.toolbarButtons[size_t(i)];
            if (my < b.y || my >= b.y + kToolbarButtonSize || mx < b.x ||
                mx >= b.x + kToolbarButtonSize)
                continue;
            if (!contextHolds(b.where, where)) continue;
            t.hoveredElement = i;
            const int32_t tip = toolbarTooltip(b.action);
            if (tip >= 0) tooltipText = getMessage(tip, langs);
        }
    }
    hitTestMenu(menus, in, t);
}

void pressToolbarButton(const ToolbarState& toolbar, const ToolbarScene& scene,
                        DispatchState& dispatch, UiAction action, bool force) {
    const auto& buttons = toolbar.toolbarButtons;
    const ChordContext where = chordContextOf(scene);
    for (int32_t i = 0; i < kToolbarSlots; ++i) {
        const ToolbarButton& b = buttons[size_t(i)];
        if (b.action != action || !b.enabled || b.empty()) continue;
        if (!force && !contextHolds(b.where, where)) continue;
        dispatch.pendingClickId = i;
        dispatch.pendingClick = 1;
    }
}

}  // namespace korvel
