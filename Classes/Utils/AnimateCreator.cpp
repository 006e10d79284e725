/*
 * Expands a numbered name pattern into frames from the shared frame cache and wraps them as an
 * animation, or as an action that plays it.
 */
#include "Utils/AnimateCreator.h"

#include <cstdio>
#include <vector>

#include "actions/actions.h"
#include "core/controller.h"
#include "graphics/frame_cache.h"

loom::Animation* AnimateCreator::createAnimation(const char* format, int from, int to,
                                                 float delay) {
    const loom::FrameCache& cache = loom::Controller::instance().getFrameCache();
    // From 3 to 1 the step is -1 and the frames are 3, 2, 1; equal ends give a single frame.
    const int step = from > to ? -1 : 1;
    std::vector<loom::SpriteFrame*> frames;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
        char name[256];
        // The pattern must take exactly one int; names are cut at 255 characters.
        std::snprintf(name, sizeof name, format, i);
        if (loom::SpriteFrame* frame = cache.getFrame(name)) frames.push_back(frame);
        if (i == to) break;  // keeps i from stepping past INT_MAX / INT_MIN
    }
    loom::Animation* animation = loom::Animation::create(std::move(frames), delay, 1);
    animation->setRestoreOriginalFrame(false);
    return animation;
}

loom::TimedAction* AnimateCreator::createAnimate(const char* format, int from, int to,
                                                 float delay) {
    return loom::act::animate(createAnimation(format, from, to, delay));
}
