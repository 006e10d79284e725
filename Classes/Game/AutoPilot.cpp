#include "Game/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "core/controller.h"

namespace {

constexpr float kCruiseHeight = 0.16f;  // × H: where the ship waits under its target
constexpr float kMaxStep = 5.0f;        // points per tick the finger moves at most
constexpr float kDangerRadius = 46.0f;  // bullets closer than this push the ship away
constexpr float kDodgeGain = 9.0f;

// The lowest live enemy on screen, or null.
const EnemySprite* lowestEnemy(GameLayer& layer, float height) {
    const EnemySprite* lowest = nullptr;
    for (const EnemySprite* ship : layer.getEnemies()) {
        float y = ship->getPositionY();
        if (!ship->getIsAlive() || !ship->isVisible() || y >= height || y <= 0) continue;
        if (!lowest || y < lowest->getPositionY()) lowest = ship;
    }
    return lowest;
}

// A push away from the enemy bullets close to the ship.
loom::Vec2 dodge(GameLayer& layer, loom::Vec2 ship) {
    loom::Vec2 push;
    for (loom::Node* child : layer.getChildren()) {
        if (child->getTag() != GameLayer::kTagBullet || !child->isVisible()) continue;
        auto* bullet = dynamic_cast<EnemyBullet*>(child);
        if (!bullet || !bullet->getIsAlive()) continue;
        loom::Vec2 away = ship - bullet->getPosition();
        float d = away.length();
        if (d >= kDangerRadius || d < 1e-3f) continue;
        push += away * (kDodgeGain * (kDangerRadius - d) / (kDangerRadius * d));
    }
    return push;
}

}  // namespace

void AutoPilot::step() {
    auto& controller = loom::Controller::instance();
    auto* gameScene = loom::nodeCast<GameScene>(controller.getRunningScene());
    if (gameScene != scene) {
        scene = gameScene;
        started = false;
        holding = false;
    }
    if (!gameScene || controller.isInTransition() || controller.isPaused()) return;
    loom::Size win = controller.getWinSize();
    loom::Vec2 middle{win.width / 2, win.height / 2};

    if (!started) {
        // Lift once the start screen has been built (its queued step has run), as a player would.
        if (gameScene->getNumberOfRunningActions() > 0) return;
        controller.deliverTouch(loom::TouchPhase::Began, middle);
        controller.deliverTouch(loom::TouchPhase::Ended, middle);
        started = true;
        return;
    }
    GameLayer* layer = gameScene->getGameLayer();
    PlayerSprite* player = layer ? layer->getPlayer() : nullptr;
    if (!player || gameScene->getIsGameOver() || layer->getIsStageCleared()) return;
    if (!holding) {
        finger = middle;
        controller.deliverTouch(loom::TouchPhase::Began, finger);
        holding = true;
        return;
    }
    if (!layer->getIsControlEnabled()) return;

    loom::Vec2 ship = player->getPosition();
    loom::Vec2 goal{ship.x, kCruiseHeight * win.height};
    if (const EnemySprite* target = lowestEnemy(*layer, win.height))
        goal.x = target->getPositionX();
    loom::Vec2 want = goal - ship;
    float length = want.length();
    if (length > kMaxStep) want = want * (kMaxStep / length);
    want += dodge(*layer, ship);
    if (want.length() < 1e-3f) return;

    // Steering is relative: the finger moves by the wanted ship displacement. Keep the finger
    // on the window by putting it down again in the middle when it would leave.
    loom::Vec2 next = finger + want;
    if (next.x < 0 || next.x > win.width || next.y < 0 || next.y > win.height) {
        controller.deliverTouch(loom::TouchPhase::Ended, finger);
        finger = middle;
        controller.deliverTouch(loom::TouchPhase::Began, finger);
        next = finger + want;
    }
    finger = next;
    controller.deliverTouch(loom::TouchPhase::Moved, finger);
}
