#pragma once

#include "base/geometry.h"
#include "core/component.h"

namespace loom {
class Node;
}

// The gun on one of the ship's gun points: a bullet straight up whenever more than
// the shot interval has passed while the gun point is scheduled.
class PlayerGun : public loom::Component {
public:
    static PlayerGun* create(bool playsShotSound);
    bool init(bool withShotSound);

    virtual loom::Node* getMainLayer() const { return mainLayer; }
    virtual void setMainLayer(loom::Node* layer) { mainLayer = layer; }
    void update(float dt) override;
    // Fires one bullet that rises one window height in `flightTime` seconds.
    void gun(float flightTime);

    float getElapsed() const { return elapsed; }

protected:
    PlayerGun() = default;

private:
    loom::Node* mainLayer = nullptr;  // the game layer, not owned
    loom::Size winSize;
    float elapsed = 0;
    float fireInterval = 0.1f;
    float bulletFlightTime = 0.75f;
    bool playsShotSound = false;
};
