/*
 * Builds the player's ship with its gun points and switches its firing, animation and death. The
 * gun points are child nodes tagged from 1, and the other methods find them again by tag. Guns are
 * attached separately from creation, since each needs the ship's parent as the layer for its
 * bullets. Activating the ship then schedules the gun points, which drives the guns. The first
 * death stops all of this and leaves a blast in the layer.
 */
#include "Actors/PlayerSprite.h"

#include "Actors/PlayerGun.h"
#include "Game/GameLayer.h"
#include "Game/PlayControls.h"
#include "Utils/AnimateCreator.h"
#include "actions/actions.h"

namespace {

constexpr int kFlyActionTag = 1;

// Gun points above the ship, in ship heights and widths from its bottom-left corner.
constexpr loom::Vec2 kGunPoints[PlayerSprite::kGunPointCount] = {
    {-0.25f, 2.3f}, {0.25f, 1.55f}, {0.75f, 1.55f}, {1.25f, 2.3f}};

}  // namespace

PlayerSprite* PlayerSprite::create() {
    return loom::makePooled(new PlayerSprite(), [](PlayerSprite& ship) { return ship.init(); });
}

bool PlayerSprite::init() {
    isDead = false;
    if (!initWithSpriteFrameName("main_player_1.png")) return false;
    loom::Size size = getBoundingBox().size;
    for (int tag = 1; tag <= kGunPointCount; ++tag) {
        loom::Sprite* point = loom::Sprite::create();
        if (!point) return false;
        // Tags start at 1 and the table at 0. For a ship of 100 by 80, tag 1 lands at (-25, 184).
        loom::Vec2 at = kGunPoints[tag - 1];
        point->setPosition(at.x * size.width, at.y * size.height);
        addChild(point, tag, tag);
    }
    return true;
}

void PlayerSprite::addGun() {
    for (int tag = 1; tag <= kGunPointCount; ++tag) {
        loom::Node* point = getChildByTag(tag);
        PlayerGun* gun = PlayerGun::create(tag == 1);  // one shot sound per volley
        if (!point || !gun || !point->addComponent(gun)) continue;
        // The ship must already be in the layer when this runs: with a null layer the gun never
        // fires.
        gun->setMainLayer(getParent());
    }
}

void PlayerSprite::setActive(bool active) {
    for (int tag = 1; tag <= kGunPointCount; ++tag) {
        loom::Node* point = getChildByTag(tag);
        if (!point) continue;
        if (active) {
            // A gun point already scheduled is left alone, so activating twice is harmless here.
            if (!point->isUpdateScheduled()) point->scheduleUpdate();
        } else {
            point->unscheduleUpdate();
        }
    }
    if (active) {
        flyAnimation();
    } else {
        // Ends every action on the ship, not only the flying animation.
        stopAllActions();
    }
}

void PlayerSprite::flyAnimation() {
    // Drops the running animation first, so that repeated calls do not stack loops on one sprite.
    stopActionByTag(kFlyActionTag);
    loom::TimedAction* frames = AnimateCreator::createAnimate("main_player_%d.png", 1, 2, 0.1f);
    if (!frames) return;
    loom::Action* fly = loom::act::repeatForever(frames);
    fly->setTag(kFlyActionTag);
    runAction(fly);
}

void PlayerSprite::updateHPWithAttack(float) {
    if (PlayControls::isInvincible()) return;
    RIP();
}

void PlayerSprite::RIP() {
    // Several hits may arrive before the ship is gone; only the first makes a blast.
    if (isDead) return;
    isDead = true;
    if (GameLayer* layer = getGameLayer()) {
        if (loom::Sprite* blast = loom::Sprite::createWithSpriteFrameName("main_effect_1.png")) {
            blast->setPosition(getPosition());
            layer->addChild(blast, GameLayer::kTagEffect, GameLayer::kTagEffect);
            auto* frames = AnimateCreator::createAnimate("main_effect_%d.png", 1, 9, 0.1f);
            // Without animation frames the blast is removed at once instead of staying on screen.
            blast->runAction(frames ? loom::act::sequence({frames, loom::act::fadeOut(0.1f),
                                                           loom::act::removeSelf()})
                                    : loom::act::removeSelf());
        }
    }
    setActive(false);
    stopAllActions();
    // Must come after the stops above, which would end the fade as well.
    runAction(loom::act::fadeOut(0.1f));
}

GameLayer* PlayerSprite::getGameLayer() const {
    return loom::nodeCast<GameLayer>(getParent());
}

loom::Rect PlayerSprite::getBox() const {
    loom::Vec2 p = getPosition();
    loom::Size s = getBoundingBox().size;
    // For a ship of 100 by 100 at (200, 100) this spans x 190 to 210 and y 68 to 110, so its
    // centre lies 0.11 heights below the ship's position. AutoPilot repeats these proportions as
    // its own constants; change both together.
    return {p.x - 0.1f * s.width, p.y - 0.32f * s.height, 0.2f * s.width, 0.42f * s.height};
}

loom::Rect PlayerSprite::getBox2() const {
    loom::Vec2 p = getPosition();
    loom::Size s = getBoundingBox().size;
    // Centred on the position, 80% of the ship each way; AutoPilot's body half size of 0.4 matches
    // it.
    return {p.x - 0.4f * s.width, p.y - 0.4f * s.height, 0.8f * s.width, 0.8f * s.height};
}
