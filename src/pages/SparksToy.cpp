#include "pages/SparksToy.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "ui/InputState.h"
#include "commands/CommandTargets.h"
#include "pages/ToolPanels.h"
#include "ui/ScreenEffects.h"
#include "ui/Sparks.h"

namespace korvel {

namespace {

constexpr double kAreaLeft = 0, kAreaRight = kScreenRight;
constexpr double kAreaBottom = kMapViewBottom, kAreaTop = kMapViewTop;
// Balls wider than this are not drawn: their boxes would leave the range the pixel loop counts in.
constexpr double kWidestDrawn = 1 << 30;

// A ball the forces divide by nothing, or by something that is not a number, stays out of them.
bool takesForces(double mass) {
    return mass != 0 && std::isfinite(mass);
}

// A ball that has flown off to infinity (or to no number at all) starts again, at rest, in the
// middle of the area.
void recentre(SparksToyState& s, int32_t i) {
    if (std::isfinite(s.sparkX[i]) && std::isfinite(s.sparkY[i]) && std::isfinite(s.sparkVelX[i]) &&
        std::isfinite(s.sparkVelY[i]))
        return;
    s.sparkX[i] = (kAreaLeft + kAreaRight) / 2;
    s.sparkY[i] = (kAreaBottom + kAreaTop) / 2;
    s.sparkVelX[i] = 0;
    s.sparkVelY[i] = 0;
}

// One axis of a bounce: past either wall the ball is put back on it at half its speed, reversed.
void bounceAxis(double& at, double& velocity, double low, double high) {
    if (at < low) {
        at = low;
        velocity = -velocity / 2;
    }
    if (at > high) {
        at = high;
        velocity = -velocity / 2;
    }
}

// Keeps the ball inside the area; a wall sends it back at half its speed.
void bounce(SparksToyState& s, int32_t i) {
    const double half = s.sparkRadius[i] / 2;
    bounceAxis(s.sparkY[i], s.sparkVelY[i], half + kAreaBottom, kAreaTop - half);
    bounceAxis(s.sparkX[i], s.sparkVelX[i], half + kAreaLeft, kAreaRight - half);
}

void pairForce(SparksToyState& s, int32_t i, int32_t j) {
    const double mi = s.sparkMass[i], mj = s.sparkMass[j];
    if (!takesForces(mi) || !takesForces(mj)) return;
    const double dx = s.sparkX[j] - s.sparkX[i], dy = s.sparkY[j] - s.sparkY[i];
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0.001)) return;
    const double r = (s.sparkRadius[i] + s.sparkRadius[j]) / 2;
    const double ux = dx / d, uy = dy / d;
    if (s.sparkInteraction & 1) {
        const double e = d + r;
        const double f = (32 / (e * e) - 16 / (d * d)) * mj / mi;
        if (r >= d) {
            s.sparkVelX[i] = s.sparkVelX[j] + 0.9 * (s.sparkVelX[i] - s.sparkVelX[j]);
            s.sparkVelY[i] = s.sparkVelY[j] + 0.9 * (s.sparkVelY[i] - s.sparkVelY[j]);
        }
        s.sparkForceX[i] += f * ux;
        s.sparkForceY[i] += f * uy;
        return;
    }
    const double g = d - r, m = mi + mj;
    if (std::abs(m) <= 0.00001) return;
    const double scale = r > d ? 1 : 1 / (d * d);
    const double nx = ux * scale, ny = uy * scale;
    s.sparkX[i] += nx * g / 2;
    s.sparkY[i] += ny * g / 2;
    s.sparkVelX[i] += nx * g * mj / m * 0.1;
    s.sparkVelY[i] += ny * g * mj / m * 0.1;
    s.sparkX[j] -= nx * g / 2;
    s.sparkY[j] -= ny * g / 2;
    s.sparkVelX[j] -= nx * g * mi / m * 0.1;
    s.sparkVelY[j] -= ny * g * mi / m * 0.1;
}

// The ball whose row of pairs is being worked out, held in registers for the row: every pair of
// the row reads the position the pair before it left. Its speed, which no pair of the row reads,
// only gathers the row's pushes.
struct RowBall {
    int32_t i;
    double x, y, vx, vy, mass, radius;
};

RowBall rowBall(const SparksToyState& s, int32_t i) {
    const double x = s.sparkX[i], y = s.sparkY[i];
    return {i, x, y, s.sparkVelX[i], s.sparkVelY[i], s.sparkMass[i], s.sparkRadius[i]};
}

void storeRowBall(SparksToyState& s, const RowBall& b) {
    s.sparkX[b.i] = b.x;
    s.sparkY[b.i] = b.y;
    s.sparkVelX[b.i] = b.vx;
    s.sparkVelY[b.i] = b.vy;
}

