#pragma once

#include "Actors/EnemySprite.h"
#include "base/geometry.h"
#include "core/component.h"

namespace loom {
class Node;
}

class EnemyBullet;

// The gun on an enemy gun point ("enemy_guner"): the shot operations the ship
// calls. Each spawns bullets into the game layer and gives them their motion.
class EnemyGun : public loom::Component {
public:
    static constexpr const char* kName = "enemy_guner";

    static EnemyGun* create(EnemySpriteType ownerType);
    bool init(EnemySpriteType type);

    virtual loom::Node* getMainLayer() const { return mainLayer; }
    virtual void setMainLayer(loom::Node* layer) { mainLayer = layer; }

    // A missile moved by v over t + 4 s, turned to r degrees; sway 1 / 2 drifts left / right.
    void missle(float t, loom::Vec2 v, float r, int sway);
    // A beam moved by v over t + 4 s; it may grow to 3.0 and spin by `spin` per 0.75 s.
    void beam(float t, loom::Vec2 v, bool grow, float spin, int sway);
    // A beam aimed at the ship, flying on past it.
    void beamToPlayer();
    // A long beam moved by v over t + 4 s, turned to r degrees.
    void beamLong(float t, loom::Vec2 v, float r, int sway);
    // A rocket aimed at the ship; it flies on until it leaves the screen.
    void rocketToPlayer();

    // Clockwise rotation that points a downward-drawn rocket at `target` from `from`;
    // 0 for a target at (almost) the same place.
    static float rocketRotation(loom::Vec2 from, loom::Vec2 target);

protected:
    EnemyGun() = default;

private:
    EnemyBullet* spawn(int bulletType);
    void addSway(EnemyBullet* bullet, int sway, bool turns);

    loom::Node* mainLayer = nullptr;  // the game layer, not owned
    loom::Size winSize;
    EnemySpriteType ownerType = EnemySpriteTypeSmall;
};
