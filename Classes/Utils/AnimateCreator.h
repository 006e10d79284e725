#pragma once

#include "core/action.h"
#include "render/animation.h"

// Frame animations from numbered sprite-frame names ("main_effect_%d.png").
class AnimateCreator {
public:
    // Frames `format` % i for i from `from` to `to` (counting down when from > to),
    // `delay` seconds each, played once, keeping the last frame. Names the frame
    // cache does not know are left out.
    static loom::Animation* createAnimation(const char* format, int from, int to, float delay);
    // An action playing createAnimation(format, from, to, delay) once.
    static loom::TimedAction* createAnimate(const char* format, int from, int to, float delay);
};
