#pragma once

#include "base/geometry.h"
#include "render/sprite.h"

class GameLayer;

enum BulletType : int {
    BulletTypeBeam = 0,
    BulletTypeMissle = 1,
    BulletTypeLongBeam = 2,
    BulletTypeRocket = 3,
};

// Every enemy shot. Its motion is the gun's actions; each frame it retires off
// screen and tests itself against the ship. Rockets stay in the layer's rocket
// list, so their own step never removes them.
class EnemyBullet : public loom::Sprite {
public:
    static EnemyBullet* create(BulletType type);
    bool initWithType(BulletType type);

    virtual bool getIsAlive() const { return isAlive; }
    virtual void setIsAlive(bool alive) { isAlive = alive; }
    loom::Rect getBox() const;
    GameLayer* getGameLayer() const;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    BulletType getBulletType() const { return bulletType; }

protected:
    EnemyBullet() = default;

private:
    BulletType bulletType = BulletTypeBeam;
    float damage = 0.5f;
    loom::Size winSize;
    bool isAlive = true;
    // The parent as it was on entering the running scene, and it as a game layer (or null):
    // every bullet asks for its layer every frame, and a cast per bullet per frame adds up.
    loom::Node* enteredParent = nullptr;
    GameLayer* enteredLayer = nullptr;
};
