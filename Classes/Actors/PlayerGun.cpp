/*
 * Fires bullets at a fixed pace from the node this component is attached to. Each frame adds to a
 * timer, and when it passes the interval a bullet is put into the main layer with an action that
 * carries it up. Without a main layer the timer does not even run.
 */
#include "Actors/PlayerGun.h"

#include "Actors/PlayerBullet.h"
#include "Game/GameLayer.h"
#include "Game/PlaySound.h"
#include "actions/actions.h"
#include "core/controller.h"

PlayerGun* PlayerGun::create(bool playsShotSound) {
    return loom::makePooled(new PlayerGun(),
                            [playsShotSound](PlayerGun& gun) { return gun.init(playsShotSound); });
}

bool PlayerGun::init(bool withShotSound) {
    setName("player_gun");
    mainLayer = nullptr;
    winSize = loom::Controller::instance().getWinSize();
    elapsed = 0;
    fireInterval = 0.1f;
    bulletFlightTime = 0.75f;
    playsShotSound = withShotSound;
    return true;
}

void PlayerGun::update(float dt) {
    if (!mainLayer) return;
    // With frames of 0.04 s the sum goes 0.04, 0.08, 0.12, so the third frame fires.
    elapsed += dt;
    // Strictly greater, and the overshoot is dropped: the feel of the original gun.
    if (elapsed > fireInterval) {
        elapsed = 0;
        gun(bulletFlightTime);
    }
}

void PlayerGun::gun(float flightTime) {
    loom::Node* point = getOwner();
    if (!point || !point->getParent() || !mainLayer) return;
    PlayerBullet* bullet = PlayerBullet::create();
    if (!bullet) return;
    // Goes through world space because the bullet is a child of the layer, not of the ship, and
    // must not follow the ship's later moves.
    loom::Vec2 world = point->getParent()->convertToWorldSpace(point->getPosition());
    bullet->setPosition(mainLayer->convertToNodeSpace(world));
    mainLayer->addChild(bullet, GameLayer::kTagBullet, GameLayer::kTagBullet);
    bullet->runAction(loom::act::sequence(
        {loom::act::moveBy(flightTime, {0, winSize.height}), loom::act::removeSelf()}));
    if (playsShotSound) playSoundOnce("SE_Shot.mp3");
}
