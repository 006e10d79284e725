/*
 * Drives one trip through the game's screens as a state machine that step() advances. A menu leg
 * waits until its screen is running with no fade in progress, finds the button by its tags, taps
 * it and enters the next leg. The Play leg taps nothing and watches for the result screen. A leg
 * that outlasts its limit ends the trip as Stuck with a reason. The screens change in the caller's
 * ticks between steps, not in here.
 */
#include "round_trip.h"

#include <initializer_list>

#include "Game/GameScene.h"
#include "Screens/ClearLayer.h"
#include "Screens/PauseLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "core/controller.h"
#include "core/scene.h"
#include "ui/menu.h"

namespace {

constexpr uint64_t kTicksPerSecond = 60;
// A menu waits at most this long for its screen (the loading overlay takes up to 5 s).
constexpr uint64_t kMenuLimit = 15 * kTicksPerSecond;
// The longest stage with its boss lasts a few minutes; a run past this has hung.
constexpr uint64_t kPlayLimit = 20 * 60 * kTicksPerSecond;

loom::Controller& controller() {
    return loom::Controller::instance();
}

// The running scene as T once its fade is over, else null.
template <typename T>
T* settled() {
    // During a fade no screen counts as ready, so no button is looked up and tapped halfway
    // through a change.
    if (controller().isInTransition()) return nullptr;
    return loom::nodeCast<T>(controller().getRunningScene());
}

// Follows the tags down one level each: {kTagMainMenu, kTagStart} gives the start button inside
// the title's main menu. A null start or a missing level gives null, so a screen that is not ready
// needs no check by the caller.
loom::Node* find(loom::Node* from, std::initializer_list<int> tags) {
    for (int tag : tags) {
        if (!from) return nullptr;
        from = from->getChildByTag(tag);
    }
    return from;
}

// The result screen's node once its fade is over, else null.
loom::Node* settledResult() {
    // Accepts a scene of any type, because the result screen is a child of the running scene and
    // not a scene itself.
    loom::Scene* scene = settled<loom::Scene>();
    return scene ? loom::nodeCast<ClearLayer>(scene->getChildByTag(ClearLayer::kTagInScene))
                 : nullptr;
}

// A button that is shown and can be pressed, else null.
loom::MenuItem* pressable(loom::Node* node) {
    auto* item = loom::nodeCast<loom::MenuItem>(node);
    return item && item->isVisible() && item->isEnabled() ? item : nullptr;
}

}  // namespace

RoundTrip::RoundTrip(int stage) : stage_(stage) {}

// Restarting the count gives each leg its full limit, however long the earlier ones took.
void RoundTrip::enter(Leg leg) {
    leg_ = leg;
    ticksInLeg_ = 0;
}

bool RoundTrip::tapOn(const loom::Node* node) {
    if (!node) return false;
    const loom::Size size = node->getContentSize();
    const loom::Vec2 at = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    // Both phases go out in one call, with no tick between them. The true returned means the tap
    // was sent, not that the button acted on it; if it did not, the next leg runs into its limit.
    controller().deliverTouch(loom::TouchPhase::Began, at);
    controller().deliverTouch(loom::TouchPhase::Ended, at);
    return true;
}

RoundTrip::State RoundTrip::stuck(const char* waitingFor) {
    stuckReason_ = std::string("waited too long for ") + waitingFor;
    return State::Stuck;
}

RoundTrip::State RoundTrip::step() {
    ++ticksInLeg_;
    // The limits are 900 ticks for a menu and 72000 for play. The count is raised first, so a menu
    // is overdue from its 901st step, and even then a button that has just become ready is tapped
    // before the leg gives up.
    const bool overdue = ticksInLeg_ > (leg_ == Leg::Play ? kPlayLimit : kMenuLimit);
    switch (leg_) {
        case Leg::Title:
            if (tapOn(pressable(find(settled<TitleLayer>(),
                                     {TitleLayer::kTagMainMenu, TitleLayer::kTagStart}))))
                enter(Leg::Select);
            else if (overdue)
                return stuck("the title's start button");
            break;
        case Leg::Select:
            // The stage number doubles as the tag of its area button.
            if (tapOn(pressable(find(settled<SelectScene>(), {SelectScene::kTagAreaMenu, stage_}))))
                enter(Leg::Loading);
            else if (overdue)
                return stuck("the area button in stage select");
            break;
        case Leg::Loading:
            // The overlay hangs below the select scene, so the scene type is the same as in the
            // leg before and the tags tell the two apart.
            if (tapOn(pressable(find(
                    settled<SelectScene>(),
                    {SelectScene::kTagLoading, PauseLayer::kTagPlayMenu, PauseLayer::kTagPlay}))))
                enter(Leg::Play);
            else if (overdue)
                return stuck("the loading overlay's play button");
            break;
        case Leg::Play:
            // Being back on the title ends the trip at once instead of after the 20-minute limit.
            if (settled<TitleLayer>()) {
                stuckReason_ = "the stage did not start (back on the title)";
                return State::Stuck;
            }
            if (settledResult()) {
                // The autopilot still holds its finger down from the run.
                controller().deliverTouch(loom::TouchPhase::Ended, {0, 0});
                enter(Leg::Result);
            } else if (overdue) {
                return stuck("the run to end");
            }
            break;
        case Leg::Result: {
            loom::Node* menu = find(settledResult(), {ClearLayer::kTagTitleMenu});
            // The button is taken by position, as the menu's first child, so the list must be
            // known to hold one before front() is called.
            if (menu && !menu->getChildren().empty() &&
                tapOn(pressable(menu->getChildren().front())))
                enter(Leg::BackToTitle);
            else if (overdue)
                return stuck("the result screen's title button");
            break;
        }
        case Leg::BackToTitle:
            if (settled<TitleLayer>()) return State::Done;
            if (overdue) return stuck("the title after the result screen");
            break;
    }
    return State::Running;
}