// pairForce of the collision mode, for the row's ball b and ball j: the same operations in the
// same order on the same numbers.
inline void collide(SparksToyState& s, RowBall& b, int32_t j) {
    const double mi = b.mass, mj = s.sparkMass[j];
    if (!takesForces(mi) || !takesForces(mj)) return;
    const double dx = s.sparkX[j] - b.x, dy = s.sparkY[j] - b.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0.001)) return;
    const double r = (b.radius + s.sparkRadius[j]) / 2;
    const double ux = dx / d, uy = dy / d;
    const double g = d - r, m = mi + mj;
    if (std::abs(m) <= 0.00001) return;
    const double scale = r > d ? 1 : 1 / (d * d);
    const double nx = ux * scale, ny = uy * scale;
    b.x += nx * g / 2;
    b.y += ny * g / 2;
    b.vx += nx * g * mj / m * 0.1;
    b.vy += ny * g * mj / m * 0.1;
    s.sparkX[j] -= nx * g / 2;
    s.sparkY[j] -= ny * g / 2;
    s.sparkVelX[j] -= nx * g * mi / m * 0.1;
    s.sparkVelY[j] -= ny * g * mi / m * 0.1;
}

// Two pairs side by side, one of each of two rows, in the lanes of one register: the square
// roots and divisions of both go through the divider together. IEEE operations give each lane
// exactly what the scalar operation gives.
using Lanes = double __attribute__((vector_size(16)));

