/*
 * Builds a frame sequence from raw frame pointers and works out its playing time.
 */
#include "render/animation.h"

#include "graphics/sprite_frame.h"

namespace loom {

Animation* Animation::create(std::vector<SpriteFrame*> frames, float delayPerFrame,
                             unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        // Null frames are left out and so add no time: three pointers, one of them null, at 0.1 s
        // each last 0.2 s per loop.
        if (frame) animation->frames_.emplace_back(frame);
    }
    animation->delay_ = delayPerFrame;
    animation->loops_ = loops;
    animation->autorelease();
    return animation;
}

float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
}

}  // namespace loom
