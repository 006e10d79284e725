/*
 * Plays an Animation on a Sprite by turning the action's progress into a frame number. Starting
 * records the sprite and the frame it shows, each update switches frames when the number changes,
 * and stopping puts the recorded frame back if the animation asks for it.
 */
#include <algorithm>
#include <cmath>

#include "actions/actions.h"
#include "actions/pooled.h"
#include "graphics/sprite_frame.h"
#include "render/animation.h"
#include "render/sprite.h"

namespace loom::act {
namespace {

// Shows frame i of the animation during [i, i+1) × delay; at the end the last
// frame stays unless the animation restores the sprite's original frame.
class Animate final : public TimedAction {
public:
    explicit Animate(Animation* animation)
        : TimedAction(animation->getDuration()), animation_(animation) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        // Null for a target that is not a Sprite; update and stop then leave its frames alone.
        sprite_ = dynamic_cast<Sprite*>(target);
        original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
        // No frame has index -1, so the first update sets its frame even when that is frame 0.
        shown_ = -1;
    }

    void update(float t) override {
        const auto& frames = animation_->getFrames();
        if (!sprite_ || frames.empty()) return;
        const long total = static_cast<long>(frames.size()) * std::max(1u, animation_->getLoops());
        // With 4 frames and 2 loops the total is 8, so t = 0.625 gives index 5, which is frame 1
        // of the second loop.
        long index = static_cast<long>(
            std::floor(static_cast<double>(t) * static_cast<double>(total) + kTimeEpsilon));
        // At t = 1 the index would equal the total and wrap round to frame 0; the clamp holds the
        // last frame instead.
        index = std::clamp(index, 0L, total - 1);
        const long frame = index % static_cast<long>(frames.size());
        if (frame != shown_) {
            sprite_->setSpriteFrame(frames[static_cast<size_t>(frame)].get());
            shown_ = frame;
        }
    }

    void stop() override {
        if (sprite_ && animation_->getRestoreOriginalFrame() && original_) {
            sprite_->setSpriteFrame(original_.get());
        }
        sprite_ = nullptr;
        TimedAction::stop();
    }

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> original_;
    long shown_ = -1;
};

}  // namespace

TimedAction* animate(Animation* animation) {
    return detail::pooled<Animate>(animation);
}

}  // namespace loom::act
