#include "Game/AutoPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "core/controller.h"

namespace {

constexpr float kCruiseHeight = 0.25f;  // × H: where the ship waits under its target
constexpr float kMaxStep = 5.0f;        // points per tick the ship is steered at most
// Points kept clear around the hit boxes. Small, because a shot counts at the largest size
// it has shown: a wide margin closes the gaps of a dense curtain.
constexpr float kMargin = 0.5f;
constexpr float kNearMiss = 6.0f;    // points beyond the margin that still cost a little
constexpr float kHitCost = 1000.0f;  // a hit in the next frame; later ones cost less
constexpr float kNearMissCost = 5.0f;
constexpr float kGoalWeight = 0.04f;
constexpr int kDirections = 16;
constexpr float kGrowthSmoothing = 0.1f;  // weight of the latest frame in a shot's growth
constexpr int kSlipFrames = 6;            // frames of a short slip aside before waiting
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

// Standing still, and every direction at half and at full steering speed: the same for
// every tick, so made once.
const std::vector<loom::Vec2>& steeringMoves() {
    static const std::vector<loom::Vec2> moves = [] {
        std::vector<loom::Vec2> all{{0, 0}};
        for (float speed : {0.5f * kMaxStep, kMaxStep}) {
            for (int d = 0; d < kDirections; ++d) {
                float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(d) /
                              static_cast<float>(kDirections);
                all.push_back({speed * std::cos(angle), speed * std::sin(angle)});
            }
        }
        return all;
    }();
    return moves;
}

// How far apart the ranges between a0 and a1 and between b0 and b1 lie; 0 when they overlap.
float rangeGap(float a0, float a1, float b0, float b1) {
    return std::max(
        {0.0f, std::min(a0, a1) - std::max(b0, b1), std::min(b0, b1) - std::max(a0, a1)});
}

}  // namespace

void AutoPilot::collectThreats(GameLayer& layer) {
    threats.clear();
    std::unordered_map<const void*, Sighting> seen;
    auto add = [&](const loom::Node* node, loom::Rect box, bool body) {
        Sighting now{{box.midX(), box.midY()}, {box.size.width / 2, box.size.height / 2}, {}};
        loom::Vec2 velocity;
        auto last = lastSeen.find(node);
        if (last != lastSeen.end()) {
            const Sighting& before = last->second;
            velocity = now.centre - before.centre;
            // A spinning shot's box breathes as it turns: its largest extent is what can hit.
            // A swelling one keeps growing at the pace it has shown.
            loom::Vec2 largest{std::max(now.half.x, before.half.x),
                               std::max(now.half.y, before.half.y)};
            loom::Vec2 grew = largest - before.half;
            now.growth = before.growth * (1 - kGrowthSmoothing) + grew * kGrowthSmoothing;
            now.half = largest;
        }
        seen.emplace(node, now);
        threats.push_back({now.centre, velocity, now.half, now.growth, body});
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

float AutoPilot::pathCost(const Path& path) {
    loom::Vec2 low = path[0];
    loom::Vec2 high = path[0];
    for (const loom::Vec2& p : path) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // A threat whose flight stays clear of the whole path adds nothing: leaving it out keeps
    // the cost the same and saves most of the look-ahead in a dense screen.
    nearPath.clear();
    for (const Threat& t : threats) {
        loom::Vec2 half = t.body ? bodyHalf : hitHalf;
        loom::Vec2 offset = t.body ? loom::Vec2{} : hitOffset;
        loom::Vec2 from = t.position;
        loom::Vec2 to = t.position + t.velocity * static_cast<float>(kHorizon - 1);
        loom::Vec2 reach = t.half + t.growth * static_cast<float>(kHorizon - 1);
        if (rangeGap(from.x, to.x, low.x + offset.x, high.x + offset.x) <
                half.x + reach.x + kMargin + kNearMiss + kRoundingSlack &&
            rangeGap(from.y, to.y, low.y + offset.y, high.y + offset.y) <
                half.y + reach.y + kMargin + kNearMiss + kRoundingSlack) {
            nearPath.push_back(&t);
        }
    }
    float cost = 0;
    for (int k = 1; k <= kHorizon; ++k) {
        for (const Threat* t : nearPath) {
            // The ship moves before the shots in a frame, so at step k a shot has moved k - 1
            // times.
            loom::Vec2 at = t->position + t->velocity * static_cast<float>(k - 1);
            loom::Vec2 size = t->half + t->growth * static_cast<float>(k - 1);
            loom::Vec2 half = t->body ? bodyHalf : hitHalf;
            loom::Vec2 centre = t->body ? path[k] : path[k] + hitOffset;
            float gapX = std::fabs(at.x - centre.x) - (half.x + size.x + kMargin);
            float gapY = std::fabs(at.y - centre.y) - (half.y + size.y + kMargin);
            // Sooner hits weigh more; near misses cost a little, so it keeps away.
            if (gapX < 0 && gapY < 0)
                cost += kHitCost / static_cast<float>(k);
            else if (gapX < kNearMiss && gapY < kNearMiss)
                cost += kNearMissCost / static_cast<float>(k);
        }
    }
    return cost + kGoalWeight * (goal - path[kHorizon / 3]).length();
}

loom::Vec2 AutoPilot::chooseMove(GameLayer& layer) {
    loom::Size win = loom::Controller::instance().getWinSize();
    loom::Size size = layer.getPlayerSize();
    loom::Vec2 ship = layer.getPlayer()->getPosition();
    goal = {ship.x, kCruiseHeight * win.height};
    if (const EnemySprite* target = lowestEnemy(layer, win.height)) goal.x = target->getPositionX();
    // The ship's two boxes as centre offsets and half sizes: bullets meet the narrow one,
    // ships the body.
    hitOffset = {0, -0.11f * size.height};
    hitHalf = {0.1f * size.width, 0.21f * size.height};
    bodyHalf = {0.4f * size.width, 0.4f * size.height};

    const std::vector<loom::Vec2>& moves = steeringMoves();
    // The ship as steering moves it: `first` for `turn` frames, then `then`.
    Path path;
    auto trace = [&](loom::Vec2 first, int turn, loom::Vec2 then) {
        path[0] = ship;
        for (int k = 1; k <= kHorizon; ++k)
            path[k] = layer.keptInPlay(path[k - 1] + (k <= turn ? first : then));
    };
    loom::Vec2 best;
    float bestCost = INFINITY;
    auto consider = [&](loom::Vec2 first, int turn, loom::Vec2 then) {
        trace(first, turn, then);
        float cost = pathCost(path);
        if (cost < bestCost) {
            bestCost = cost;
            best = path[1] - ship;
        }
    };
    // Keep moving, or slip aside and wait there: in a dense screen the gap to wait in is
    // often a short step away.
    for (loom::Vec2 move : moves) {
        consider(move, kHorizon, move);
        consider(move, kSlipFrames, {});
    }
    // When every such path seems to meet a shot, look for a way out that turns once on the way.
    if (bestCost >= kHitCost / kHorizon) {
        for (loom::Vec2 first : moves) {
            for (int turn : {kSlipFrames, 2 * kSlipFrames}) {
                for (loom::Vec2 then : moves) consider(first, turn, then);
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
