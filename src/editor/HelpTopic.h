// The topics of the help popup, as its pages number them: the lists a value prompt opens and the
// key hints of each tool. The popup's state holds the number (AppState::helpTopic), since a
// script or a saved state may name any; the tools name their own topic by its value here.
#pragma once

#include <cstdint>

namespace korvel {

enum class HelpTopic : int32_t {
    EffectorLotags = 0,
    SectorLotags = 1,
    DrawPolygon = 2,
    PlaceStartPosition = 3,
    JoinSectors = 4,
    SubtractSectors = 5,
    IntersectSectors = 6,
    RegularPolygon = 7,
    EllipsePolygon = 8,
    Circle = 9,
    Rectangle = 10,
    CurveShape = 11,
    PickArrayCentre = 12,
    CurveWall = 13,
    DivideWall = 14,
    AimSprites = 15,
    Stroke = 16,
    CurveThroughVertices = 17,
    TransformBySegments = 18,
    QuadWarp1 = 19,
    QuadWarp2 = 20,
    TriangleLoops = 21,
    LinearCut = 22,
    SoundNames = 23,
    Reel = 24,
    Arch = 25,
    Sphere = 26,
    PickLightPoint = 27,
    MirrorAcrossLine = 28,
    MergeVertices = 29,
    PickLightSprites = 30,
    ShadeFromLight = 31,
    CastShadows = 32,
    AffineGrid = 33,
    ProfileSweep = 34,
    ProfileRevolve = 35,
    ViewBookmarks = 36,
    TerrainFromTile = 37,
};

}  // namespace korvel
