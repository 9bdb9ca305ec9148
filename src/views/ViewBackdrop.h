// The backdrop of the map view that dialog pages and the message box stand on: the picture of the
// map view just shown, dimmed through the interface tint or softly blurred, or nothing.
#pragma once

namespace korvel {

struct FrameBuffer;
struct ColorTables;

// viewBackdrop all colour 0.
void clearViewBuffer(FrameBuffer& fb);
// viewBackdrop := the map view of the screen, each pixel through the interface tint.
void copyViewThroughTable(FrameBuffer& fb, const ColorTables& ct);
// viewBackdrop := the map view of the screen, each pixel under a mix of its eight neighbours
// (colour 0 beyond the view's edges) through the blend table.
void smoothViewBuffer(FrameBuffer& fb, const ColorTables& ct);

}  // namespace korvel
