/*
 * Holds the editor's tools as one constant table. Each tool's entry gathers its optional hooks
 * (start, press, drag, cancel), its extra keys, help topic, map preview, handle labels, toolbar
 * button and flags. Small compile-time helpers build each tool's keys into arrays of ToolKey. Each
 * key pairs up to two key codes with the pages it works on, an optional modifier, the function it
 * runs on the Editor and the help message that names it. toolEntry is the one lookup: it scans the
 * table for a tool and falls back to an empty entry, so callers always get a reference.
 */
#include "editing/ToolTable.h"

#include <array>

#include "commands/PageCommands.h"
#include "commands/PrimaryAction.h"
#include "commands/ToolCommands.h"
#include "commands/ToolKeys.h"
#include "editing/tools/DrawingTool.h"
#include "editor/Editor.h"
#include "editing/tools/AffineGridTool.h"
#include "editing/tools/AimSpritesTool.h"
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
#include "views/GeneratorPreview.h"
#include "views/HandleLabels.h"
#include "views/RoundedStarPreview.h"
#include "views/ToolPreview.h"
#include "views/TransformHandlePreview.h"
#include "platform/VirtualKeys.h"
#include "views/WallCurvePreview.h"

namespace korvel {

namespace {

using C = MapCursorVariant;
using H = HelpTopic;
using P = ToolKeyPages;

// --- The tools' keys ---
// Each answers its keys where the command row of the same chord would fire, and says in which
// message its help strip explains it; a strip names keys of one message in the order listed.

constexpr ToolKey key(uint8_t k, ToolKeyPages pages, void (*run)(Editor&), int32_t help) {
    // Builds a single-key binding with the second key code left 0 and the modifiers at ToolKey's
    // default, so the chord is the bare key; withCtrl can add Ctrl afterwards.
    return {.keys = {k, 0}, .pages = pages, .run = run, .help = help};
}
// Minus or plus, from either row of keys.
constexpr ToolKey minusKey(ToolKeyPages pages, void (*run)(Editor&), int32_t help) {
    // Both codes fill the two key slots, so the main row's minus and the keypad's minus run the
    // same function under one help message.
    return {.keys = {vk::Minus, vk::PadMinus}, .pages = pages, .run = run, .help = help};
}
// The main row's plus sits on the equals key, so vk::Equals stands in that slot beside the
// keypad's plus.
constexpr ToolKey plusKey(ToolKeyPages pages, void (*run)(Editor&), int32_t help) {
    return {.keys = {vk::Equals, vk::PadPlus}, .pages = pages, .run = run, .help = help};
}
// Takes the key by value and overwrites its modifiers with Ctrl. Wrapping plusKey or minusKey this
// way lets a tool bind Ctrl+plus and plain plus to different steps, as the curve shape and stroke
// tools do.
constexpr ToolKey withCtrl(ToolKey k) {
    k.mods = ToolKeyMods::Ctrl;
    return k;
}
// Plus and minus on the map pages step the tool's detail, never below the floor.
template <int32_t Floor>
constexpr std::array<ToolKey, 2> detailKeys(int32_t help) {
    // Element 0 is plus and element 1 is minus; tables that mix these with other keys pick them as
    // [0] and [1]. stepToolDetailBy gets false for plus and true for minus, and Floor is the least
    // detail either reaches, e.g. detailKeys<3> for regular polygons.
    return {plusKey(P::MapPages, &stepToolDetailBy<Floor, false>, help),
            minusKey(P::MapPages, &stepToolDetailBy<Floor, true>, help)};
}

// Minus and plus share message 655, so the help strip names them together, minus first; the wall
// curve's step keys reuse 655. Backspace is the only key here that also works on the 3D page, and
// U works only on the plan view.
constexpr ToolKey kPolygonKeys[] = {
    key('R', P::MapPages, &toggleTangentArc, 653),
    key('U', P::PlanView, &toggleArcDetailLock, 654),
    minusKey(P::MapPages, [](Editor& ed) { stepArcPoints(ed, true); }, 655),
    plusKey(P::MapPages, [](Editor& ed) { stepArcPoints(ed, false); }, 655),
    key(vk::Backspace, P::MapPagesAnd3D, &dropLastPointOrGiveUp, 657),
    key('C', P::MapPages, &closeDrawnPolygon, 658),
};
// Scroll Lock presses as Space does, which the strip names.
constexpr ToolKey kPlaceStartKeys[] = {key(vk::ScrollLock, P::PlanView, &hitSpace, 0)};
// The floor is 3 for regular polygons and ellipses and 2 for circles, and each of these tools has
// its own help message.
constexpr auto kRegularPolygonKeys = detailKeys<3>(661);
constexpr auto kEllipseKeys = detailKeys<3>(662);
constexpr auto kCircleKeys = detailKeys<2>(663);
// Plain plus and minus step the detail down to 1 on the map pages, reusing the circle's message
// 663. Ctrl with the same keys steps the curve's steps, only on the plan view, under message 664.
constexpr ToolKey kCurveShapeKeys[] = {
    detailKeys<1>(663)[0],
    detailKeys<1>(663)[1],
    withCtrl(plusKey(P::PlanView, [](Editor& ed) { stepCurveShapeSteps(ed, false); }, 664)),
    withCtrl(minusKey(P::PlanView, [](Editor& ed) { stepCurveShapeSteps(ed, true); }, 664)),
};
// C gives the wall curve up as Escape does, which the strip names.
constexpr ToolKey kCurveWallKeys[] = {
    key('C', P::MapPages, &cancelAction, 0),
    plusKey(P::MapPages, [](Editor& ed) { stepWallCurveSteps(ed, false); }, 655),
    minusKey(P::MapPages, [](Editor& ed) { stepWallCurveSteps(ed, true); }, 655),
    key(vk::Period, P::MapPages, &bendWallTheOtherWay, 665),
};
// K gives the division up as Escape does, which the strip names.
constexpr ToolKey kDivideWallKeys[] = {
    key('K', P::PlanView, &cancelAction, 0),
    detailKeys<2>(667)[0],
    detailKeys<2>(667)[1],
};
// Ctrl+plus and Ctrl+minus change the stroke width on the plan view only. Plain plus and minus
// step the detail down to 1, and C strokes the sector outline on any map page.
constexpr ToolKey kStrokeKeys[] = {
    withCtrl(plusKey(P::PlanView, [](Editor& ed) { stepStrokeWidth(ed, false); }, 669)),
    withCtrl(minusKey(P::PlanView, [](Editor& ed) { stepStrokeWidth(ed, true); }, 669)),
    key('C', P::MapPages, &strokeSectorOutline, 682),
    detailKeys<1>(668)[0],
    detailKeys<1>(668)[1],
};
// Shares help message 667 with the divide-wall tool's detail keys, but with a floor of 1 where the
// divide-wall tool stops at 2.
constexpr auto kCurveThroughVerticesKeys = detailKeys<1>(667);
// Plus and minus step the light height used for shading, passing false and true as the other
// plus/minus pairs do.
constexpr ToolKey kShadeFromLightKeys[] = {
    plusKey(P::MapPages, [](Editor& ed) { stepShadeLightHeight(ed, false); }, 689),
    minusKey(P::MapPages, [](Editor& ed) { stepShadeLightHeight(ed, true); }, 689),
};
// R squares the grid from the settings, view and input and reports through the document's events.
// N normalises the grid axes held in the settings and works only on the plan view.
constexpr ToolKey kAffineGridKeys[] = {
    key('R', P::MapPages,
        [](Editor& ed) { squareAffineGrid(ed.settings, ed.view, ed.input, ed.doc.events()); }, 676),
    key('N', P::PlanView, [](Editor& ed) { normaliseAffineGridAxes(ed.settings); }, 678),
};
// Sweeps step their detail down to 1, while revolves stop at 3.
constexpr auto kProfileSweepKeys = detailKeys<1>(688);
constexpr auto kProfileRevolveKeys = detailKeys<3>(687);

// Idle and the polygon tool have no row press: the polygon tool's press tells its caller itself
// whether the ending step follows. A tool with no start is armed by its own page or key, which
// sets it up; the boolean tools' presses are the commands their keys run.
constexpr std::array<ToolEntry, 36> kTools = {{
    {.tool = Tool::Idle, .idle = true},
    {.tool = Tool::DrawPolygon,
     .keys = kPolygonKeys,
     .helpTopic = H::DrawPolygon,
     .preview = &polygonPreview,
     .drawsPolygon = true},
    {.tool = Tool::PlaceStartPosition,
     .start = &startWithPointsCleared,
     .press = &pressPlaceStartTool,
     .keys = kPlaceStartKeys,
     .helpTopic = H::PlaceStartPosition,
     .preview = &startPositionPreview},
    {.tool = Tool::JoinSectors,
     .start = &startSectorPick,
     .press = &joinSectorsCommand,
     .helpTopic = H::JoinSectors,
     .preview = &pickedSectorPreview,
     .toolbarIcon = 52},
    {.tool = Tool::SubtractSectors,
     .start = &startSectorPick,
     .press = &subtractSectorsTool,
     .helpTopic = H::SubtractSectors,
     .preview = &pickedSectorPreview,
     .toolbarIcon = 53},
    {.tool = Tool::IntersectSectors,
     .start = &startSectorPick,
     .press = &hideSpritesOrIntersect,
     .helpTopic = H::IntersectSectors,
     .preview = &pickedSectorPreview,
     .toolbarIcon = 51},
    {.tool = Tool::RegularPolygon,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kRegularPolygonKeys,
     .helpTopic = H::RegularPolygon,
     .preview = &regularPolygonPreview,
     .toolbarIcon = 144},
    {.tool = Tool::EllipsePolygon,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kEllipseKeys,
     .helpTopic = H::EllipsePolygon,
     .preview = &ellipsePreview,
     .toolbarIcon = 145},
    {.tool = Tool::Circle,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kCircleKeys,
     .helpTopic = H::Circle,
     .preview = &circlePreview,
     .toolbarIcon = 146},
    {.tool = Tool::Rectangle,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .helpTopic = H::Rectangle,
     .preview = &rectanglePreview,
     .toolbarIcon = 147},
    {.tool = Tool::CurveShape,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kCurveShapeKeys,
     .helpTopic = H::CurveShape,
     .preview = &buildRoundedStarPreview,
     .toolbarIcon = 158},
    {.tool = Tool::PickArrayCentre,
     .press = &pressPickArrayCentreTool,
     .helpTopic = H::PickArrayCentre,
     .preview = &pickLinePreview},
    {.tool = Tool::CurveWall,
     .start = &startCurveWallTool,
     .press = &pressCurveWallTool,
     .keys = kCurveWallKeys,
     .helpTopic = H::CurveWall,
     .preview = &curveWallPreview,
     .toolbarIcon = 100},
    {.tool = Tool::DivideWall,
     .start = &startOnWholeSelection,
     .press = &pressDivideWallTool,
     .keys = kDivideWallKeys,
     .helpTopic = H::DivideWall,
     .preview = &divideWallPreview,
     .toolbarIcon = 99},
    {.tool = Tool::AimSprites,
     .start = &startWithPointsCleared,
     .press = &pressAimSpritesTool,
     .helpTopic = H::AimSprites,
     .preview = &hitPointPreview,
     .toolbarIcon = 93},
    {.tool = Tool::Stroke,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = kStrokeKeys,
     .helpTopic = H::Stroke,
     .preview = &strokeToolPreview,
     .toolbarIcon = 128},
    {.tool = Tool::CurveThroughVertices,
     .start = &startOnWholeSelection,
     .press = &pressCurveThroughVerticesTool,
     .keys = kCurveThroughVerticesKeys,
     .helpTopic = H::CurveThroughVertices,
     .preview = &curveThroughVerticesPreview,
     .toolbarIcon = 94},
    {.tool = Tool::TransformBySegments,
     .start = &startSegmentHandles,
     .press = &pressSegmentHandles,
     .drag = &dragSegmentHandles,
     .cursor = C::Plain,
     .helpTopic = H::TransformBySegments,
     .preview = &segmentHandlesPreview,
     .handleLabels = &segmentHandleLabels,
     .toolbarIcon = 54},
    {.tool = Tool::QuadWarp1,
     .start = &startParallelogramHandles,
     .press = &pressParallelogramHandles,
     .drag = &dragParallelogramHandles,
     .cursor = C::Plain,
     .helpTopic = H::QuadWarp1,
     .preview = &parallelogramHandlesPreview,
     .handleLabels = &parallelogramHandleLabels,
     .toolbarIcon = 55},
    {.tool = Tool::QuadWarp2,
     .start = &startQuadrilateralHandles,
     .press = &pressQuadrilateralHandles,
     .drag = &dragQuadrilateralHandles,
     .cursor = C::Plain,
     .helpTopic = H::QuadWarp2,
     .preview = &quadrilateralHandlesPreview,
     .handleLabels = &quadrilateralHandleLabels,
     .toolbarIcon = 56},
    {.tool = Tool::TriangleLoops,
     .start = &startTriangleLoopsTool,
     .press = &pressTriangleLoopsTool,
     .helpTopic = H::TriangleLoops,
     .preview = &twoPointPreview,
     .toolbarIcon = 104},
    {.tool = Tool::LinearCut,
     .start = &startWithNoPoints,
     .press = &pressLinearCutTool,
     .helpTopic = H::LinearCut,
     .preview = &twoPointPreview,
     .toolbarIcon = 95},
    {.tool = Tool::Reel, .press = &pressReelTool, .helpTopic = H::Reel, .preview = &reelPreview},
    {.tool = Tool::Arch, .press = &pressArchTool, .helpTopic = H::Arch, .preview = &archPreview},
    {.tool = Tool::Sphere,
     .press = &pressSphereTool,
     .helpTopic = H::Sphere,
     .preview = &spherePreview},
    {.tool = Tool::PickLightPoint,
     .press = &pressPickLightPointTool,
     .helpTopic = H::PickLightPoint,
     .preview = &pickLinePreview},
    {.tool = Tool::MirrorAcrossLine,
     .start = &startWithNoPoints,
     .press = &pressMirrorTool,
     .helpTopic = H::MirrorAcrossLine,
     .preview = &twoPointPreview,
     .toolbarIcon = 57},
    {.tool = Tool::MergeVertices,
     .start = &startWithNoPoints,
     .press = &pressMergeVerticesTool,
     .helpTopic = H::MergeVertices,
     .toolbarIcon = 106},
    {.tool = Tool::PickLightSprites,
     .start = &startWithNoPoints,
     .press = &pressPickLightSpritesTool,
     .helpTopic = H::PickLightSprites,
     .toolbarIcon = 108},
    {.tool = Tool::ShadeFromLight,
     .start = &startWithNoPoints,
     .press = &pressShadeFromLightTool,
     .keys = kShadeFromLightKeys,
     .helpTopic = H::ShadeFromLight,
     .preview = &shadeFromLightPreview,
     .toolbarIcon = 110},
    {.tool = Tool::CastShadows,
     .start = &startWithNoPoints,
     .press = &pressCastShadowsTool,
     .helpTopic = H::CastShadows,
     .toolbarIcon = 111},
    {.tool = Tool::AffineGrid,
     .press = &pressAffineGridTool,
     .drag = &dragAffineGrid,
     .keys = kAffineGridKeys,
     .cancel = &cancelAffineGrid,
     .helpTopic = H::AffineGrid,
     .preview = &gridCellHandlesPreview,
     .toolbarIcon = 120,
     .movesAffineGrid = true},
    {.tool = Tool::ProfileSweep,
     .press = &pressProfileTool,
     .keys = kProfileSweepKeys,
     .helpTopic = H::ProfileSweep,
     .preview = &sweepPreview},
    {.tool = Tool::ProfileRevolve,
     .press = &pressProfileTool,
     .keys = kProfileRevolveKeys,
     .helpTopic = H::ProfileRevolve,
     .preview = &revolvePreview},
    {.tool = Tool::ViewBookmarks,
     .press = &pressViewBookmarksTool,
     .endsAction = true,
     .cancel = &cancelViewBookmarks,
     .helpTopic = H::ViewBookmarks,
     .toolbarIcon = 124,
     .showsSavedViews = true},
    {.tool = Tool::TerrainFromTile,
     .press = &pressTerrainTool,
     .helpTopic = H::TerrainFromTile,
     .preview = &terrainPreview},
}};

// Default-constructed so toolEntry can hand back a reference with static storage for a tool
// missing from kTools; its fields are ToolEntry's defaults, not any tool's hooks.
constexpr ToolEntry kNoTool{};

}  // namespace

// Scans the 36 entries in table order, so if a tool were listed twice its first entry would win.
// The returned reference points into static storage and stays valid for the whole run. The array's
// declared size of 36 has to grow with the table: more initializers fail to compile, and fewer
// would leave default entries at the end.
const ToolEntry& toolEntry(Tool tool) {
    for (const ToolEntry& e : kTools)
        if (e.tool == tool) return e;
    return kNoTool;
}

}  // namespace korvel
