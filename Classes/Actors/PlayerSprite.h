#pragma once

#include "base/geometry.h"
#include "render/sprite.h"

class GameLayer;

// The ship the player steers: four gun points, firing while active, dead on the first hit.
class PlayerSprite : public loom::Sprite {
public:
    static PlayerSprite* create();
    bool init() override;

    // Gives each gun point its gun (once, when play starts).
    void addGun();
    // Starts or stops firing and the flying animation.
    void setActive(bool active);
    // Any hit kills; the damage is only passed along.
    void updateHPWithAttack(float damage);
    void RIP();
    void flyAnimation();
    GameLayer* getGameLayer() const;
    // The narrow hit box used against enemy bullets.
    loom::Rect getBox() const;
    // The body box used against enemy ships.
    loom::Rect getBox2() const;

    bool getIsDead() const { return isDead; }

    static constexpr int kGunPointCount = 4;

protected:
    PlayerSprite() = default;

private:
    bool isDead = false;
};
