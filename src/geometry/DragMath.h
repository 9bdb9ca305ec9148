// How a mouse drag turns pointer motion into an offset, a turn or a scale factor, and how a
// point is moved, turned or scaled by it. The drag preview and the commit at release share it,
// so the outline drawn while the button is held is where the objects land.
#pragma once

#include <cstdint>
#include <optional>

#include "base/Mainm.h"
#include "map/MapEdit.h"
#include "map/Selection.h"

namespace korvel {

// The object a Ctrl press released as a click takes in or out of the selection, noted at the
// press: its layer and index (-1 none), and whether the press found it selected, since the press
// may select it for its drag. With alone set, the object instead becomes the only one selected
// of its layer: a plain press on a selected wall drags the whole selection, and released as a
// click it selects that wall alone, as a click on it does.
struct ClickToggle {
    SelectionMode layer = SelectionMode::Sprites;
    int32_t index = -1;
    uint8_t wasSelected = 0;
    uint8_t alone = 0;
};

// Where a drag started, set by the press that starts it and read until the release.
struct DragPoints {
    // Vertex drags: the start point (on the side view dragStartY holds the start height) and
    // where the write-through of a single vertex last put it.
    int32_t dragStartX = 0, dragStartY = 0;
    int32_t lastDragTargetX = 0, lastDragTargetY = 0;
    // Sprite drags: the start (side view: position along the section and height) and the last
    // point a side-view selection move was taken from.
    int32_t spriteDragStartX = 0, spriteDragStartY = 0;
    int32_t spriteDragLastX = 0, spriteDragLastY = 0;
    // A sector drag flagged the sprites standing in the dragged sectors so they ride along; the
    // end of the drag clears those flags again.
    uint8_t sectorSpritesFlagged = 0;
    // Where the press went down: its pixel (rows counted from the bottom) and the hit point it
    // took (on the side view with its height). Whether the drag goes by the pointer's rows (a
    // turn or a scale of a selection) rather than by the hit point, whether the pointer has gone
    // kDragThresholdPixels from the press, and whether the drag has started (dragStarted). Held
    // as bytes, as the flag above, so that the drag's start points are plain data whatever
    // bytes they hold.
    int32_t pressX = 0, pressY = 0;
    IntPoint pressHit{};
    int32_t pressHitZ = 0;
    uint8_t byRows = 0;
    uint8_t pastThreshold = 0;
    uint8_t started = 0;
    ClickToggle clickToggle{};
};

// A drag of map objects from the press to the release or until it is given up.
struct DragState : DragPoints {
    // The press set up a drag that the release will commit.
    bool underWay = false;
    // A drag that moves the map while the button is held (a single vertex or sprite, or the
    // sprites-and-vertices selection) holds its edit open from the press: the release commits
    // it and giving the drag up rolls it back.
    std::optional<MapEdit> edit;
};

// The offset of a move, wide enough for any two map points.
struct DragOffset {
    int64_t x = 0, y = 0;
    bool operator==(const DragOffset&) const = default;
};

// The point a move drag goes to: the hit point, or with axisLock only along the larger of the
// two motions from the start (a tie keeps the vertical motion).
IntPoint dragMoveTarget(IntPoint hit, IntPoint start, bool axisLock);
// dragMoveTarget minus start.
DragOffset dragMoveOffset(IntPoint hit, IntPoint start, bool axisLock);
// p shifted by the offset, each coordinate kept within +-2147483647.
IntPoint shiftPoint(IntPoint p, DragOffset offset);

// Pixels the pointer went up since the drag started (rows counted from the bottom).
int32_t dragVerticalMotion(int32_t mouseY, int32_t startMouseY);

// The turn of a vertical motion in 1/65536 of a turn, 0..65535: one degree per pixel, a
// downward motion just below a full turn; snap cuts it down to a multiple of 4096.
int32_t dragTurnAngle(int32_t dy, bool snap);
// p turned by theta about centre as the preview draws it: the direction rounded to 1/65536 of
// a turn and the distance cut to a whole unit.
IntPoint turnPointPreview(IntPoint centre, IntPoint p, int32_t theta);
// The same as the commit applies it: the direction unrounded, the distance to the nearest unit.
IntPoint turnPointCommit(IntPoint centre, IntPoint p, int32_t theta);

// The scale factor of a vertical motion: dy / 100 + 1, or with snap steps of 0.5 per 50 pixels.
// It may be 0 or negative (a mirror through the centre).
double dragScaleFactor(int32_t dy, bool snap);
// One coordinate scaled about c: c + floor((v - c) * s + 0.5), kept within +-2147483647.
int32_t scaleCoordinate(int32_t c, int32_t v, double s);
// p scaled about centre, per coordinate as scaleCoordinate.
IntPoint scalePoint(IntPoint centre, IntPoint p, double s);

// How far, in screen pixels along either axis, the pointer goes from the press before the press
// becomes a drag: a hand that clicks wobbles by a pixel or two.
constexpr int32_t kDragThresholdPixels = 4;

// When a drag starts, in one rule that the drag's picture, its live move and its release all
// read. A press is a click until the pointer has gone kDragThresholdPixels from where it went
// down; from then on a drag by the rows starts at once, and one by the hit point once the hit
// point is not the press's (a far zoom or a coarse grid snaps a small motion back onto it). A
// started drag stays started until its release.
//
// The press notes where it went down (mouseY in rows from the bottom) and what the drag goes by;
// every frame after it, and the release, note where the pointer and the hit point are.
void notePress(DragPoints& drag, int32_t mouseX, int32_t mouseY, IntPoint hit, int32_t hitZ);
void noteDragMeasure(DragPoints& drag, bool byRows);
void noteDragMotion(DragPoints& drag, int32_t mouseX, int32_t mouseY, IntPoint hit, int32_t hitZ,
                    bool sideView);
bool dragStarted(const DragPoints& drag);
// Whether the pointer has stayed within kDragThresholdPixels of the press: released so, the
// press is a click, whatever the hit point did.
bool pressIsClick(const DragPoints& drag);
// Whether the hit point (on the side view with its height) is the press's: a drag released
// there moves nothing.
bool hitAtPress(const DragPoints& drag, IntPoint hit, int32_t hitZ, bool sideView);

// The centres turns and scales use: vertices the vertex drag start, sprites the sprite drag start.
IntPoint vertexDragCentre(const DragPoints& drag);
IntPoint spriteDragCentre(const DragPoints& drag);

// A double floored into +-2147483647 (0 for not-a-number).
int32_t clampedFloor(double v);

}  // namespace korvel
