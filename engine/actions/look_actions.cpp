/*
 * Steps opacity or colour from the value the node has at start to a fixed goal, blending each
 * channel by progress. Updates compute from the stored start value and overwrite the node's, so
 * rounding does not build up and changes made by others in between are lost. A delay shares the
 * timing but leaves the node alone.
 */
#include <cmath>

#include "actions/actions.h"
#include "actions/pooled.h"
#include "core/node.h"

namespace loom::act {
namespace {

uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Clamps before narrowing: 255 to 0 at t = 0.5 is 127.5, stored as 128, while 0 to 255 at t =
    // 1.2 is 306, held at 255 instead of wrapping to 50.
    return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}

class FadeTo final : public TimedAction {
public:
    FadeTo(float duration, uint8_t opacity) : TimedAction(duration), to_(opacity) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        // Read at start, not at construction, so fadeIn continues from the current opacity rather
        // than from 0.
        from_ = target->getOpacity();
    }

    void update(float t) override {
        if (Node* target = getTarget()) target->setOpacity(lerpChannel(from_, to_, t));
    }

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

class TintTo final : public TimedAction {
public:
    TintTo(float duration, Color3B color) : TimedAction(duration), to_(color) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        from_ = target->getColor();
    }

    void update(float t) override {
        if (Node* target = getTarget()) {
            target->setColor({lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t),
                              lerpChannel(from_.b, to_.b, t)});
        }
    }

private:
    Color3B to_;
    Color3B from_;
};

class Delay final : public TimedAction {
public:
    explicit Delay(float duration) : TimedAction(duration) {}
    void update(float) override {}
};

}  // namespace

TimedAction* fadeIn(float duration) {
    return detail::pooled<FadeTo>(duration, uint8_t{255});
}
TimedAction* fadeOut(float duration) {
    return detail::pooled<FadeTo>(duration, uint8_t{0});
}
TimedAction* fadeTo(float duration, uint8_t opacity) {
    return detail::pooled<FadeTo>(duration, opacity);
}
TimedAction* tintTo(float duration, Color3B color) {
    return detail::pooled<TintTo>(duration, color);
}
TimedAction* delay(float duration) {
    return detail::pooled<Delay>(duration);
}

}  // namespace loom::act
