// The plan view page: its input where the keys it shares with other pages act on the map seen
// from above.
#pragma once

#include <span>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/Page.h"

#include "ui/Cursor.h"
#include "view3d/View3DMode.h"
#include "editor/PageField.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct SparkPoint;
struct ViewState;

HoverView planViewHover(View3DMode view3dState);
void planViewTileKey(Editor& ed);
void mapPageConfirm(Editor& ed);
void planViewAreaAnchor(Editor& ed);
std::string planViewCoordinates(const Editor& ed);
std::optional<SparkPoint> planViewSparkPoint(const ViewState& view, int32_t x, int32_t y,
                                             int32_t z);

CursorShape mapViewCursor(const CursorScene& scene);

// The rows of the property box.
std::span<const PageField> planViewFields();

}  // namespace korvel
