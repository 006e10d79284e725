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

constexpr float kCruiseHeight = 0.25f;  // × H: where the ship waits under its target
constexpr float kMaxStep = 5.0f;        // points per tick the ship is steered at most
constexpr int kHorizon = 30;            // frames looked ahead
constexpr float kMargin = 3.0f;         // points kept clear around the hit boxes
constexpr float kNearMiss = 6.0f;       // points beyond the margin that still cost a little
constexpr float kGoalWeight = 0.04f;
// Points added to the clear-of-path test so float rounding between the ends of a flight
// and its frames in between never drops a threat that counts.
constexpr float kRoundingSlack = 1.0f;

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

// The ship's position after `frames` frames of `move`, kept inside the steering clamp.
loom::Vec2 ahead(loom::Vec2 ship, loom::Vec2 move, int frames, loom::Size win, loom::Size size) {
    loom::Vec2 p = ship + move * static_cast<float>(frames);
    p.x = std::clamp(p.x, size.width / 2, win.width - size.width / 2);
    p.y = std::clamp(p.y, 1.75f * size.height, win.height - 2.25f * size.height);
    return p;
}

// How far apart the ranges between a0 and a1 and between b0 and b1 lie; 0 when they overlap.
float rangeGap(float a0, float a1, float b0, float b1) {
    return std::max(
        {0.0f, std::min(a0, a1) - std::max(b0, b1), std::min(b0, b1) - std::max(a0, a1)});
}

}  // namespace

void AutoPilot::collectThreats(GameLayer& layer) {
    threats.clear();
    std::unordered_map<const void*, loom::Vec2> seen;
    auto add = [&](const loom::Node* node, loom::Rect box, bool body) {
        loom::Vec2 centre{box.midX(), box.midY()};
        auto last = lastSeen.find(node);
        loom::Vec2 velocity = last != lastSeen.end() ? centre - last->second : loom::Vec2{};
        seen.emplace(node, centre);
        threats.push_back({centre, velocity, {box.size.width / 2, box.size.height / 2}, body});
    };
    for (loom::Node* child : layer.getChildren()) {
        if (child->getTag() != GameLayer::kTagBullet || !child->isVisible()) continue;
        auto* bullet = dynamic_cast<EnemyBullet*>(child);
        if (bullet && bullet->getIsAlive()) add(bullet, bullet->getBox(), false);
    }
    for (const EnemySprite* ship : layer.getEnemies()) {
        if (ship->getIsAlive()) add(ship, ship->getBox(), true);
    }
    lastSeen = std::move(seen);
}

loom::Vec2 AutoPilot::chooseMove(GameLayer& layer) {
    loom::Size win = loom::Controller::instance().getWinSize();
    loom::Size size = layer.getPlayerSize();
    loom::Vec2 ship = layer.getPlayer()->getPosition();
    loom::Vec2 goal{ship.x, kCruiseHeight * win.height};
    if (const EnemySprite* target = lowestEnemy(layer, win.height)) goal.x = target->getPositionX();

    // The ship's two boxes as centre offsets and half sizes: bullets meet the narrow one,
    // ships the body.
    const loom::Vec2 hitOffset{0, -0.11f * size.height};
    const loom::Vec2 hitHalf{0.1f * size.width, 0.21f * size.height};
    const loom::Vec2 bodyHalf{0.4f * size.width, 0.4f * size.height};

    loom::Vec2 best;
    float bestCost = INFINITY;
    for (float speed : {0.0f, 0.5f * kMaxStep, kMaxStep}) {
        int directions = speed == 0 ? 1 : 16;
        for (int d = 0; d < directions; ++d) {
            float angle =
                2.0f * 3.14159265f * static_cast<float>(d) / static_cast<float>(directions);
            loom::Vec2 move{speed * std::cos(angle), speed * std::sin(angle)};
            // A threat whose flight stays clear of this whole path adds nothing: leaving it
            // out keeps the cost the same and saves most of the look-ahead in a dense screen.
            const loom::Vec2 first = ahead(ship, move, 1, win, size);
            const loom::Vec2 last = ahead(ship, move, kHorizon, win, size);
            nearPath.clear();
            for (const Threat& t : threats) {
                loom::Vec2 half = t.body ? bodyHalf : hitHalf;
                loom::Vec2 offset = t.body ? loom::Vec2{} : hitOffset;
                loom::Vec2 from = t.position + t.velocity;
                loom::Vec2 to = t.position + t.velocity * static_cast<float>(kHorizon);
                loom::Vec2 c0 = first + offset;
                loom::Vec2 c1 = last + offset;
                if (rangeGap(from.x, to.x, c0.x, c1.x) <
                        half.x + t.half.x + kMargin + kNearMiss + kRoundingSlack &&
                    rangeGap(from.y, to.y, c0.y, c1.y) <
                        half.y + t.half.y + kMargin + kNearMiss + kRoundingSlack) {
                    nearPath.push_back(&t);
                }
            }
            float cost = 0;
            for (int k = 1; k <= kHorizon; ++k) {
                loom::Vec2 p = ahead(ship, move, k, win, size);
                for (const Threat* t : nearPath) {
                    loom::Vec2 at = t->position + t->velocity * static_cast<float>(k);
                    loom::Vec2 half = t->body ? bodyHalf : hitHalf;
                    loom::Vec2 centre = t->body ? p : p + hitOffset;
                    float gapX = std::fabs(at.x - centre.x) - (half.x + t->half.x + kMargin);
                    float gapY = std::fabs(at.y - centre.y) - (half.y + t->half.y + kMargin);
                    // Sooner hits weigh more; near misses cost a little, so it keeps away.
                    if (gapX < 0 && gapY < 0)
                        cost += 1000.0f / static_cast<float>(k);
                    else if (gapX < kNearMiss && gapY < kNearMiss)
                        cost += 5.0f / static_cast<float>(k);
                }
            }
            loom::Vec2 end = ahead(ship, move, kHorizon / 3, win, size);
            cost += kGoalWeight * (goal - end).length();
            if (cost < bestCost) {
                bestCost = cost;
                best = ahead(ship, move, 1, win, size) - ship;
            }
        }
    }
    return best;
}

void AutoPilot::step() {
    auto& controller = loom::Controller::instance();
    auto* gameScene = loom::nodeCast<GameScene>(controller.getRunningScene());
    if (gameScene != scene) {
        scene = gameScene;
        started = false;
        holding = false;
        lastSeen.clear();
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
    if (!layer || !layer->getPlayer() || gameScene->getIsGameOver() || layer->getIsStageCleared()) {
        return;
    }
    if (!holding) {
        finger = middle;
        controller.deliverTouch(loom::TouchPhase::Began, finger);
        holding = true;
        return;
    }
    collectThreats(*layer);
    if (!layer->getIsControlEnabled()) return;
    loom::Vec2 want = chooseMove(*layer);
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
