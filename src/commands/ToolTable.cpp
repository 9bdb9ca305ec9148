#include "editing/ToolTable.h"

#include <array>

#include "commands/OtherToolActions.h"
#include "commands/ToolCommands.h"
#include "editing/GeneratorTools.h"
#include "editing/GeometryToolActions.h"
#include "editing/LightTools.h"
#include "editing/LinearCutTool.h"
#include "editing/ShapeTools.h"

namespace korvel {

namespace {

// Idle and the polygon tool have no row press: the polygon tool's press tells its caller itself
// whether the ending step follows.
constexpr std::array<ToolEntry, 36> kTools = {{
    {.tool = Tool::Idle},
    {.tool = Tool::DrawPolygon},
    {.tool = Tool::PlaceStartPosition, .press = &pressPlaceStartTool},
    {.tool = Tool::JoinSectors, .press = &joinSectorsCommand},
    {.tool = Tool::SubtractSectors, .press = &subtractSectorsTool},
    {.tool = Tool::IntersectSectors, .press = &hideSpritesOrIntersect},
    {.tool = Tool::RegularPolygon, .press = &pressShapeTool},
    {.tool = Tool::EllipsePolygon, .press = &pressShapeTool},
    {.tool = Tool::Circle, .press = &pressShapeTool},
    {.tool = Tool::Rectangle, .press = &pressShapeTool},
    {.tool = Tool::CurveShape, .press = &pressShapeTool},
    {.tool = Tool::PickArrayCentre, .press = &pressPickArrayCentreTool},
    {.tool = Tool::CurveWall, .press = &pressCurveWallTool},
    {.tool = Tool::DivideWall, .press = &pressDivideWallTool},
    {.tool = Tool::AimSprites, .press = &pressAimSpritesTool},
    {.tool = Tool::Stroke, .press = &pressShapeTool},
    {.tool = Tool::CurveThroughVertices, .press = &pressCurveThroughVerticesTool},
    {.tool = Tool::TransformBySegments, .press = &pressHandleTool},
    {.tool = Tool::QuadWarp1, .press = &pressHandleTool},
    {.tool = Tool::QuadWarp2, .press = &pressHandleTool},
    {.tool = Tool::TriangleLoops, .press = &pressTriangleLoopsTool},
    {.tool = Tool::LinearCut, .press = &pressLinearCutTool},
    {.tool = Tool::Reel, .press = &pressGeneratorTool},
    {.tool = Tool::Arch, .press = &pressGeneratorTool},
    {.tool = Tool::Sphere, .press = &pressGeneratorTool},
    {.tool = Tool::PickLightPoint, .press = &pressPickLightPointTool},
    {.tool = Tool::MirrorAcrossLine, .press = &pressMirrorTool},
    {.tool = Tool::MergeVertices, .press = &pressMergeVerticesTool},
    {.tool = Tool::PickLightSprites, .press = &pressPickLightSpritesTool},
    {.tool = Tool::ShadeFromLight, .press = &pressShadeFromLightTool},
    {.tool = Tool::CastShadows, .press = &pressCastShadowsTool},
    {.tool = Tool::AffineGrid, .press = &pressAffineGridTool},
    {.tool = Tool::ProfileSweep, .press = &pressShapeTool},
    {.tool = Tool::ProfileRevolve, .press = &pressShapeTool},
    {.tool = Tool::ViewBookmarks, .press = &pressViewBookmarksTool, .endsAction = true},
    {.tool = Tool::TerrainFromTile, .press = &pressTerrainTool},
}};

constexpr ToolEntry kNoTool{};

}  // namespace

const ToolEntry& toolEntry(Tool tool) {
    for (const ToolEntry& e : kTools)
        if (e.tool == tool) return e;
    return kNoTool;
}

}  // namespace korvel
