// The 3D page's link to the editor: preparing the scene from the map, drawing the page's picture
// when it is stale and its overlay, the scene the page keeps, what its pointer aims at and the
// three queries through which every 3D command asks for its target.
#pragma once

#include <cstdint>

#include "ui/FrameBuffer.h"
#include "view3d/HitQueries3d.h"

namespace korvel {

class Document;
struct AppState;
struct BootLogState;
struct Editor;
struct Fonts;
struct InputState;
struct Languages;
struct MapStore;
struct Scene3d;
struct TileStore;
struct View3DState;

// The page's scene, allocated at its capacity on first use.
Scene3d& scene3d(View3DState& view3d);

// What preparing the 3D page works with: the page's state and scene, the map and its tiles, the
// page switched to, and the progress bar with the counts under it.
struct View3dBuild {
    View3DState& view3d;
    Document& doc;
    const TileStore& tiles;
    AppState& app;
    BootLogState& bootLog;
    Canvas canvas;
    const Fonts& fonts;
    const Languages& langs;
};
View3dBuild view3dBuildOf(Editor& ed);

// Fills the 3D cache from the whole map and switches to the 3D page; the map is not changed.
void build3dView(const View3dBuild& b);

// Renders the page's picture into preview3dImage (whatever view3dValid says).
void renderView3d(Editor& ed);

// The hover and the lock from the pointer and the left button of this frame.
void updatePick3d(Pick3d& pick, const Scene3d& scene, const MapStore& map, const InputState& in);
// The same on the page's own pick, which is cleared while the page has no scene.
void update3dPick(View3DState& view3d, const Document& doc, const InputState& in);

Hit3d getHitWall3d(const View3DState& view3d, const Document& doc);
Hit3d getHitSector3d(const View3DState& view3d, const Document& doc);
Hit3d getHitSprite3d(const View3DState& view3d, const Document& doc);

}  // namespace korvel
