/*
 * Turns a gun point into moving shots. Each shot method has spawn place a bullet in the layer at
 * the gun point's position, then gives it actions for flight, turning and sway. The gun must sit
 * on a node that has a parent, and the layer must be set first; otherwise spawn returns null and
 * the shot is dropped. Beams, long beams and missiles end their flight by removing themselves,
 * while rockets repeat their move and are handed to the layer's list.
 */
#include "Actors/EnemyGun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Actors/EnemyBullet.h"
#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Utils/RandomHelper.h"
#include "actions/actions.h"
#include "core/controller.h"

namespace {

// Callers may pass a negative t: -2 leaves a flight of 2 s. It must stay above -4 for the duration
// to be positive.
constexpr float kExtraFlight = 4.0f;  // seconds added to every fixed-vector shot
constexpr float kSmallBeamScale = 0.8f;
constexpr float kLongBeamScale = 0.85f;
constexpr float kGrowScale = 3.0f;
constexpr float kGrowSeconds = 5.0f;
constexpr float kSpinSeconds = 0.75f;
constexpr float kSwayWait = 1.0f;
constexpr float kSwaySeconds = 5.0f;
constexpr float kSwayWidth = 0.75f;  // × W
constexpr float kSwayTurn = 30.0f;
constexpr float kBeamAimBase = 5.25f;
constexpr float kRocketAimBase = 1.25f;
// Below this distance a rocket has no direction to fly in.
constexpr float kSameSpot = 1e-3f;

float degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

using namespace loom::act;

}  // namespace

EnemyGun* EnemyGun::create(EnemySpriteType ownerType) {
    return loom::makePooled(new EnemyGun(),
                            [ownerType](EnemyGun& gun) { return gun.init(ownerType); });
}

bool EnemyGun::init(EnemySpriteType type) {
    setName(kName);
    mainLayer = nullptr;
    winSize = loom::Controller::instance().getWinSize();
    ownerType = type;
    return true;
}

EnemyBullet* EnemyGun::spawn(int bulletType) {
    loom::Node* point = getOwner();
    if (!point || !point->getParent() || !mainLayer) return nullptr;
    auto type = static_cast<BulletType>(bulletType);
    EnemyBullet* bullet = EnemyBullet::create(type);
    if (!bullet) return nullptr;
    if (type == BulletTypeBeam && ownerType == EnemySpriteTypeSmall)
        bullet->setScale(kSmallBeamScale);
    if (type == BulletTypeLongBeam) bullet->setScale(kLongBeamScale);
    // The gun point's position is relative to the ship, so it goes through the ship to world space
    // and then into the layer, where the bullet lives apart from the ship.
    loom::Vec2 world = point->getParent()->convertToWorldSpace(point->getPosition());
    bullet->setPosition(mainLayer->convertToNodeSpace(world));
    mainLayer->addChild(bullet, GameLayer::kTagBullet, GameLayer::kTagBullet);
    return bullet;
}

void EnemyGun::addSway(EnemyBullet* bullet, int sway, bool turns) {
    if (sway != 1 && sway != 2) return;
    float side = sway == 1 ? -1.0f : 1.0f;
    // This runs beside the main flight and ends with it. A missile with t = 1 lives 5 s, so after
    // the 1 s wait it gets 4 of the 5 s of drift, about 0.6 of the window's width.
    bullet->runAction(
        sequence({delay(kSwayWait), moveBy(kSwaySeconds, {side * kSwayWidth * winSize.width, 0})}));
    // rotateTo replaces the angle the caller set. A left drift ends at +30, which swings a
    // downward nose to the left during the wait, before the drift begins.
    if (turns) bullet->runAction(rotateTo(kSwayWait, -side * kSwayTurn));
}

void EnemyGun::missle(float t, loom::Vec2 v, float r, int sway) {
    EnemyBullet* bullet = spawn(BulletTypeMissle);
    if (!bullet) return;
    bullet->setRotation(r);
    bullet->runAction(sequence({moveBy(t + kExtraFlight, v), removeSelf()}));
    addSway(bullet, sway, true);
}

