#pragma once

#include "base/geometry.h"

// Screen metrics against the 320 × 480 base layout (480 × 320 in landscape).
class GameViewHelper {
public:
    // Window size ÷ base size per component; computed on the first call, then cached
    // for the life of the process.
    static loom::Vec2 getBGScaleRate();
    // Visible height > visible width.
    static bool isOrientationPortrait();
    // Short side ÷ long side of the frame above two thirds (squat screens such as 3:4).
    static bool isAspectRatioWidePortrait();
    // Frame height ÷ frame width is exactly 1.5.
    static bool isIphone4s();

    // Forgets the cached background scale rate (tests that change the window size).
    static void resetBGScaleRate();
};