Lanes sqrtLanes(Lanes v) {
#if defined(__SSE2__)
    return _mm_sqrt_pd(v);
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

struct RowPair {
    Lanes x, y, vx, vy, mass, radius;
};

RowPair rowPair(const RowBall& a, const RowBall& b) {
    return {Lanes{a.x, b.x},   Lanes{a.y, b.y},       Lanes{a.vx, b.vx},
            Lanes{a.vy, b.vy}, Lanes{a.mass, b.mass}, Lanes{a.radius, b.radius}};
}

void splitRowPair(const RowPair& p, RowBall& a, RowBall& b) {
    a.x = p.x[0], a.y = p.y[0], a.vx = p.vx[0], a.vy = p.vy[0];
    b.x = p.x[1], b.y = p.y[1], b.vx = p.vx[1], b.vy = p.vy[1];
}

// collide for a's pair with ball t and b's with ball h at once, where neither pair is left out
// nor touching; otherwise each goes through collide. The caller keeps t and h apart from each
// other and from both rows' balls.
inline void collideTwo(SparksToyState& s, RowPair& p, RowBall& a, RowBall& b, int32_t t,
                       int32_t h) {
    const Lanes xj{s.sparkX[t], s.sparkX[h]}, yj{s.sparkY[t], s.sparkY[h]};
    const Lanes mj{s.sparkMass[t], s.sparkMass[h]};
    const Lanes dx = xj - p.x, dy = yj - p.y;
    const Lanes d = sqrtLanes(dx * dx + dy * dy);
    const Lanes r = (p.radius + Lanes{s.sparkRadius[t], s.sparkRadius[h]}) * 0.5;
    const Lanes m = p.mass + mj;
    const auto plain = (d > 0.001) & ((m > 0.00001) | (m < -0.00001)) & (r <= d);
    const bool usable =
        takesForces(a.mass) && takesForces(b.mass) && takesForces(mj[0]) && takesForces(mj[1]);
    if (!(plain[0] && plain[1] && usable)) [[unlikely]] {
        splitRowPair(p, a, b);
        collide(s, a, t);
        collide(s, b, h);
        p = rowPair(a, b);
        return;
    }
    const Lanes nx = dx / d * (1 / (d * d)), ny = dy / d * (1 / (d * d));
    const Lanes g = d - r;
    const Lanes nxg = nx * g, nyg = ny * g;
    const Lanes hx = nxg * 0.5, hy = nyg * 0.5;
    p.x += hx;
    p.y += hy;
    p.vx += nxg * mj / m * 0.1;
    p.vy += nyg * mj / m * 0.1;
    const Lanes xo = xj - hx, yo = yj - hy;
    const Lanes vxo = Lanes{s.sparkVelX[t], s.sparkVelX[h]} - nxg * p.mass / m * 0.1;
    const Lanes vyo = Lanes{s.sparkVelY[t], s.sparkVelY[h]} - nyg * p.mass / m * 0.1;
    s.sparkX[t] = xo[0], s.sparkX[h] = xo[1];
    s.sparkY[t] = yo[0], s.sparkY[h] = yo[1];
    s.sparkVelX[t] = vxo[0], s.sparkVelX[h] = vxo[1];
    s.sparkVelY[t] = vyo[0], s.sparkVelY[h] = vyo[1];
}

// collide for b's pairs with the balls from j up to end, one after the other, for a row that has
// no second row beside it: the pair's x and y in the two lanes of one register, half the
// divisions, and every number as in collide. Out of line, the loop keeps the row's position in a
// register; inside the step the compiler left it on the stack, in every pair's chain.
[[gnu::noinline]] void collideRun(SparksToyState& s, RowBall& b, int32_t j, int32_t end) {
    if (j >= end) return;
    const double mi = b.mass;
    if (!takesForces(mi)) return;
    Lanes pos{b.x, b.y}, vel{b.vx, b.vy};
    for (; j < end; ++j) {
        const double mj = s.sparkMass[j];
        if (!takesForces(mj)) continue;
        const Lanes pj{s.sparkX[j], s.sparkY[j]};
        const Lanes dv = pj - pos, sq = dv * dv;
        const double d = std::sqrt(sq[0] + sq[1]);
        if (!(d > 0.001)) continue;
        const double r = (b.radius + s.sparkRadius[j]) / 2;
        const double g = d - r, m = mi + mj;
        if (std::abs(m) <= 0.00001) continue;
        const double scale = r > d ? 1 : 1 / (d * d);
        const Lanes ng = dv / Lanes{d, d} * Lanes{scale, scale} * Lanes{g, g};
        const Lanes half = ng * 0.5;
        pos += half;
        vel += ng * Lanes{mj, mj} / Lanes{m, m} * 0.1;
        const Lanes po = pj - half;
        const Lanes vo =
            Lanes{s.sparkVelX[j], s.sparkVelY[j]} - ng * Lanes{mi, mi} / Lanes{m, m} * 0.1;
        s.sparkX[j] = po[0], s.sparkY[j] = po[1];
        s.sparkVelX[j] = vo[0], s.sparkVelY[j] = vo[1];
    }
    b.x = pos[0], b.y = pos[1], b.vx = vel[0], b.vy = vel[1];
}

void mouseForce(SparksToyState& s, int32_t i, const SparkPointer& mouse);
void finishRow(SparksToyState& s, int32_t i, const SparkPointer& mouse);

// The collision mode's rows of pairs. Row i meets every other ball in order, each pair moving
// both balls, so each pair waits for the one before it. But row i + 1 needs nothing more of
// row i to meet the balls before i once row i has met ball i + 1: those pairs run beside the
// rest of row i, two independent chains at once. Every ball still sees its pairs in the order
// of the rows, so every number comes out as row after row gives it. No third chain exists:
// row i + 2 starts after row i + 1 has met ball i + 2, which is after row i has ended. So the
// longer of row i's rest and row i + 1's head, some three quarters of all pairs, run one after
// the other, and a step costs that many pairs' chains of square root, division and products.
void collideRows(SparksToyState& s, int32_t count, const SparkPointer& mouse) {
    RowBall a = rowBall(s, 0);
    for (int32_t i = 0; i < count; ++i) {
        // Row i has met the balls before i - 1 beside row i - 1.
        if (i >= 1) collide(s, a, i - 1);
        if (i + 1 < count) collide(s, a, i + 1);
        const bool next = i + 1 < count;
        RowBall b = next ? rowBall(s, i + 1) : a;
        int32_t t = i + 2, h = 0;
        const int32_t headEnd = next ? i : 0;
        if (t < count && h < headEnd) {
            RowPair p = rowPair(a, b);
            for (; t < count && h < headEnd; ++t, ++h) collideTwo(s, p, a, b, t, h);
            splitRowPair(p, a, b);
        }
        collideRun(s, a, t, count);
        collideRun(s, b, h, headEnd);
        storeRowBall(s, a);
        // No pair of this mode sets a force: the row's forces start from nothing here.
        s.sparkForceX[i] = 0;
        s.sparkForceY[i] = 0;
        finishRow(s, i, mouse);
        a = b;
    }
}

void mouseForce(SparksToyState& s, int32_t i, const SparkPointer& mouse) {
    const double mi = s.sparkMass[i];
    if (!mouse.leftHeld || !takesForces(mi)) return;
    const double dx = mouse.x - s.sparkX[i], dy = mouse.y - s.sparkY[i];
    if (dx == 0 && dy == 0) return;
    // The distance is taken in single precision; beyond its range the pull is nil anyway.
    constexpr double kFloatReach = 1e30;
    const float fdx = float(std::clamp(dx, -kFloatReach, kFloatReach));
    const float fdy = float(std::clamp(dy, -kFloatReach, kFloatReach));
    const double d = double(std::sqrt(fdx * fdx + fdy * fdy));
    if (!(d >= 10)) return;
    const double e = d + 8;
    const double f = mouse.shiftHeld ? 256 * (2048 / (e * e) - 1024 / (d * d)) / mi
                                     : 256 * (128 / (e * e) - 64 / (d * d)) / mi;
    s.sparkForceX[i] += f * dx / d;
    s.sparkForceY[i] += f * dy / d;
}

// What follows a ball's row of pairs: the mouse's pull, the walls and the step's forces.
void finishRow(SparksToyState& s, int32_t i, const SparkPointer& mouse) {
    mouseForce(s, i, mouse);
    bounce(s, i);
    s.sparkVelX[i] += s.sparkForceX[i];
    s.sparkVelY[i] += s.sparkForceY[i];
    if (s.sparkDamping) {
        s.sparkVelX[i] *= 0.99;
        s.sparkVelY[i] *= 0.99;
    }
}

void drawBall(const Canvas& cv, const SparksToyState& s, int32_t i) {
    const double diameter = std::floor(s.sparkRadius[i]);
    if (!(diameter >= 1) || diameter > kWidestDrawn) return;
    const int64_t size = int64_t(diameter);
    const int64_t left = int64_t(std::floor(s.sparkX[i])) - size / 2;
    const int64_t bottom = int64_t(std::floor(s.sparkY[i])) - size / 2;
    const int64_t x0 = std::max<int64_t>(left, 0),
                  x1 = std::min<int64_t>(left + size, kScreenRight);
    const int64_t y0 = std::max<int64_t>(bottom, kMapViewBottom);
    const int64_t y1 = std::min<int64_t>(bottom + size, kMapViewTop);
    if (x0 > x1 || y0 > y1) return;
    const double step = 64 / diameter;
    const uint8_t band = uint8_t(12 * s.sparkColors[i]);
    const SurfaceView screen = screenView(cv.frame);
    for (int64_t r = y0; r <= y1; ++r) {
        const int64_t a = int64_t(std::nearbyint(step * double(r - bottom)));
        uint8_t* row = &screen.at(0, int32_t(r));
        for (int64_t c = x0; c <= x1; ++c) {
            const int64_t b = int64_t(std::nearbyint(step * double(c - left)));
            const uint8_t p = s.sparkShadeImage[size_t(65 * a + b)];
            if (p != 255) row[c] = uint8_t(p + band);
        }
    }
}

}  // namespace

