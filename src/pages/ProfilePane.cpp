// The profile editor's pane under the mouse: panning with the right button, the handle nearest
// the pointer, and dragging segment corners and edges with the left button.
#include <algorithm>
#include <cstdlib>

#include "editor/Editor.h"
#include "base/Mainm.h"
#include "ui/InputState.h"
#include "pages/ProfileEditor.h"

namespace korvel {

namespace {

constexpr int32_t kPanLimit = 2048;

bool inPane(const InputState& in) {
    return in.mouseX >= 10 && in.mouseX <= 774 && in.mouseY >= 305 && in.mouseY <= 518;
}

int32_t clampTo32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// To the nearest multiple of the grid, halves away from zero.
int32_t snapToGridUnits(int32_t v, int32_t grid) {
    if (grid <= 0) return v;
    const int64_t half = v < 0 ? -int64_t(grid / 2) : int64_t(grid / 2);
    return clampTo32((int64_t(v) + half) / grid * grid);
}

struct PanePoint {
    int64_t x, y;
};

// A segment's corners in pane coordinates: x across, the height a sixteenth of z upwards.
using H = ProfileHandle;

bool isCorner(ProfileHandle h) {
    return h == H::LeftA || h == H::LeftB || h == H::RightA || h == H::RightB;
}

// A corner's height and its side's x; for a const segment, read-only.
template <class Segment>
auto& cornerZ(Segment& c, ProfileHandle corner) {
    return corner == H::LeftA    ? c.leftZA
           : corner == H::LeftB  ? c.leftZB
           : corner == H::RightA ? c.rightZA
                                 : c.rightZB;
}

template <class Segment>
auto& cornerX(Segment& c, ProfileHandle corner) {
    return corner == H::LeftA || corner == H::LeftB ? c.leftX : c.rightX;
}

PanePoint corner(const ContourSegment& c, ProfileHandle handle) {
    return {cornerX(c, handle), -(cornerZ(c, handle) / 16)};
}

// The corners a handle moves: a corner itself, or the two ends of an edge; none for None or a
// value no handle has.
struct HandleCorners {
    ProfileHandle first = H::None, second = H::None;
    int32_t count = 0;
};

HandleCorners cornersOf(ProfileHandle handle) {
    if (isCorner(handle)) return {handle, handle, 1};
    if (handle == H::LeftEdge) return {H::LeftA, H::LeftB, 2};
    if (handle == H::RightEdge) return {H::RightA, H::RightB, 2};
    if (handle == H::LowerEdge) return {H::LeftA, H::RightA, 2};
    if (handle == H::UpperEdge) return {H::LeftB, H::RightB, 2};
    return {};
}

// The ends of an edge handle.
std::pair<PanePoint, PanePoint> edge(const ContourSegment& c, ProfileHandle handle) {
    const HandleCorners ends = cornersOf(handle);
    return {corner(c, ends.first), corner(c, ends.second)};
}

CursorShape handleCursor(ProfileHandle handle) {
    return handle == H::LeftEdge || handle == H::RightEdge ? CursorShape::HorizontalHandle
                                                           : CursorShape::VerticalHandle;
}

// How near the handle is to the pointer: a squared distance, or -1 when it cannot be picked.
int64_t measure(const ContourSegment& c, ProfileHandle handle, int64_t mx, int64_t my,
                int64_t zoom) {
    if (isCorner(handle)) {
        const PanePoint p = corner(c, handle);
        const int64_t dx = p.x - mx, dy = p.y - my;
        if (std::llabs(dx) >= 32768 || std::llabs(dy) >= 32768) return -1;
        return dx * dx + dy * dy;
    }
    const auto [a, b] = edge(c, handle);
    const int64_t d = std::llabs(int64_t(distToSegmentLong(clampTo32(a.x), clampTo32(a.y),
                                                          clampTo32(b.x), clampTo32(b.y),
                                                          clampTo32(mx), clampTo32(my)))) +
                      4 * zoom;
    if (d >= 32768) return -1;
    return d * d;
}

void pickHandle(CursorState& cursor, ProfileEditorState& p, int64_t mx, int64_t my) {
    static constexpr ProfileHandle kOrder[8] = {H::LeftA,     H::LeftB,    H::RightA,
                                                H::RightB,    H::LeftEdge, H::RightEdge,
                                                H::UpperEdge, H::LowerEdge};
    const int64_t zoom = p.profileZoom;
    int64_t best = (16 * zoom) * (16 * zoom);
    const int32_t count = std::clamp(p.contourCount, 0, kContourCapacity);
    for (int32_t s = count - 1; s >= 0; --s) {
        for (const ProfileHandle h : kOrder) {
            const int64_t m = measure(p.contour[size_t(s)], h, mx, my, zoom);
            if (m < 0 || m >= best) continue;
            best = m;
            p.profileNearSlice = s;
            p.profileNearHandle = h;
            cursor.cursorShape = handleCursor(h);
        }
    }
}

void endDrag(ProfileEditorState& p) {
    p.profileDragSlice = -1;
    p.profileDragHandle = H::None;
}

// The handle's corners move up and down with the pointer. A side edge puts its x on the pointer;
// any other handle moves the x of the sides it touches by the pointer's step.
void dragHandle(CursorState& cursor, const HoverState& hover, ProfileEditorState& p) {
    const int32_t s = p.profileDragSlice;
    const ProfileHandle h = p.profileDragHandle;
    const HandleCorners moved = cornersOf(h);
    if (s < 0 || s >= std::clamp(p.contourCount, 0, kContourCapacity) || moved.count == 0) {
        endDrag(p);
        return;
    }
    ContourSegment& c = p.contour[size_t(s)];
    const int32_t hx = hover.hitPointX, hy = hover.hitPointY;
    const int64_t dx = int64_t(hx) - p.profileLastDragX;
    const int64_t dz = (int64_t(p.profileLastDragY) - hy) * 16;
    const auto add = [](int32_t& v, int64_t d) { v = clampTo32(int64_t(v) + d); };
    const bool sideEdge = h == H::LeftEdge || h == H::RightEdge;
    add(cornerZ(c, moved.first), dz);
    if (moved.count == 2) add(cornerZ(c, moved.second), dz);
    int32_t& firstX = cornerX(c, moved.first);
    int32_t& secondX = cornerX(c, moved.second);
    if (sideEdge) {
        firstX = hx;
    } else {
        add(firstX, dx);
        if (&secondX != &firstX) add(secondX, dx);
    }
    if (!sideEdge) p.profileLastDragX = hx;
    p.profileLastDragY = hy;
    cursor.cursorShape = handleCursor(h);
}

}  // namespace

void editProfilePanel(Editor& ed) {
    ProfileEditorState& p = ed.pages.profileEditor;
    const InputState& in = ed.input;
    // A release anywhere ends the drag.
    if (!keyHeld(in, kLeftButton)) endDrag(p);
    if (!inPane(in)) return;

    if (keyWentDown(in, kRightButton)) {
        p.profilePanAnchorX = in.mouseX;
        p.profilePanAnchorY = in.mouseY;
    }
    if (keyHeld(in, kRightButton)) {
        p.profilePanX = std::clamp((p.profilePanX + (in.mouseX - p.profilePanAnchorX) / 4),
                                   -kPanLimit, kPanLimit);
        p.profilePanY = std::clamp((p.profilePanY + (in.mouseY - p.profilePanAnchorY) / 4),
                                   -kPanLimit, kPanLimit);
    }

    p.profileNearSlice = -1;
    p.profileNearHandle = H::None;
    p.profileZoom = std::clamp(p.profileZoom, 1, 256);
    const int64_t mx = int64_t(p.profileZoom) * (in.mouseX + p.profilePanX - 392);
    const int64_t my = int64_t(p.profileZoom) * (in.mouseY + p.profilePanY - 411);
    HoverState& h = ed.hover;
    h.mouseMapX = clampTo32(mx);
    h.mouseMapY = clampTo32(my);
    const bool snap = ed.settings.snapToGrid != 0;
    h.hitPointX = snap ? snapToGridUnits(h.mouseMapX, ed.settings.gridSpacing) : h.mouseMapX;
    h.hitPointY = snap ? snapToGridUnits(h.mouseMapY, ed.settings.gridSpacing) : h.mouseMapY;

    pickHandle(ed.cursor, p, mx, my);

    if (keyWentDown(in, kLeftButton) && p.profileNearHandle != H::None) {
        p.profileDragSlice = p.profileNearSlice;
        p.profileDragHandle = p.profileNearHandle;
        p.profileLastDragX = h.hitPointX;
        p.profileLastDragY = h.hitPointY;
        p.contourSelected = p.profileNearSlice;
    }
    if (keyHeld(in, kLeftButton) && p.profileDragSlice >= 0) dragHandle(ed.cursor, ed.hover, p);
}

}  // namespace korvel
