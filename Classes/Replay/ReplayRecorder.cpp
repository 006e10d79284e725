#include "ReplayRecorder.h"

#include <climits>
#include <cmath>

#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "Game/PlayControls.h"
#include "GameDigest.h"
#include "Utils/RandomHelper.h"

namespace {

// From the game's own random source, so --seed makes the whole session reproducible.
uint64_t freshSeed() {
    const auto hi = static_cast<uint64_t>(RandomHelper::getRandInt(0, INT_MAX));
    const auto lo = static_cast<uint64_t>(RandomHelper::getRandInt(0, INT_MAX));
    return (hi << 31) ^ lo;
}

int32_t toSixtyFourths(float v) {
    return static_cast<int32_t>(std::lround(v * 64.0f));
}

}  // namespace

ReplayRecorder::ReplayRecorder(Finished onFinished) : onFinished_(std::move(onFinished)) {}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::beginTick() {
    auto* running = dynamic_cast<GameScene*>(loom::Controller::instance().getRunningScene());
    if (scene_ && (running != scene_.get() || scene_->getIsGameOver())) finish();
    // A finished run's scene stays on screen until the result comes, but is over.
    if (!scene_ && running && !running->getIsGameOver() && running->getGameLayer()) start(running);
}

void ReplayRecorder::start(GameScene* scene) {
    scene_ = scene;
    replay_ = Replay{};
    replay_.stage = static_cast<uint8_t>(scene->getGameLayer()->getStage());
    replay_.seed = freshSeed();
    const loom::Size frame = loom::Controller::instance().getFrameSize();
    replay_.frameWidth = static_cast<uint16_t>(frame.width);
    replay_.frameHeight = static_cast<uint16_t>(frame.height);
    replay_.invincible = PlayControls::isInvincible();
    RandomHelper::seed(replay_.seed);
    tick_ = 0;
}

void ReplayRecorder::endTick() {
    if (!scene_) return;
    ++tick_;
    if (tick_ % Replay::kDigestInterval == 0) {
        replay_.digests.push_back({tick_, GameDigest::ofRunningScene(tick_)});
    }
}

void ReplayRecorder::onTouch(loom::TouchPhase phase, loom::Vec2 location, int finger) {
    // A window delivers touches as its events arrive, which may be before the
    // loop's first beginTick() for a scene that has just come in.
    if (!scene_) beginTick();
    if (!scene_) return;
    ReplayEvent event;
    event.tick = tick_;
    event.kind = static_cast<ReplayEvent::Kind>(phase);
    event.x64 = toSixtyFourths(location.x);
    event.y64 = toSixtyFourths(location.y);
    event.finger = static_cast<uint8_t>(finger);  // the controller passes 0 .. kMaxFingers - 1
    replay_.events.push_back(event);
}

void ReplayRecorder::onLifecycle(bool background) {
    if (!scene_) return;
    ReplayEvent event;
    event.tick = tick_;
    event.kind = background ? ReplayEvent::Background : ReplayEvent::Foreground;
    replay_.events.push_back(event);
}

void ReplayRecorder::finish() {
    if (!scene_) return;
    replay_.ticks = tick_;
    replay_.score = scene_->getScore();
    GameLayer* layer = scene_->getGameLayer();
    replay_.cleared = layer && layer->getIsStageCleared();
    scene_ = nullptr;
    if (onFinished_) onFinished_(replay_);
}
