// The rows of the tool table, one per tool, and the tools' keys and help strips they name. The
// rows name functions of the tools, the commands and the previews, so they sit above them all.
#include "editing/ToolTable.h"

#include <array>

#include "commands/CommandTable.h"
#include "commands/PageCommands.h"
#include "commands/PrimaryAction.h"
#include "commands/ToolCommands.h"
#include "commands/ToolKeyCommands.h"
#include "editing/tools/AffineGridTool.h"
#include "editing/tools/AimSpritesTool.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/GeneratorTools.h"
#include "editing/tools/HandleTools.h"
#include "editing/tools/LightTools.h"
#include "editing/tools/LinearCutTool.h"
#include "editing/tools/MergeVerticesTool.h"
#include "editing/tools/PlaceStartTool.h"
#include "editing/tools/PointPickTools.h"
#include "editing/tools/ProfileTools.h"
#include "editing/tools/SectorPickTools.h"
#include "editing/tools/SegmentTools.h"
#include "editing/tools/ShapeTools.h"
#include "editing/tools/TerrainTool.h"
#include "editing/tools/ToolKeys.h"
#include "editing/tools/ToolSteps.h"
#include "editing/tools/ViewBookmarksTool.h"
#include "editing/tools/WallCurveTools.h"
#include "editor/Editor.h"
#include "platform/VirtualKeys.h"
#include "views/GeneratorPreview.h"
#include "views/HandleLabels.h"
#include "views/RoundedStarPreview.h"
#include "views/ToolPreview.h"
#include "views/TransformHandlePreview.h"
#include "views/WallCurvePreview.h"

