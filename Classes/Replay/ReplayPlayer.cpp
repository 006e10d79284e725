/*
 * Recreates a recorded run's starting conditions, then feeds its input back and compares state
 * hashes. Two cursors walk the event and digest lists forward against one tick counter, so both
 * lists must be in ascending tick order. beginTick() delivers what was recorded for the current
 * tick; endTick() advances the counter before comparing, as the recorder does before hashing.
 */
#include "ReplayPlayer.h"

#include "Game/GameMode.h"
#include "Game/GameScene.h"
#include "Game/PlayControls.h"
#include "GameDigest.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/RandomHelper.h"
#include "core/controller.h"

ReplayPlayer::ReplayPlayer(Replay replay, loom::Application* app)
    : replay_(std::move(replay)), app_(app) {}

loom::Result<void> ReplayPlayer::start() {
    PrivateUserDefault::setCurrentStage(replay_.stage);
    PlayControls::setInvincible(replay_.invincible);
    // Makes random draws during the build repeatable; the second seeding then discards whatever
    // the build consumed.
    RandomHelper::seed(replay_.seed);
    auto built = GameScene::build(GameModeNormal);
    if (!built) {
        return loom::Result<void>::failure("replay: stage " + std::to_string(replay_.stage) +
                                           " cannot be built: " + built.error());
    }
    GameScene* scene = built.value();
    auto& controller = loom::Controller::instance();
    if (controller.getRunningScene()) {
        controller.replaceScene(scene);
    } else {
        controller.runWithScene(scene);
    }
    // The recorder seeds on the run's first tick, after the scene was built.
    RandomHelper::seed(replay_.seed);
    return {};
}

void ReplayPlayer::beginTick() {
    auto& controller = loom::Controller::instance();
    while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].tick <= tick_) {
        const ReplayEvent& e = replay_.events[nextEvent_++];
        // Undoes the recorder's 1/64 steps: 100.5 was stored as 6432 and comes back as 100.5.
        const loom::Vec2 at{static_cast<float>(e.x64) / 64.0f, static_cast<float>(e.y64) / 64.0f};
        switch (e.kind) {
            case ReplayEvent::Began:
            case ReplayEvent::Moved:
            case ReplayEvent::Ended:
            case ReplayEvent::Cancelled:
                controller.deliverTouch(static_cast<loom::TouchPhase>(e.kind), at, e.finger);
                break;
            case ReplayEvent::Background:
                if (app_) app_->applicationDidEnterBackground();
                break;
            case ReplayEvent::Foreground:
                if (app_) app_->applicationWillEnterForeground();
                break;
        }
    }
}

void ReplayPlayer::endTick() {
    ++tick_;
    while (nextDigest_ < replay_.digests.size() && replay_.digests[nextDigest_].tick <= tick_) {
        const ReplayDigest& expected = replay_.digests[nextDigest_++];
        // A digest for a tick already passed is dropped uncounted, since that state can no longer
        // be hashed.
        if (expected.tick != tick_) continue;
        ++checked_;
        // After the first mismatch no more hashes are computed, so the earliest tick is kept while
        // checked_ goes on counting.
        if (!mismatch_ && GameDigest::ofRunningScene(tick_) != expected.hash) mismatch_ = tick_;
    }
}
