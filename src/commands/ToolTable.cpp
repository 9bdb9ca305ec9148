#include "editing/ToolTable.h"

#include <array>

#include "commands/ToolCommands.h"
#include "commands/ToolKeys.h"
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
#include "views/WallCurvePreview.h"

namespace korvel {

namespace {

using C = MapCursorVariant;
using H = HelpTopic;

// Idle and the polygon tool have no row press: the polygon tool's press tells its caller itself
// whether the ending step follows. A tool with no start is armed by its own page or key, which
// sets it up; the boolean tools' presses are the commands their keys run.
constexpr std::array<ToolEntry, 36> kTools = {{
    {.tool = Tool::Idle, .idle = true},
    {.tool = Tool::DrawPolygon,
     .keys = &polygonToolKeys,
     .helpTopic = H::DrawPolygon,
     .preview = &polygonPreview,
     .drawsPolygon = true},
    {.tool = Tool::PlaceStartPosition,
     .start = &startWithPointsCleared,
     .press = &pressPlaceStartTool,
     .keys = &placeStartKeys,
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
     .keys = &toolDetailKeys<3>,
     .helpTopic = H::RegularPolygon,
     .preview = &regularPolygonPreview,
     .toolbarIcon = 144},
    {.tool = Tool::EllipsePolygon,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = &toolDetailKeys<3>,
     .helpTopic = H::EllipsePolygon,
     .preview = &ellipsePreview,
     .toolbarIcon = 145},
    {.tool = Tool::Circle,
     .start = &startShapeTool,
     .press = &pressShapeTool,
     .keys = &toolDetailKeys<2>,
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
     .keys = &curveShapeKeys,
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
     .keys = &curveWallKeys,
     .helpTopic = H::CurveWall,
     .preview = &curveWallPreview,
     .toolbarIcon = 100},
    {.tool = Tool::DivideWall,
     .start = &startOnWholeSelection,
     .press = &pressDivideWallTool,
     .keys = &divideWallKeys,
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
     .keys = &strokeKeys,
     .helpTopic = H::Stroke,
     .preview = &strokeToolPreview,
     .toolbarIcon = 128},
    {.tool = Tool::CurveThroughVertices,
     .start = &startOnWholeSelection,
     .press = &pressCurveThroughVerticesTool,
     .keys = &toolDetailKeys<1>,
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
     .keys = &shadeFromLightKeys,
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
     .keys = &affineGridKeys,
     .cancel = &cancelAffineGrid,
     .helpTopic = H::AffineGrid,
     .preview = &gridCellHandlesPreview,
     .toolbarIcon = 120,
     .movesAffineGrid = true},
    {.tool = Tool::ProfileSweep,
     .press = &pressProfileTool,
     .keys = &toolDetailKeys<1>,
     .helpTopic = H::ProfileSweep,
     .preview = &sweepPreview},
    {.tool = Tool::ProfileRevolve,
     .press = &pressProfileTool,
     .keys = &toolDetailKeys<3>,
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

constexpr ToolEntry kNoTool{};

}  // namespace

const ToolEntry& toolEntry(Tool tool) {
    for (const ToolEntry& e : kTools)
        if (e.tool == tool) return e;
    return kNoTool;
}

}  // namespace korvel
