// Lighting from light sprites: the light value at a surface point and of a whole surface, the
// shade a light value gives, wall shading from one light, and the shadow cuts a light throws
// past the map's concave corners. A light value is <= 0, more negative meaning more light.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Mainm.h"
#include "geometry/LineOfSight.h"
#include "geometry/ShapeFeed.h"
#include "map/GeometryQueries.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Strength of a light by its shade byte read as unsigned: 2^(-i/8) below 128, 2^((255-i)/8)
// from 128 on, so shades 0 and -1 both give 1.
const std::array<double, 256>& shadeBrightnessTable();

// What lightAtPoint lights.
enum class LightTarget : int32_t { Floor = 0, Ceiling = 1, Wall = 2, Sprite = 3 };

// Light at a point of the sector's floor (ceiling 0) or ceiling, with walls casting shadows. A
// directional light with a shadow distance (hitag) is placed that far back along its ray for
// the test; the sprite itself stays where it is.
int32_t lightAtSurfacePoint(const MapStore& map, int32_t x, int32_t y, int32_t sector,
                            int32_t ceiling);
// lightAtSurfacePoint for many points of the floors (or ceilings) of a map that stays as it is,
// as the shaded plan asks it for every pixel: the planes' normals and levels, the lights and the
// map data of the lines of sight are worked out once. The values are lightAtSurfacePoint's.
class SurfaceLighting {
public:
    SurfaceLighting(const MapStore& map, bool ceiling);
    int32_t at(int32_t x, int32_t y, int32_t sector) const;
    // A block of points (x from xLo to xHi, y from yLo to yHi: some pixels of the shaded plan):
    // what the lines of sight from each light to them have in common, found as its rows ask.
    class Block {
    public:
        Block(int32_t xLo, int32_t xHi, int32_t yLo, int32_t yHi)
            : xLo_(xLo), xHi_(xHi), yLo_(yLo), yHi_(yHi) {}

    private:
        friend class SurfaceLighting;
        int32_t xLo_, xHi_, yLo_, yHi_;
        std::vector<SightLines::RunExits> exits_;
        std::vector<uint8_t> found_;
        // Per light, the shadows found for the planes its lines were walked to.
        struct PlaneShadow {
            int64_t key;  // shadowKey
            SightLines::Shadow shadow;
        };
        std::vector<std::vector<PlaneShadow>> shadows_;
    };
    // at(xs[i], y, sector) into values[i] for i below n: a row of the shaded plan, its points
    // within the block. What is the same along the row is worked out once, and a line of sight
    // is walked only through the walls the block's lines can cross, and not at all when it
    // certainly stops at the first or the block's shadow on the plane covers it.
    void run(Block& block, const int32_t* xs, int32_t n, int32_t y, int32_t sector,
             int32_t* values) const;
    // The same for a row alone.
    void run(const int32_t* xs, int32_t n, int32_t y, int32_t sector, int32_t* values) const;

private:
    struct Plane {
        double nx, ny, nz;
        PlaneHeights heights;
    };
    struct Light {
        const SpriteRecord* sprite;
        bool directional;
        double dx, dy, dz;  // towards a directional light
        double brightness;
        double strength;            // the brightness scaled as the light's kind scales it
        SightLines::Origin origin;  // a point light's lines of sight start there
    };
    // The shadow of a light's lines to a block's points on a sector's plane, found once.
    const SightLines::Shadow& shadowOf(Block& block, size_t light, int32_t sector) const;
    int64_t shadowKey(int32_t sector) const;

    const MapStore& map_;
    bool ceiling_;
    SightLines sight_;
    std::vector<Plane> planes_;
    std::vector<Light> lights_;
};

// Light at a point of a floor, ceiling, wall or sprite (index by kind), without shadows.
int32_t lightAtPoint(const MapStore& map, int32_t x, int32_t y, int32_t index, LightTarget kind);
// Halfway between the least and most light at the surface's wall points (unlit points left out).
int32_t getSectorLightValue(const MapStore& map, int32_t sector, int32_t ceiling);
int32_t getWallLightValue(const MapStore& map, int32_t wall);
int32_t getSpriteLightValue(const MapStore& map, int32_t sprite);
// lightShadeBase + value / 16, truncating.
int32_t lightValueToShade(int32_t lightShadeBase, int32_t value);

// The light of the wall-lighting page: directional (angle in hundredths of a degree, the way it
// travels) or a point at (x, y), and the shades of a fully lit and an unlit wall.
struct WallLightParams {
    uint8_t directional = 1;
    int32_t angle = 0;
    int32_t x = 0, y = 0;
    uint8_t falloffMode = 0;
    int32_t shadeMin = 0, shadeMax = 0;
    uint8_t relative = 0;
    uint8_t distanceFalloff = 0;
};
// Shades every selected wall (hidden ones too) by how squarely it faces the light.
void shadeSelectedWallsByLight(MapStore& map, const WallLightParams& light);

// The open angle (0..2 pi) at a wall's start vertex V, between the one-sided walls that meet
// there, and those walls' far points: solid is 1 when the walk around V met one-sided walls, 0
// (and angle 2 pi) when V is surrounded by two-sided walls.
struct VertexAngle {
    double angle = 0;
    int32_t solid = 0;
    IntPoint outEnd, vertex, inStart;  // end of the wall leaving V, V, start of the one arriving
};
// `seen` (one byte per wall, at least wallCount) gets 1 at every wall the walk passed.
VertexAngle getVertexInteriorAngle(const MapStore& map, int32_t wall, std::vector<uint8_t>& seen);

// The rays a light sprite throws past the concave corners it sees: pairs of corner and a point
// sixteen times the light's distance further away. At most kMaxShadowRays.
constexpr int32_t kMaxShadowRays = 16384;
struct ShadowRay {
    int32_t x1, y1, x2, y2;
};
std::vector<ShadowRay> shadowRaysFromSprite(const MapStore& map, int32_t sprite);
// Cuts the map along those rays, each ending at the first one-sided wall it leaves by. False
// when the sprite is no sprite or no ray cut anything.
bool cutShadowsFromSprite(MapStore& map, MapEvents& events, ShapeFeed& feed, int32_t sprite);

}  // namespace korvel
