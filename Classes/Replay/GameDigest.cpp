/*
 * Folds the tick and the state of the running game scene into one 64-bit FNV-1a hash, value by
 * value in a fixed order, so changing that order or a value's type changes the hashes.
 */
#include "GameDigest.h"

#include <cstring>

#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "Utils/RandomHelper.h"
#include "core/controller.h"

namespace GameDigest {
namespace {

class Fnv1a {
public:
    template <typename T>
    void add(const T& value) {
        // Hashes the value as it lies in memory, so its width and byte order count, and a type
        // with padding would bring in bytes that mean nothing.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            hash_ ^= b;
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t ofRunningScene(uint32_t tick) {
    Fnv1a h;
    h.add(tick);
    auto* scene = dynamic_cast<GameScene*>(loom::Controller::instance().getRunningScene());
    GameLayer* layer = scene ? scene->getGameLayer() : nullptr;
    // Without a game layer the digest covers the tick alone.
    if (!layer) return h.value();

    if (PlayerSprite* player = layer->getPlayer()) {
        h.add(player->getPositionX());
        h.add(player->getPositionY());
    }
    uint32_t liveEnemies = 0;
    for (EnemySprite* enemy : layer->getEnemies()) liveEnemies += enemy->getIsAlive() ? 1u : 0u;
    h.add(liveEnemies);
    uint32_t bullets = 0;
    for (loom::Node* child : layer->getChildren())
        bullets += child->getTag() == GameLayer::kTagBullet ? 1u : 0u;
    h.add(bullets);
    h.add(scene->getScore());
    h.add(RandomHelper::state());
    return h.value();
}

}  // namespace GameDigest
