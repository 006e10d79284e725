/*
 * Reshapes the timing of another action: an update passes progress through a sine curve and hands
 * the result to the wrapped action, which does the real work. The wrapper takes over that action's
 * duration and forwards start and stop to it.
 */
#include <cmath>
#include <numbers>

#include "actions/actions.h"
#include "actions/pooled.h"
#include "base/ref.h"

namespace loom::act {
namespace {

class Ease final : public TimedAction {
public:
    // inner must not be null, as its duration is read here.
    Ease(TimedAction* inner, float (*curve)(float))
        : TimedAction(inner->getDuration()), inner_(inner), curve_(curve) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void update(float t) override { inner_->update(curve_(t)); }
    void stop() override {
        inner_->stop();
        TimedAction::stop();
    }

private:
    RefPtr<TimedAction> inner_;
    float (*curve_)(float);
};

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

float sineIn(float t) {
    // Halfway gives 1 - 0.707 = 0.293. The end is pinned to exactly 1, whatever the cosine rounds
    // to.
    return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kHalfPi);
}
float sineOut(float t) {
    return std::sin(t * kHalfPi);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
}

}  // namespace

TimedAction* easeSineIn(TimedAction* inner) {
    return detail::pooled<Ease>(inner, &sineIn);
}
TimedAction* easeSineOut(TimedAction* inner) {
    return detail::pooled<Ease>(inner, &sineOut);
}
TimedAction* easeSineInOut(TimedAction* inner) {
    return detail::pooled<Ease>(inner, &sineInOut);
}

}  // namespace loom::act
