#pragma once

#include <optional>

#include "base/geometry.h"
#include "graphics/viewport.h"

// A rectangle in the window's drawable pixels, origin top-left.
using loom::PixelRect;

// The device frame the game starts with: the whole drawable area, or its
// centred 3:4 part at full height when the area is wider than 3:4 (a
// fullscreen landscape monitor), so the game always sees a portrait frame.
PixelRect startFrame(int drawableW, int drawableH);

// After a resize: the largest centred area with the start frame's shape, so the
// layout the game made at start-up still fills it.
PixelRect fitFrame(int drawableW, int drawableH, int frameW, int frameH);

// Drawable pixel → design point (origin bottom-left, y up) with the fixed-width
// scale; nothing when the pixel is outside the frame.
std::optional<loom::Vec2> frameToDesign(const PixelRect& frame, float designWidth, float px,
                                        float py);
// The same for a touch already down: outside points are pulled to the frame's edge
// so the touch can still move and end.
loom::Vec2 frameToDesignClamped(const PixelRect& frame, float designWidth, float px, float py);
