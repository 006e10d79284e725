/*
 * Moves a node along a shared point list, setting its position each step to the curve point plus
 * the drift others have added since the start.
 */
#include "actions/actions.h"
#include "actions/point_list.h"
#include "actions/pooled.h"
#include "actions/spline.h"
#include "core/node.h"

namespace loom::act {
namespace {

class SplineTo final : public TimedAction {
public:
    SplineTo(float duration, PointList* points, float tension)
        : TimedAction(duration), points_(points), tension_(tension) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        // Measuring drift from here leaves the node's own distance to the curve out of it, so the
        // first step puts the node on the curve.
        previous_ = target->getPosition();
        drift_ = Vec2{};
    }

    void update(float t) override {
        Node* target = getTarget();
        const auto& pts = points_->points();
        // splinePoint needs at least one point; moves made while the list is empty count as drift
        // later.
        if (!target || pts.empty()) return;

        const Vec2 onCurve = splinePoint(pts, tension_, t);

        // Whatever moved the node since our last step (a drift, a shake) stays added.
        drift_ += target->getPosition() - previous_;
        const Vec2 now = onCurve + drift_;
        target->setPosition(now);
        previous_ = now;
    }

private:
    RefPtr<PointList> points_;
    float tension_;
    Vec2 previous_;
    Vec2 drift_;
};

}  // namespace

TimedAction* splineTo(float duration, PointList* points, float tension) {
    return detail::pooled<SplineTo>(duration, points, tension);
}

}  // namespace loom::act
