#pragma once

#include "base/geometry.h"

// The window the layout is drawn for, in points.
inline constexpr float kDesignWidth = 320.0f;
inline constexpr float kDesignHeight = 568.0f;

// How much to scale what is placed by the design on a window of `win`: W / 320 and
// H / 568, each replaced by its reciprocal above 1.
loom::Vec2 designScaleRatio(loom::Size win);