void stepSparkBalls(const Canvas& cv, SparksToyState& s, const SparkPointer& mouse) {
    const int32_t count = std::clamp(s.sparkCount, 1, kSparkCapacity);
    for (int32_t i = 0; i < count; ++i) recentre(s, i);
    if (s.sparkInteraction & 1) {
        for (int32_t i = 0; i < count; ++i) {
            s.sparkForceX[i] = 0;
            s.sparkForceY[i] = 0;
            for (int32_t j = 0; j < count; ++j)
                if (j != i) pairForce(s, i, j);
            finishRow(s, i, mouse);
        }
    } else {
        collideRows(s, count, mouse);
    }
    for (int32_t i = 0; i < count; ++i) {
        s.sparkX[i] += s.sparkVelX[i];
        s.sparkY[i] += s.sparkVelY[i];
        recentre(s, i);
        bounce(s, i);
        drawBall(cv, s, i);
    }
}

void stepSparks(Editor& ed) {
    const SparkPointer mouse{ed.input.mouseX, ed.input.mouseY, ed.input.keyStates[kLeftButton] < 0,
                             ed.dispatch.shiftHeld != 0};
    stepSparkBalls(canvasOf(ed), ed.pages.sparksToy, mouse);
}

namespace {
constexpr int32_t kMsgSparkCount = 135;
constexpr int32_t kMsgSparkColours = 30;

// Places the page's sparks afresh from the editor's generator.
void restartSparks(SparksToyState& toy, Random& random) {
    initSparks(toy, toy.sparkCount, random);
}

}  // namespace

// Minus and plus: fewer or more sparks, started again.
void sparksToyValueStep(Editor& ed, bool minus) {
    int32_t& n = ed.pages.sparksToy.sparkCount;
    if (minus ? n <= 1 : n >= kMaxSparks) return;
    n += minus ? -1 : 1;
    ed.doc.events().statusMessage(kMsgSparkCount, {num(n)});
    restartSparks(ed.pages.sparksToy, ed.random);
}

// The primary action: the next of the eight colour cycles, started again.
void sparksToyPress(Editor& ed) {
    uint8_t& cycle = ed.pages.sparksToy.sparkColorCycle;
    cycle = uint8_t((cycle + 1) % 8);
    ed.doc.events().statusMessage(kMsgSparkColours, {std::to_string(cycle)}, 0);
    restartSparks(ed.pages.sparksToy, ed.random);
}

void sparksToyPanel(Editor& ed, const PanelContext& pc) {
    drawSparksToyPanel(pc);
    buildSparkShadeImage(ed.pages.sparksToy.sparkShadeImage);
    restartSparks(ed.pages.sparksToy, ed.random);
}

}  // namespace korvel
