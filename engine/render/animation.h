#pragma once

#include <vector>

#include "base/ref.h"
#include "core/action.h"

namespace loom {

class SpriteFrame;

// A frame sequence for act::animate: `delayPerFrame` seconds per frame, played
// `loops` times. With restoreOriginalFrame false the sprite keeps the last frame.
class Animation : public Ref {
public:
    static Animation* create(std::vector<SpriteFrame*> frames, float delayPerFrame,
                             unsigned loops = 1);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

namespace act {
// Plays the animation's frames on a Sprite target.
TimedAction* animate(Animation* animation);
}  // namespace act

}  // namespace loom
