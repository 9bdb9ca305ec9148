// The side view page: its input where the keys it shares with other pages act on the section
// through the map.
#pragma once

#include <cstdint>
#include <string>

#include "editor/Page.h"

#include "ui/Cursor.h"
#include "view3d/View3DMode.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct Pointer;

HoverView sideViewHover(View3DMode view3dState);
void sideViewTileKey(Editor& ed);
void sideViewLotagKey(Editor& ed);
void sideViewPress(Editor& ed);
void sideViewAreaAnchor(Editor& ed);
std::string sideViewCoordinates(const Editor& ed);

// The pad of buttons that move the section, or turn and flip a wall subject.
void sideViewHitAreas(Editor& ed, const Pointer& p);

CursorShape sideViewCursor(const CursorScene& scene);

}  // namespace korvel
