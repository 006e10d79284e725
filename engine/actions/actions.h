#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "base/geometry.h"
#include "core/action.h"

namespace loom {

class PointList;

// Factories for the timed actions. Each returns an action handed to the release
// pool (Node::runAction retains it).
namespace act {

TimedAction* moveBy(float duration, Vec2 delta);
TimedAction* moveTo(float duration, Vec2 target);
TimedAction* scaleTo(float duration, float scale);
TimedAction* scaleTo(float duration, float scaleX, float scaleY);
TimedAction* rotateBy(float duration, float degreesClockwise);
TimedAction* rotateTo(float duration, float degreesClockwise);
TimedAction* fadeIn(float duration);
TimedAction* fadeOut(float duration);
TimedAction* fadeTo(float duration, uint8_t opacity);
TimedAction* tintTo(float duration, Color3B color);
TimedAction* delay(float duration);

// Easing wrappers (sine curves).
TimedAction* easeSineIn(TimedAction* inner);
TimedAction* easeSineOut(TimedAction* inner);
TimedAction* easeSineInOut(TimedAction* inner);

// Instant actions (duration 0).
TimedAction* call(std::function<void()> callback);
TimedAction* removeSelf(bool cleanup = true);
TimedAction* hide();
TimedAction* show();

// Runs the actions one after another; time left over by one carries into the next.
TimedAction* sequence(std::initializer_list<TimedAction*> actions);
TimedAction* sequence(const std::vector<TimedAction*>& actions);
// Runs the actions together; lasts as long as the longest.
TimedAction* spawn(std::initializer_list<TimedAction*> actions);
TimedAction* repeat(TimedAction* inner, unsigned times);
// Never done; restarts the inner action each time it ends.
Action* repeatForever(TimedAction* inner);

// Cardinal-spline move through a shared point list, read afresh every step (so
// changes to the list move the node along). Each segment takes an equal share of
// the time; the end points double as their own outer control points. Position
// changes made to the node by others while it runs add up with the curve.
// tension 0 gives the Catmull–Rom curve.
TimedAction* splineTo(float duration, PointList* points, float tension);

}  // namespace act
}  // namespace loom
