/*
 * Paints the labels of the transform tools' handles beside their points on the plan view. Each
 * label is pushed 16 pixels along or against a line through the handles, so it sits off the handle
 * itself. Handles reads one group of points from the draw vertex list: with Ctrl held the
 * source's, from index 0. Otherwise it reads the target's, which follow the source's 2, 3 or 4
 * points.
 */
#include "views/HandleLabels.h"

#include <cmath>
#include <string>

#include "base/Mainm.h"
#include "ui/Text.h"
#include "views/DrawVertexList.h"
#include "views/PlanFrame.h"

namespace korvel {

namespace {

// The five-fold outlined text of the handle labels.
void outlinedSmallText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                       int32_t y, int32_t colour) {
    // Four copies, each shifted one pixel, in the colour five palette entries below make the
    // outline; the label in its own colour goes last, over them.
    const int32_t dark = colour - 5;
    drawSmallTextMapClipped(cv, fonts, text, x + 1, y, dark);
    drawSmallTextMapClipped(cv, fonts, text, x - 1, y, dark);
    drawSmallTextMapClipped(cv, fonts, text, x, y + 1, dark);
    drawSmallTextMapClipped(cv, fonts, text, x, y - 1, dark);
    drawSmallTextMapClipped(cv, fonts, text, x, y, colour);
}

// The handles from the first of a group on: the source's first (with Ctrl), else the target's.
class Handles {
public:
    Handles(const PlanFrame& pf, const DrawVertexList& points, int32_t first, int32_t colour)
        : pf_(pf), points_(points), first_(first), colour_(colour) {}

    IntPoint at(int32_t k) const {
        return {points_.toolPointsX[first_ + k], points_.toolPointsY[first_ + k]};
    }
    // Pa + Pb - Pc.
    IntPoint sum(int32_t a, int32_t b, int32_t c) const {
        // Summed in 64 bits and wrapped back to 32, so a far handle cannot overflow the
        // intermediate sum.
        return {wrap32(int64_t(at(a).x) + at(b).x - at(c).x),
                wrap32(int64_t(at(a).y) + at(b).y - at(c).y)};
    }
    // The text 16 pixels from the point along the direction from `from` to `to` (after), or
    // against it.
    void place(const char* text, IntPoint point, IntPoint from, IntPoint to, bool after) const {
        const double a = angleOfSingle(float(from.x), float(from.y), float(to.x), float(to.y));
        // after false flips the push, so the two ends of one line get their labels on its outer
        // sides.
        const double sign = after ? 1 : -1;
        const int32_t x = safeFloor(pf_.view.columnExact(point.x) + sign * 16 * std::sin(a)) - 2;
        const int32_t y = safeFloor(pf_.view.rowExact(point.y) + sign * 16 * std::cos(a)) - 3;
        outlinedSmallText(pf_.cv, pf_.fonts, text, x, y, colour_);
    }

private:
    const PlanFrame& pf_;
    const DrawVertexList& points_;
    int32_t first_;
    int32_t colour_;
};

}  // namespace

void segmentHandleLabels(const PlanFrame& pf, const DrawVertexList& points, bool ctrlHeld,
                         int32_t colour) {
    const Handles h(pf, points, ctrlHeld ? 0 : 2, colour);
    h.place("0", h.at(0), h.at(0), h.at(1), false);
    h.place("1", h.at(1), h.at(0), h.at(1), true);
}

void parallelogramHandleLabels(const PlanFrame& pf, const DrawVertexList& points, bool ctrlHeld,
                               int32_t colour) {
    const Handles h(pf, points, ctrlHeld ? 0 : 3, colour);
    // The corner's label is pushed away from the far corner P1 + P2 - P0, which puts it outside
    // the parallelogram.
    h.place("0", h.at(0), h.at(0), h.sum(1, 2, 0), false);
    h.place("X", h.at(1), h.at(1), h.at(2), false);
    h.place("Y", h.at(2), h.at(1), h.at(2), true);
}

void quadrilateralHandleLabels(const PlanFrame& pf, const DrawVertexList& points, bool ctrlHeld,
                               int32_t colour) {
    const Handles h(pf, points, ctrlHeld ? 0 : 4, colour);
    // Each diagonal's ends are labelled outward along it: 0 and 1 on P0-P2, X and Y on P1-P3.
    h.place("0", h.at(0), h.at(0), h.at(2), false);
    h.place("1", h.at(2), h.at(0), h.at(2), true);
    h.place("X", h.at(1), h.at(1), h.at(3), false);
    h.place("Y", h.at(3), h.at(1), h.at(3), true);
}

}  // namespace korvel
