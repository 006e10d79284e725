/*
 * Places the game's frame in the window and turns window pixels into design points. Pointer
 * positions are relative to that frame, so both conversions need the current one.
 */
#include "frame_layout.h"

#include <algorithm>

PixelRect startFrame(int drawableW, int drawableH) {
    // Wider than 3:4 ⇔ w / h > 3 / 4.
    if (drawableW * 4 <= drawableH * 3) return {0, 0, drawableW, drawableH};
    return fitFrame(drawableW, drawableH, 3, 4);
}

PixelRect fitFrame(int drawableW, int drawableH, int frameW, int frameH) {
    return loom::fitCentred(drawableW, drawableH, frameW, frameH);
}

loom::Vec2 frameToDesignClamped(const PixelRect& frame, float designWidth, float px, float py) {
    const float x = std::clamp(px - static_cast<float>(frame.x), 0.0f, static_cast<float>(frame.w));
    const float y = std::clamp(py - static_cast<float>(frame.y), 0.0f, static_cast<float>(frame.h));
    // One scale serves both axes. With a 640x960 frame at x 100, y 0 and a design width of 320 it
    // is 2, so pixel (420, 240) becomes (160, 360).
    const float scale = static_cast<float>(frame.w) / designWidth;
    return {x / scale, (static_cast<float>(frame.h) - y) / scale};
}

std::optional<loom::Vec2> frameToDesign(const PixelRect& frame, float designWidth, float px,
                                        float py) {
    // Right and bottom edges are outside: that frame's last column is 739.
    if (px < static_cast<float>(frame.x) || py < static_cast<float>(frame.y) ||
        px >= static_cast<float>(frame.x + frame.w) ||
        py >= static_cast<float>(frame.y + frame.h)) {
        return std::nullopt;
    }
    return frameToDesignClamped(frame, designWidth, px, py);
}
