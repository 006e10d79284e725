/*
 * Runs a bullet from creation to retirement: the factory picks a frame and damage from the type
 * and starts the per-frame step. While the bullet is alive that step tests the screen bounds
 * first, then the player's box. Entering the scene caches the parent's layer, which the step uses
 * to reach the player. Either ending clears isAlive, then removes the bullet, or leaves the node
 * in place if it is a rocket.
 */
#include "Actors/EnemyBullet.h"

#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Game/PlayControls.h"
#include "core/controller.h"

namespace {

struct BulletLook {
    const char* frame;
    float damage;
};

BulletLook lookOf(BulletType type) {
    switch (type) {
        case BulletTypeMissle:
            return {"main_enemy_missle.png", 2.0f};
        case BulletTypeLongBeam:
            return {"main_enemy_bullet_1.png", 0.5f};
        case BulletTypeRocket:
            return {"main_enemy_bullet_2.png", 2.0f};
        case BulletTypeBeam:
            break;
    }
    return {"main_enemy_beam.png", 0.5f};
}

// With a window 800 high, a bullet retires above y = 900.
constexpr float kTopMargin = 1.125f;  // × H
constexpr float kEdgeMargin = 10.0f;

}  // namespace

EnemyBullet* EnemyBullet::create(BulletType type) {
    return loom::makePooled(new EnemyBullet(),
                            [type](EnemyBullet& bullet) { return bullet.initWithType(type); });
}

bool EnemyBullet::initWithType(BulletType type) {
    bulletType = type;
    isAlive = true;
    winSize = loom::Controller::instance().getWinSize();
    BulletLook look = lookOf(type);
    damage = look.damage;
    if (!initWithSpriteFrameName(look.frame)) return false;
    scheduleUpdate();
    return true;
}

loom::Rect EnemyBullet::getBox() const {
    loom::Vec2 p = getPosition();
    loom::Size s = getBoundingBox().size;
    // The hit box is 80% of the sprite, centred on its position: 20 x 50 at (100, 200) gives x 92
    // to 108 and y 180 to 220.
    return {p.x - 0.4f * s.width, p.y - 0.4f * s.height, 0.8f * s.width, 0.8f * s.height};
}

GameLayer* EnemyBullet::getGameLayer() const {
    loom::Node* parent = getParent();
    // The cached layer counts only while the parent is the one seen on entering; before that, or
    // under another parent, the cast is made afresh.
    return parent && parent == enteredParent ? enteredLayer : loom::nodeCast<GameLayer>(parent);
}

void EnemyBullet::onEnter() {
    loom::Sprite::onEnter();
    enteredParent = getParent();
    enteredLayer = loom::nodeCast<GameLayer>(enteredParent);
}

void EnemyBullet::onExit() {
    enteredParent = nullptr;
    enteredLayer = nullptr;
    loom::Sprite::onExit();
}

void EnemyBullet::update(float) {
    if (!isAlive) return;
    GameLayer* layer = getGameLayer();
    PlayerSprite* player = layer ? layer->getPlayer() : nullptr;
    // With no player, a dead player or a cleared stage, the bounds test is skipped too, and only
    // the bullet's actions can end it.
    if (!player || player->getIsDead() || layer->getIsStageCleared()) return;

    loom::Vec2 p = getPosition();
    if (p.y > kTopMargin * winSize.height || p.y < -kEdgeMargin || p.x < -kEdgeMargin ||
        p.x > winSize.width + kEdgeMargin) {
        isAlive = false;
        if (bulletType == BulletTypeRocket) {
            // Listed in the layer's rockets until a player bullet clears it; it need fly no
            // further.
            stopAllActions();
        } else {
            removeFromParent(true);
        }
        return;
    }
    // Harmless bullets fly through, so the pattern stays readable in demos.
    if (PlayControls::isInvincible()) return;
    if (getBox().intersects(player->getBox())) {
        player->updateHPWithAttack(damage);
        // Cleared before the removal, so no member is touched after it. A rocket keeps its node,
        // and this flag stops it from hitting again next frame.
        isAlive = false;
        if (bulletType == BulletTypeRocket) {
            setVisible(false);
        } else {
            removeFromParent(true);
        }
    }
}