void EnemyGun::beam(float t, loom::Vec2 v, bool grow, float spin, int sway) {
    EnemyBullet* bullet = spawn(BulletTypeBeam);
    if (!bullet) return;
    bullet->runAction(sequence({moveBy(t + kExtraFlight, v), removeSelf()}));
    // Growth takes 5 s, so a boss beam, with t = 1.35 and a flight of 5.35 s, reaches full size
    // just before it ends.
    if (grow) bullet->runAction(scaleTo(kGrowSeconds, kGrowScale));
    if (spin != 0) bullet->runAction(repeatForever(rotateBy(kSpinSeconds, spin)));
    addSway(bullet, sway, false);
}

void EnemyGun::beamLong(float t, loom::Vec2 v, float r, int sway) {
    EnemyBullet* bullet = spawn(BulletTypeLongBeam);
    if (!bullet) return;
    bullet->setRotation(r);
    bullet->runAction(sequence({moveBy(t + kExtraFlight, v), removeSelf()}));
    addSway(bullet, sway, true);
}

void EnemyGun::beamToPlayer() {
    GameLayer* layer = loom::nodeCast<GameLayer>(mainLayer);
    if (!layer || !layer->getPlayer()) return;
    EnemyBullet* bullet = spawn(BulletTypeBeam);
    if (!bullet) return;
    loom::Vec2 target = layer->getPlayer()->getPosition();
    loom::Vec2 from = bullet->getPosition();
    float f = kBeamAimBase + 0.1f * static_cast<float>(RandomHelper::getRandInt(0, 5));
    // The move covers twice the distance d in 2 * d * f / H seconds, so the speed is H / f however
    // far the ship is. With H = 800 and f = 5.25 that is about 152 units per second, and the
    // ship's position is the midpoint.
    float seconds = 2 * from.distance(target) * f / winSize.height;
    bullet->runAction(sequence({moveBy(seconds, (target - from) * 2), removeSelf()}));
}

void EnemyGun::rocketToPlayer() {
    GameLayer* layer = loom::nodeCast<GameLayer>(mainLayer);
    if (!layer || !layer->getPlayer()) return;
    EnemyBullet* bullet = spawn(BulletTypeRocket);
    if (!bullet) return;
    loom::Vec2 target = layer->getPlayer()->getPosition();
    loom::Vec2 from = bullet->getPosition();
    float d = from.distance(target);
    float f = kRocketAimBase + 0.1f * static_cast<float>(RandomHelper::getRandInt(0, 5));
    bullet->setRotation(rocketRotation(from, target));
    // A closer target would give repeatForever a move of almost no length or duration. The rocket
    // then stays where it is but still joins the layer's list.
    if (d > kSameSpot) {
        // The same velocity for ever: the off-screen rule retires the rocket, wherever it aimed.
        float seconds = 2 * d * f / winSize.height;
        bullet->runAction(repeatForever(moveBy(seconds, (target - from) * 2)));
    }
    layer->addRocket(bullet);
}

float EnemyGun::rocketRotation(loom::Vec2 from, loom::Vec2 target) {
    float d = from.distance(target);
    if (d <= kSameSpot) return 0;
    float side = from.x > target.x ? 1.0f : -1.0f;
    // Above the shooter the turn is 90 plus the elevation: from (0, 0) to (100, 100) it is -135.
    // At the same height or below it is the angle away from straight down: to (100, -100) it is
    // -45. The clamps keep rounding from pushing asin outside its domain.
    if (target.y > from.y) {
        float alpha =
            std::fabs(degrees(std::asin(std::clamp((target.y - from.y) / d, -1.0f, 1.0f))));
        return side * (alpha + 90);
    }
    float beta = std::fabs(degrees(std::asin(std::clamp((from.x - target.x) / d, -1.0f, 1.0f))));
    return side * beta;
}
