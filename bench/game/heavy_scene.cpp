/*
 * Builds repeatable play scenes on the shared controller for the benchmarks to time. A caller
 * first gets a running layer from startStage1, then loads it with either a boss and rockets or
 * synthetic bullets, and ticks the controller itself. The remaining functions only read state, so
 * the caller can check that the scene still holds what it meant to measure.
 */
#include "heavy_scene.h"

#include <cstdio>
#include <random>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "Game/PlayControls.h"
#include "Utils/PrivateUserDefault.h"
#include "actions/actions.h"
#include "core/controller.h"

namespace heavy_scene {
namespace {

constexpr loom::Vec2 kFinger{160, 100};  // design points: below the field of fire
constexpr int kSettleLimit = 600;        // ticks the ship may take to come under control
// The default cycle's double circle lasts while the volley count is at most this.
constexpr int kLastDoubleCircleVolley = 14;

loom::Controller& controller() {
    return loom::Controller::instance();
}

}  // namespace

// Each call replaces the running scene, so callers take the new layer and drop the one from an
// earlier call.
GameLayer* startStage1(bool withWaves) {
    PrivateUserDefault::setCurrentStage(1);
    auto built = GameScene::build(GameModeNormal);
    if (!built) {
        std::fprintf(stderr, "bench: stage 1 cannot start: %s\n", built.error().c_str());
        return nullptr;
    }
    GameScene* scene = built.value();
    controller().replaceScene(scene);
    if (!withWaves) {
        for (EnemySprite* ship : scene->getGameLayer()->getEnemies()) ship->setIsAlive(false);
    }
    controller().tick();
    controller().deliverTouch(loom::TouchPhase::Began, kFinger);
    controller().deliverTouch(loom::TouchPhase::Ended, kFinger);
    controller().tick();
    // No Ended follows this second touch, so the finger stays down and a caller can steer by
    // sending Moved.
    controller().deliverTouch(loom::TouchPhase::Began, kFinger);
    GameLayer* layer = scene->getGameLayer();
    for (int i = 0; i < kSettleLimit && !layer->getIsControlEnabled(); ++i) controller().tick();
    // Asked again because the loop also ends at its limit: control gained on the 600th tick still
    // counts as success.
    if (!layer->getIsControlEnabled()) {
        std::fprintf(stderr, "bench: the ship never came under control\n");
        return nullptr;
    }
    return layer;
}

EnemySprite* addBossAndRockets(GameLayer& layer) {
    // This setting is not tied to the layer and outlasts the call; bossScene switches it off after
    // its figures.
    PlayControls::setInvincible(true);
    loom::Size win = controller().getWinSize();
    EnemySprite* boss = EnemySprite::createBoss(1, GunTypeDefault);
    if (!boss) {
        std::fprintf(stderr, "bench: the boss cannot be built\n");
        return nullptr;
    }
    boss->setPosition(win.width / 2, 0.75f * win.height);
    boss->setMovePoint(-1);  // on no path: it holds its place
    layer.addEnemy(boss, GameLayer::kTagEnemy);
    boss->addGun();
    boss->setActive(true);
    layer.createRocket();
    layer.setActiveRocket(true);
    return boss;
}

// A living boss at volley 14 still counts, at 15 no longer.
bool inDoubleCircle(const EnemySprite& boss) {
    return boss.getIsAlive() && boss.getVolleyCount() <= kLastDoubleCircleVolley;
}

void addSyntheticBullets(GameLayer& layer, int count) {
    using namespace loom::act;
    // Seeded with the count, so every round of the same load gets the same layout.
    std::mt19937 random(static_cast<unsigned>(count));
    loom::Size win = controller().getWinSize();
    std::uniform_real_distribution<float> x(20, win.width - 20);
    std::uniform_real_distribution<float> y(0.5f * win.height, 0.95f * win.height);
    std::uniform_real_distribution<float> sway(-24, 24);
    for (int i = 0; i < count; ++i) {
        // Every fourth bullet is a missile: 1000 bullets make 250 missiles and 750 beams.
        bool beam = i % 4 != 0;
        EnemyBullet* bullet = EnemyBullet::create(beam ? BulletTypeBeam : BulletTypeMissle);
        if (!bullet) return;
        bullet->setPosition(x(random), y(random));
        loom::Vec2 d{sway(random), sway(random)};
        // One second out by d and one second back, so the bullet returns to its starting point
        // every two seconds and never drifts away.
        bullet->runAction(repeatForever(sequence({moveBy(1.0f, d), moveBy(1.0f, {-d.x, -d.y})})));
        if (beam) bullet->runAction(repeatForever(rotateBy(0.75f, 360)));
        layer.addChild(bullet, GameLayer::kTagBullet, GameLayer::kTagBullet);
    }
}

int liveEnemyBullets(GameLayer& layer) {
    int n = 0;
    for (loom::Node* child : layer.getChildren()) {
        auto* bullet = dynamic_cast<EnemyBullet*>(child);
        // The cast gives null for children of other classes, which then add 0.
        n += bullet && bullet->getIsAlive();
    }
    return n;
}

}  // namespace heavy_scene
