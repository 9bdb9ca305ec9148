// The 3D view page: the rendered picture, or one of the two shaded plan pictures, with its
// status line and the overlay of what the mouse points at; and the options of the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "view3d/HitQueries3d.h"
#include "editor/Page.h"
#include "editor/Pages.h"
#include "view3d/View3DMode.h"

namespace korvel {

struct Editor;
struct Languages;
struct Pointer;
struct PanelContext;
struct Scene3d;

// The status line under the picture for the page's state (empty for an unknown one).
std::string view3dStatusLine(const View3DState& v, const Languages& langs);

// Painter of the page.
void draw3DViewPage(Editor& ed);

// On the shaded plan pictures the arrows pan by half a screen; the rendered picture keeps still.
void view3dArrows(Editor& ed, Arrow a);

// The plan picture's hover picking runs while the page shows a shaded plan.
HoverView view3dHover(View3DMode view3dState);

// No panel: entering the page builds the 3D view's data, unless back from the tile picker.
void view3dPanel(Editor& ed, const PanelContext& pc);

void view3dHitAreas(Editor& ed, const Pointer& p);

// The whole overlay of the editor's live page: the hover marks, the attribute clipboard panel
// while its key is held, and the help popup; frameNumber paces the clipboard panel's dither.
void draw3DHoverInfo(Editor& ed, int32_t frameNumber);

// The 3D page's widgets under a condition: those of the page's state.
bool view3dWidgetsShown(const Pages& pages, int32_t condition);

}  // namespace korvel
