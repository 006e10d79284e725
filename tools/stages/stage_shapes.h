#pragma once

#include <vector>

#include "stage_model.h"

// Pass shapes in screen terms (320 × 568), each entering above the top edge or from a side
// and leaving below the bottom edge, so a ship makes exactly one pass.
namespace stagegen::shapes {

using Points = std::vector<Point>;

constexpr double H = kHeight;
constexpr double W = kWidth;
constexpr double kTop = H + 50;    // entry just above the top edge
constexpr double kBottom = -90;    // exit below the bottom edge
constexpr double kLeftPark = -70;  // waiting spot left of the window
constexpr double kRightPark = W + 70;

// The waiting spot beside the window on x's side.
inline double sidePark(double x) {
    return x < W / 2 ? kLeftPark : kRightPark;
}

// Straight in from the top at x0, bending across to x1 on the way down.
inline Points dive(double x0, double x1) {
    return {{x0, kTop}, {x0, 0.72 * H}, {(x0 + x1) / 2, 0.48 * H}, {x1, 0.26 * H}, {x1, kBottom}};
}

// Weaving left and right between x0 and x1.
inline Points zigzag(double x0, double x1) {
    return {{x0, kTop},     {x1, 0.8 * H},  {x0, 0.62 * H},
            {x1, 0.44 * H}, {x0, 0.26 * H}, {(x0 + x1) / 2, kBottom}};
}

// In from the left side at height y, sweeping across and down.
inline Points sweepFromLeft(double y) {
    return {{kLeftPark, y},     {0.22 * W, y - 40}, {0.55 * W, y - 90},
            {0.8 * W, y - 170}, {0.7 * W, 0.2 * H}, {0.45 * W, kBottom}};
}

// In from the left side at height y, curling down the left third and back out by the
// side: it keeps the middle column free for a ship that is still flying in.
inline Points sideSweep(double y) {
    return {{kLeftPark, y},     {0.15 * W, y - 40},   {0.25 * W, y - 120},
            {0.2 * W, 0.5 * H}, {kLeftPark, 0.4 * H}, {kLeftPark, kBottom}};
}

// A loop in the middle of the screen around (cx, cy).
inline Points loop(double cx, double cy) {
    return {{cx - 70, kTop},    {cx - 60, cy + 90}, {cx + 30, cy + 70},
            {cx + 60, cy},      {cx + 10, cy - 60}, {cx - 50, cy - 20},
            {cx - 30, cy + 40}, {cx + 40, cy - 80}, {cx + 60, kBottom}};
}

// Comes down to height y, idles there drifting from x0 to x1, then leaves by the nearer
// side: a gunship sinking through the bottom would wall in a ship down there.
inline Points hover(double x0, double x1, double y) {
    return {{x0, kTop + 20},
            {x0, y + 60},
            {x0 + (x1 - x0) * 0.3, y + 10},
            {x0 + (x1 - x0) * 0.6, y},
            {x1, y - 15},
            {(x1 + sidePark(x1)) / 2, y - 60},
            {sidePark(x1), y - 90},
            {sidePark(x1), kBottom - 30}};
}

// Down one side from x0 towards x1 and out by the same side, below the window: it keeps
// off the middle column and off the bottom corners.
inline Points flank(double x0, double x1) {
    return {{x0, kTop},     {x0, 0.72 * H},           {x1, 0.55 * H},
            {x1, 0.45 * H}, {sidePark(x0), 0.36 * H}, {sidePark(x0), kBottom}};
}

// A wide curve from one top corner, swinging through the middle, to the opposite bottom.
inline Points arc(double x0) {
    const double x1 = W - x0;
    return {{x0, kTop},        {x0 + (x1 - x0) * 0.1, 0.6 * H},
            {W / 2, 0.42 * H}, {x1 - (x1 - x0) * 0.1, 0.28 * H},
            {x1, 0.12 * H},    {x1, kBottom}};
}

inline Points mirror(Points p) {
    for (Point& q : p) q.x = W - q.x;
    return p;
}

// Waits `segments` steps at the first point before flying the pass.
inline Points later(int segments, Points p) {
    if (p.empty()) return p;
    const Point first = p.front();
    p.insert(p.begin(), static_cast<size_t>(segments), first);
    return p;
}

// Waits `segments` steps beside the window (left when x < W/2) before flying the pass.
inline Points parked(int segments, Points p) {
    const Point park{p.front().x < W / 2 ? kLeftPark : kRightPark, p.front().y};
    p.insert(p.begin(), static_cast<size_t>(segments), park);
    return p;
}

// Waits about `seconds` (in steps of `step`) before flying the pass: above the top edge
// for short waits, beside the window for long ones, where a slow drift of the map
// (short windows scroll relatively faster) cannot bring the ship into view.
inline Points after(double seconds, double step, Points p) {
    const int segments = static_cast<int>(seconds / step + 0.5);
    if (segments == 0) return p;
    return seconds <= 6 ? later(segments, std::move(p)) : parked(segments, std::move(p));
}

// The boss's closed loop: lowest point at map height `low`, a small sway about cx.
inline Points bossLoop(double cx, double low) {
    const double h = 0.15 * H, sway = 40;
    return {{cx, low + h},          {cx + sway, low + 0.6 * h}, {cx + 0.5 * sway, low},
            {cx - 0.5 * sway, low}, {cx - sway, low + 0.6 * h}, {cx, low + h}};
}

}  // namespace stagegen::shapes