namespace korvel {

namespace {

using C = MapCursorVariant;
using H = HelpTopic;
// Where the tools' keys work: the plan view, both map views, and these and the 3D page.
constexpr RowContext kOnPlan = onViews(kPlanView);
// kOnMaps covers both map views; kOnMapsAnd3D adds the 3D page.
constexpr RowContext kOnMaps = onViews(kMapViews);
// Used only by the polygon tool's Backspace, so a point can be taken back on the 3D page too.
constexpr RowContext kOnMapsAnd3D = onViews(kMapViewsAnd3D);

// --- The tools' keys ---
// Each answers its keys where the command row of the same chord would fire, and says in which
// message its help strip explains it; a strip names keys of one message in the order listed.

constexpr ToolKey key(uint8_t k, RowContext where, void (*run)(Editor&), int32_t help) {
    // The second key slot is 0, so the entry answers one key; mods keep the ToolKey default until
    // withCtrl replaces it.
    return {.keys = {k, 0}, .where = where, .run = run, .help = help};
}
// Minus or plus, from either row of keys.
constexpr ToolKey minusKey(RowContext where, void (*run)(Editor&), int32_t help) {
    // The main row's minus and the keypad minus both trigger the same run and help.
    return {.keys = {vk::Minus, vk::PadMinus}, .where = where, .run = run, .help = help};
}
constexpr ToolKey plusKey(RowContext where, void (*run)(Editor&), int32_t help) {
    // Equals stands for plus on the main row of keys, beside the keypad plus.
    return {.keys = {vk::Equals, vk::PadPlus}, .where = where, .run = run, .help = help};
}
constexpr ToolKey withCtrl(ToolKey k) {
    // Takes the key by value and returns a copy with Ctrl as its modifier. The same plus or minus
    // can then carry a plain action and a Ctrl action in one list, as the stroke and curve shape
    // keys do.
    k.mods = ToolKeyMods::Ctrl;
    return k;
}
// Plus and minus on the map pages step the tool's detail, never below the floor.
template <int32_t Floor>
constexpr std::array<ToolKey, 2> detailKeys(int32_t help) {
    // Plus comes first and runs stepToolDetailBy with false, minus second with true. Floor is the
    // lowest detail the step allows, so detailKeys<3> keeps a regular polygon at three or more.
    return {plusKey(kOnMaps, &stepToolDetailBy<Floor, false>, help),
            minusKey(kOnMaps, &stepToolDetailBy<Floor, true>, help)};
}

// Minus and plus share message 655, so the strip names them in that order. Backspace is the only
// key here that also works on the 3D page.
constexpr ToolKey kPolygonKeys[] = {
    key('R', kOnMaps, &toggleTangentArc, 653),
    key('U', kOnPlan, &toggleArcDetailLock, 654),
    minusKey(
        kOnMaps, [](Editor& ed) { stepArcPoints(ed, true); }, 655),
    plusKey(
        kOnMaps, [](Editor& ed) { stepArcPoints(ed, false); }, 655),
    key(vk::Backspace, kOnMapsAnd3D, &dropLastPointOrGiveUp, 657),
    key('C', kOnMaps, &closeDrawnPolygon, 658),
};
// Scroll Lock presses as Space does, which the strip names.
constexpr ToolKey kPlaceStartKeys[] = {key(vk::ScrollLock, kOnPlan, &hitSpace, 0)};
// Regular polygon and ellipse stop at 3, circle at 2.
constexpr auto kRegularPolygonKeys = detailKeys<3>(661);
constexpr auto kEllipseKeys = detailKeys<3>(662);
constexpr auto kCircleKeys = detailKeys<2>(663);
// Plain plus and minus step the detail from floor 1 under message 663, which the circle's keys
// also use; the same keys with Ctrl step the curve's steps on the plan, under message 664.
constexpr ToolKey kCurveShapeKeys[] = {
    detailKeys<1>(663)[0],
    detailKeys<1>(663)[1],
    withCtrl(plusKey(
        kOnPlan, [](Editor& ed) { stepCurveShapeSteps(ed, false); }, 664)),
    withCtrl(minusKey(
        kOnPlan, [](Editor& ed) { stepCurveShapeSteps(ed, true); }, 664)),
};
// C gives the wall curve up as Escape does, which the strip names.
constexpr ToolKey kCurveWallKeys[] = {
    key('C', kOnMaps, &cancelAction, 0),
    plusKey(
        kOnMaps, [](Editor& ed) { stepWallCurveSteps(ed, false); }, 655),
    minusKey(
        kOnMaps, [](Editor& ed) { stepWallCurveSteps(ed, true); }, 655),
    key(vk::Period, kOnMaps, &bendWallTheOtherWay, 665),
};
// K gives the division up as Escape does, which the strip names.
constexpr ToolKey kDivideWallKeys[] = {
    key('K', kOnPlan, &cancelAction, 0),
    detailKeys<2>(667)[0],
    detailKeys<2>(667)[1],
};
// Ctrl with plus or minus sets the stroke width on the plan only. The plain keys step the ends'
// detail from floor 1 on either map view, and C runs strokeSectorOutline.
constexpr ToolKey kStrokeKeys[] = {
    withCtrl(plusKey(
        kOnPlan, [](Editor& ed) { stepStrokeWidth(ed, false); }, 669)),
    withCtrl(minusKey(
        kOnPlan, [](Editor& ed) { stepStrokeWidth(ed, true); }, 669)),
    key('C', kOnMaps, &strokeSectorOutline, 682),
    detailKeys<1>(668)[0],
    detailKeys<1>(668)[1],
};
// Shares message 667 with the wall division's keys.
constexpr auto kCurveThroughVerticesKeys = detailKeys<1>(667);
// Plus passes false and minus passes true to stepShadeLightHeight, the same pairing as the detail
// keys.
constexpr ToolKey kShadeFromLightKeys[] = {
    plusKey(
        kOnMaps, [](Editor& ed) { stepShadeLightHeight(ed, false); }, 689),
    minusKey(
        kOnMaps, [](Editor& ed) { stepShadeLightHeight(ed, true); }, 689),
};
// R squares the grid from the settings, view and input and reports through the document's events;
// N, on the plan only, normalises the axes in the settings alone.
constexpr ToolKey kAffineGridKeys[] = {
    key(
        'R', kOnMaps,
        [](Editor& ed) { squareAffineGrid(ed.settings, ed.view, ed.input, ed.doc.events()); }, 676),
    key(
        'N', kOnPlan, [](Editor& ed) { normaliseAffineGridAxes(ed.settings); }, 678),
};
// A sweep's detail stops at 1, a revolve's at 3.
constexpr auto kProfileSweepKeys = detailKeys<1>(688);
constexpr auto kProfileRevolveKeys = detailKeys<3>(687);

// --- The tools' help strips ---
// A cell names keys, with the message that explains them: the tool's keys of that message, command
// rows, or, for keys that are no chord, its own text. The popup spells the captions from the
// chords.

constexpr HelpStripCell toolKeysCell(int32_t message) {
    // The cell's keys come from the tool's own key list, namely the entries whose help equals
    // message; keys whose help is 0 are named by no such cell here.
    return {.from = CellKeys::Tool, .message = message};
}
constexpr HelpStripCell rowCell(CommandId id, int32_t message,
                                ChordSpelling spelling = ChordSpelling::Parts) {
    // One command row with the given spelling, Parts unless stated; only the polygon's side-view
    // cell asks for Joined.
    return {.from = CellKeys::Rows,
            .message = message,
            .rows = {id},
            .rowCount = 1,
            .spelling = spelling};
}
constexpr HelpStripCell rowsCell(CommandId a, CommandId b, int32_t message) {
    // Two command rows under one message, with rowCount telling how many entries of rows are used;
    // the spelling stays at its default.
    return {.from = CellKeys::Rows, .message = message, .rows = {a, b}, .rowCount = 2};
}
constexpr HelpStripCell textCell(const char* caption, int32_t message) {
    // For keys that are no chord, the caption is shown exactly as written.
    return {.from = CellKeys::Text, .message = message, .text = caption};
}

// Shared cells: Space with message 659 and Escape with 656.
constexpr HelpStripCell kSpaceCell = rowCell(CommandId::PrimaryAction, 659);
constexpr HelpStripCell kEscapeCell = rowCell(CommandId::CancelAction, 656);
// The press with its own message, then Escape.
constexpr std::array<HelpStripCell, 2> pressStrip(int32_t message) {
    // Space carries the tool's own message instead of the shared 659.
    return {rowCell(CommandId::PrimaryAction, message), kEscapeCell};
}
// A sector picked by Space or the key of the row that arms the tool.
constexpr std::array<HelpStripCell, 2> pickStrip(CommandId pick) {
    // Space and the pick command's key share message 660, so the strip shows both chords side by
    // side, then Escape.
    return {rowsCell(CommandId::PrimaryAction, pick, 660), kEscapeCell};
}
// Plus and minus step the tool's detail.
constexpr std::array<HelpStripCell, 3> detailStrip(int32_t message) {
    // Space, then the tool's detail keys of message, then Escape. The message must match the one
    // given to detailKeys for the same tool, or the middle cell finds no keys.
    return {kSpaceCell, toolKeysCell(message), kEscapeCell};
}

// Space and Escape only, for tools with no keys of their own.
constexpr HelpStripCell kPlainStrip[] = {kSpaceCell, kEscapeCell};
// The polygon strip's first row: Space with 652, then the cells of keys 653, 654 and 655 from
// kPolygonKeys.
constexpr HelpStripCell kPolygonStrip[] = {rowCell(CommandId::PrimaryAction, 652),
                                           toolKeysCell(653), toolKeysCell(654), toolKeysCell(655)};
// The second row: Escape, Backspace (657), C (658) and the chord that enters the side view.
constexpr HelpStripCell kPolygonStripBelow[] = {
    kEscapeCell, toolKeysCell(657), toolKeysCell(658),
    rowCell(CommandId::EnterSideView, 673, ChordSpelling::Joined)};
// In kTools, these tools' presses are joinSectorsCommand, subtractSectorsTool and
// hideSpritesOrIntersect.
constexpr auto kJoinSectorsStrip = pickStrip(CommandId::PickSectorsToJoin);
constexpr auto kSubtractSectorsStrip = pickStrip(CommandId::PickSectorsToSubtract);
constexpr auto kIntersectSectorsStrip = pickStrip(CommandId::PickSectorsToIntersect);
constexpr auto kRegularPolygonStrip = detailStrip(661);
constexpr auto kEllipseStrip = detailStrip(662);
constexpr auto kCircleStrip = detailStrip(663);
// The curve shape's Escape sits alone in its second strip, kEscapeStrip.
constexpr HelpStripCell kCurveShapeStrip[] = {kSpaceCell, toolKeysCell(663), toolKeysCell(664)};
// Used as a second strip holding only Escape.
constexpr HelpStripCell kEscapeStrip[] = {kEscapeCell};
// The C key carries message 0 and so has no cell.
constexpr HelpStripCell kCurveWallStrip[] = {kSpaceCell, toolKeysCell(655), toolKeysCell(665),
                                             kEscapeCell};
// The division's press has its own message 666, and its detail keys share 667 with the curve
// through vertices.
constexpr HelpStripCell kDivideWallStrip[] = {rowCell(CommandId::PrimaryAction, 666),
                                              toolKeysCell(667), kEscapeCell};
// Stroke's first row holds the detail keys (668) and the Ctrl width keys (669), with no Escape.
constexpr HelpStripCell kStrokeStrip[] = {kSpaceCell, toolKeysCell(668), toolKeysCell(669)};
// Stroke's second row: C with 682, then Escape.
constexpr HelpStripCell kStrokeStripBelow[] = {toolKeysCell(682), kEscapeCell};
// The curve through vertices has its own press message 670 and reuses the division's detail
// message 667.
constexpr HelpStripCell kCurveThroughVerticesStrip[] = {rowCell(CommandId::PrimaryAction, 670),
                                                        toolKeysCell(667), kEscapeCell};
// Ctrl held while the handles are dragged.
constexpr HelpStripCell kHandlesStrip[] = {rowCell(CommandId::PrimaryAction, 671),
                                           textCell("[Ctrl]", 672), kEscapeCell};
// Tools with only a press and Escape, each press with its own message.
constexpr auto kMergeVerticesStrip = pressStrip(674);
constexpr auto kPickLightSpritesStrip = pressStrip(679);
// Space with 680, the light-height keys with 689, then Escape.
constexpr HelpStripCell kShadeFromLightStrip[] = {rowCell(CommandId::PrimaryAction, 680),
                                                  toolKeysCell(689), kEscapeCell};
constexpr auto kCastShadowsStrip = pressStrip(681);
// Ctrl held while the grid is dragged.
constexpr HelpStripCell kAffineGridStrip[] = {rowCell(CommandId::PrimaryAction, 675),
                                              toolKeysCell(676), kEscapeCell,
                                              textCell("[Ctrl]", 677)};
// The N key's cell, in the row below the main strip.
constexpr HelpStripCell kAffineGridStripBelow[] = {toolKeysCell(678)};
// The same detail messages as kProfileSweepKeys (688) and kProfileRevolveKeys (687), so each
// middle cell finds its keys.
constexpr auto kProfileSweepStrip = detailStrip(688);
constexpr auto kProfileRevolveStrip = detailStrip(687);
// The saved views' keys are no command's chords.
constexpr HelpStripCell kViewBookmarksStrip[] = {textCell("[Ctrl] + [0] - [9]", 683),
                                                 textCell("[0] - [9]", 684), kEscapeCell};
// The bookmarks strip's second row: the primary action with 685 and the reset-properties row with
// 686.
constexpr HelpStripCell kViewBookmarksStripBelow[] = {rowCell(CommandId::PrimaryAction, 685),
                                                      rowCell(CommandId::ResetProperties, 686)};

// With no tool a press starts a polygon, which the polygon tool's presses go on drawing. A tool
// with no start is armed by its own page or key, which sets it up; the boolean tools' presses are
// the commands their keys run.
constexpr std::array<ToolEntry, 36> kTools = {{
    {.tool = Tool::Idle, .press = &pressPolygonTool, .idle = true},
    {.tool = Tool::DrawPolygon,
     .press = &pressPolygonTool,
     .keys = kPolygonKeys,
     .helpTopic = H::DrawPolygon,
     .helpStrip = {kPolygonStrip, kPolygonStripBelow},
     .preview = &polygonPreview,
     .drawsPolygon = true},
    {.tool = Tool::PlaceStartPosition,
     .start = &startWithPointsCleared,
     .press = &pressPlaceStartTool,
     .keys = kPlaceStartKeys,
     .helpTopic = H::PlaceStartPosition,
     .helpStrip = {kPlainStrip},
     .preview = &startPositionPreview},
    {.tool = Tool::JoinSectors,
     .start = &startSectorPick,
     .press = &joinSectorsCommand,
     .helpTopic = H::JoinSectors,
     .helpStrip = {kJoinSectorsStrip},
     .preview = &pickedSectorPreview,
     .toolbarIcon = UiAction::JoinSectorsTool},
    {.tool = Tool::SubtractSectors,
     .start = &startSectorPick,
     .press = &subtractSectorsTool,
     .helpTopic = H::SubtractSectors,
     .helpStrip = {kSubtractSectorsStrip},
     .preview = &pickedSectorPreview,
     .toolbarIcon = UiAction::SubtractSectorsTool},
    {.tool = Tool::IntersectSectors,
     .start = &startSectorPick,
     .press = &hideSpritesOrIntersect,
     .helpTopic = H::IntersectSectors,
     .helpStrip = {kIntersectSectorsStrip},
     .preview = &pickedSectorPreview,
     .toolbarIcon = UiAction::IntersectSectorsTool},
    {.tool = Tool::RegularPolygon,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kRegularPolygonKeys,
     .helpTopic = H::RegularPolygon,
     .helpStrip = {kRegularPolygonStrip},
     .preview = &regularPolygonPreview,
     .toolbarIcon = UiAction::RegularPolygonTool},
    {.tool = Tool::EllipsePolygon,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kEllipseKeys,
     .helpTopic = H::EllipsePolygon,
     .helpStrip = {kEllipseStrip},
     .preview = &ellipsePreview,
     .toolbarIcon = UiAction::EllipsePolygonTool},
    {.tool = Tool::Circle,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kCircleKeys,
     .helpTopic = H::Circle,
     .helpStrip = {kCircleStrip},
     .preview = &circlePreview,
     .toolbarIcon = UiAction::CircleTool},
    {.tool = Tool::Rectangle,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .helpTopic = H::Rectangle,
     .helpStrip = {kPlainStrip},
     .preview = &rectanglePreview,
     .toolbarIcon = UiAction::RectangleTool},
    {.tool = Tool::CurveShape,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kCurveShapeKeys,
     .helpTopic = H::CurveShape,
     .helpStrip = {kCurveShapeStrip, kEscapeStrip},
     .preview = &buildRoundedStarPreview,
     .toolbarIcon = UiAction::CurveShapeTool},
    {.tool = Tool::PickArrayCentre,
     .press = &pressPickArrayCentreTool,
     .helpTopic = H::PickArrayCentre,
     .helpStrip = {kPlainStrip},
     .preview = &pickLinePreview},
    {.tool = Tool::CurveWall,
     .start = &startCurveWallTool,
     .press = &pressCurveWallTool,
     .keys = kCurveWallKeys,
     .helpTopic = H::CurveWall,
     .helpStrip = {kCurveWallStrip},
     .preview = &curveWallPreview,
     .toolbarIcon = UiAction::CurveWallTool},
    {.tool = Tool::DivideWall,
     .start = &startOnWholeSelection,
     .press = &pressDivideWallTool,
     .keys = kDivideWallKeys,
     .helpTopic = H::DivideWall,
     .helpStrip = {kDivideWallStrip},
     .preview = &divideWallPreview,
     .toolbarIcon = UiAction::DivideWallTool},
    {.tool = Tool::AimSprites,
     .start = &startWithPointsCleared,
     .press = &pressAimSpritesTool,
     .helpTopic = H::AimSprites,
     .helpStrip = {kPlainStrip},
     .preview = &hitPointPreview,
     .toolbarIcon = UiAction::AimSpritesTool},
    {.tool = Tool::Stroke,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kStrokeKeys,
     .helpTopic = H::Stroke,
     .helpStrip = {kStrokeStrip, kStrokeStripBelow},
     .preview = &strokeToolPreview,
     .toolbarIcon = UiAction::StrokeTool},
    {.tool = Tool::CurveThroughVertices,
     .start = &startOnWholeSelection,
     .press = &pressCurveThroughVerticesTool,
     .keys = kCurveThroughVerticesKeys,
     .helpTopic = H::CurveThroughVertices,
     .helpStrip = {kCurveThroughVerticesStrip},
     .preview = &curveThroughVerticesPreview,
     .toolbarIcon = UiAction::CurveThroughVerticesTool},
    {.tool = Tool::TransformBySegments,
     .start = &startSegmentHandles,
     .press = &pressSegmentHandles,
     .drag = &dragSegmentHandles,
     .cursor = C::Plain,
     .helpTopic = H::TransformBySegments,
     .helpStrip = {kHandlesStrip},
     .preview = &segmentHandlesPreview,
     .handleLabels = &segmentHandleLabels,
     .toolbarIcon = UiAction::TransformBySegmentsTool},
    {.tool = Tool::QuadWarp1,
     .start = &startParallelogramHandles,
     .press = &pressParallelogramHandles,
     .drag = &dragParallelogramHandles,
     .cursor = C::Plain,
     .helpTopic = H::QuadWarp1,
     .helpStrip = {kHandlesStrip},
     .preview = &parallelogramHandlesPreview,
     .handleLabels = &parallelogramHandleLabels,
     .toolbarIcon = UiAction::QuadWarp1Tool},
    {.tool = Tool::QuadWarp2,
     .start = &startQuadrilateralHandles,
     .press = &pressQuadrilateralHandles,
     .drag = &dragQuadrilateralHandles,
     .cursor = C::Plain,
     .helpTopic = H::QuadWarp2,
     .helpStrip = {kHandlesStrip},
     .preview = &quadrilateralHandlesPreview,
     .handleLabels = &quadrilateralHandleLabels,
     .toolbarIcon = UiAction::QuadWarp2Tool},
    {.tool = Tool::TriangleLoops,
     .start = &startTriangleLoopsTool,
     .press = &pressTriangleLoopsTool,
     .helpTopic = H::TriangleLoops,
     .helpStrip = {kPlainStrip},
     .preview = &twoPointPreview,
     .toolbarIcon = UiAction::TriangleLoopsTool},
    {.tool = Tool::LinearCut,
     .start = &startWithNoPoints,
     .press = &pressLinearCutTool,
     .helpTopic = H::LinearCut,
     .helpStrip = {kPlainStrip},
     .preview = &twoPointPreview,
     .toolbarIcon = UiAction::LinearCutTool},
    {.tool = Tool::Reel,
     .press = &pressReelTool,
     .helpTopic = H::Reel,
     .helpStrip = {kPlainStrip},
     .preview = &reelPreview},
    {.tool = Tool::Arch,
     .press = &pressArchTool,
     .helpTopic = H::Arch,
     .helpStrip = {kPlainStrip},
     .preview = &archPreview},
    {.tool = Tool::Sphere,
     .press = &pressSphereTool,
     .helpTopic = H::Sphere,
     .helpStrip = {kPlainStrip},
     .preview = &spherePreview},
    {.tool = Tool::PickLightPoint,
     .press = &pressPickLightPointTool,
     .helpTopic = H::PickLightPoint,
     .helpStrip = {kPlainStrip},
     .preview = &pickLinePreview},
    {.tool = Tool::MirrorAcrossLine,
     .start = &startWithNoPoints,
     .press = &pressMirrorTool,
     .helpTopic = H::MirrorAcrossLine,
     .helpStrip = {kPlainStrip},
     .preview = &twoPointPreview,
     .toolbarIcon = UiAction::MirrorAcrossLineTool},
    {.tool = Tool::MergeVertices,
     .start = &startWithNoPoints,
     .press = &pressMergeVerticesTool,
     .helpTopic = H::MergeVertices,
     .helpStrip = {kMergeVerticesStrip},
     .toolbarIcon = UiAction::MergeVerticesTool},
    {.tool = Tool::PickLightSprites,
     .start = &startWithNoPoints,
     .press = &pressPickLightSpritesTool,
     .helpTopic = H::PickLightSprites,
     .helpStrip = {kPickLightSpritesStrip},
     .toolbarIcon = UiAction::PickLightSpritesTool},
    {.tool = Tool::ShadeFromLight,
     .start = &startWithNoPoints,
     .press = &pressShadeFromLightTool,
     .keys = kShadeFromLightKeys,
     .helpTopic = H::ShadeFromLight,
     .helpStrip = {kShadeFromLightStrip},
     .preview = &shadeFromLightPreview,
     .toolbarIcon = UiAction::ShadeFromLightTool},
    {.tool = Tool::CastShadows,
     .start = &startWithNoPoints,
     .press = &pressCastShadowsTool,
     .helpTopic = H::CastShadows,
     .helpStrip = {kCastShadowsStrip},
     .toolbarIcon = UiAction::CastShadowsTool},
    {.tool = Tool::AffineGrid,
     .press = &pressAffineGridTool,
     .drag = &dragAffineGrid,
     .keys = kAffineGridKeys,
     .cancel = &cancelAffineGrid,
     .helpTopic = H::AffineGrid,
     .helpStrip = {kAffineGridStrip, kAffineGridStripBelow},
     .preview = &gridCellHandlesPreview,
     .toolbarIcon = UiAction::AffineGrid,
     .movesAffineGrid = true},
    {.tool = Tool::ProfileSweep,
     .press = &pressProfileTool,
     .keys = kProfileSweepKeys,
     .helpTopic = H::ProfileSweep,
     .helpStrip = {kProfileSweepStrip},
     .preview = &sweepPreview},
    {.tool = Tool::ProfileRevolve,
     .press = &pressProfileTool,
     .keys = kProfileRevolveKeys,
     .helpTopic = H::ProfileRevolve,
     .helpStrip = {kProfileRevolveStrip},
     .preview = &revolvePreview},
    {.tool = Tool::ViewBookmarks,
     .press = &pressViewBookmarksTool,
     .endsAction = true,
     .cancel = &cancelViewBookmarks,
     .helpTopic = H::ViewBookmarks,
     .helpStrip = {kViewBookmarksStrip, kViewBookmarksStripBelow},
     .toolbarIcon = UiAction::ViewBookmarks,
     .showsSavedViews = true},
    {.tool = Tool::TerrainFromTile,
     .press = &pressTerrainTool,
     .helpTopic = H::TerrainFromTile,
     .helpStrip = {kPlainStrip},
     .preview = &terrainPreview},
}};

// Returned by toolEntry for a tool with no row. It is a default ToolEntry with static storage, so
// the reference stays valid.
constexpr ToolEntry kNoTool{};

}  // namespace

// Linear search of the 36 rows of kTools, where the first row whose tool matches wins. The
// reference points into a constexpr table, so it stays valid for the whole run.
const ToolEntry& toolEntry(Tool tool) {
    for (const ToolEntry& e : kTools)
        if (e.tool == tool) return e;
    return kNoTool;
}

// Maps a help topic back to its tool row, as a pointer into kTools, or nullptr when no row has
// that topic.
const ToolEntry* toolEntryOfHelpTopic(HelpTopic topic) {
    for (const ToolEntry& e : kTools)
        if (e.helpTopic == topic) return &e;
    return nullptr;
}

}  // namespace korvel
