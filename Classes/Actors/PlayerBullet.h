#pragma once

#include "base/geometry.h"
#include "render/sprite.h"

class GameLayer;

// One shot of the player's beam: each frame it looks for one enemy ship, then one
// rocket, to hit. Its flight is the gun's action.
class PlayerBullet : public loom::Sprite {
public:
    static PlayerBullet* create();
    bool init() override;

    // The hit effect on a ship; marks the bullet hit and removes it.
    void goodJob();
    GameLayer* getGameLayer() const;
    void update(float dt) override;

    static constexpr float kDamage = 1.8f;

protected:
    PlayerBullet() = default;

private:
    loom::Size winSize;
    float damage = kDamage;
    bool isHit = false;
};
