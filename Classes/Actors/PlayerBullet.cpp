/*
 * Moves the player's shot through its hit tests: each frame its box is checked against the enemy
 * ships first and the live rockets second. The first hit ends the bullet, and isHit keeps it from
 * striking twice. It needs a GameLayer as parent, since both target lists come from there.
 */
#include "Actors/PlayerBullet.h"

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Game/GameLayer.h"
#include "Game/PlaySound.h"
#include "core/controller.h"

PlayerBullet* PlayerBullet::create() {
    return loom::makePooled(new PlayerBullet(), [](PlayerBullet& bullet) { return bullet.init(); });
}

bool PlayerBullet::init() {
    if (!initWithSpriteFrameName("main_player_beam.png")) return false;
    winSize = loom::Controller::instance().getWinSize();
    isHit = false;
    damage = kDamage;
    scheduleUpdate();
    return true;
}

GameLayer* PlayerBullet::getGameLayer() const {
    return loom::nodeCast<GameLayer>(getParent());
}

void PlayerBullet::update(float) {
    GameLayer* layer = getGameLayer();
    if (!layer || isHit) return;
    loom::Rect box = getBoundingBox();

    for (EnemySprite* ship : layer->getEnemies()) {
        // Ships still at or above the top edge cannot be hit.
        if (ship->getPositionY() >= winSize.height || !ship->getIsAlive()) continue;
        if (!box.intersects(ship->getBox())) continue;
        float hit = damage;  // read before goodJob releases the bullet's place in the layer
        goodJob();
        ship->updateHPWithAttack(hit);
        return;
    }

    for (EnemyBullet* rocket : layer->getRockets()) {
        if (rocket->getIsAlive()) {
            if (!box.intersects(rocket->getBoundingBox())) continue;
            rocket->setIsAlive(false);
            rocket->setVisible(false);
            isHit = true;
            layer->showAttackEffect(getPosition());
            removeFromParent(true);
            playSoundOnce("SE_ExploS.mp3");
            return;
        }
        // Spent rockets are cleared here, one per bullet and frame.
        layer->removeRocket(rocket);
        // Ends the walk because removeRocket changes the list; rockets behind the spent one wait
        // for a later test.
        return;
    }
}

void PlayerBullet::goodJob() {
    isHit = true;
    // Comes before the removal, which would cut the link to the layer.
    if (GameLayer* layer = getGameLayer()) layer->showAttackEffect(getPosition());
    removeFromParent(true);
}
