// Enemy ships and their guns: hit points, the firing column, aimed rockets.
#include <gtest/gtest.h>

#include <cmath>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemyGun.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/PlayControls.h"
#include "core/scene.h"
#include "play_test.h"

namespace {

struct HitCase {
    const char* name;
    EnemySpriteType type;
    int hitsToDie;
};

class HitTest : public PlayTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, DiesOnTheHitThatFindsHpSpent) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    runEmptyScene();
    EnemySprite* ship = GetParam().type == EnemySpriteTypeBoss
                            ? EnemySprite::createBoss(1, GunTypeBossA)
                            : EnemySprite::create(1, GetParam().type, GunTypeDefault);
    ASSERT_NE(ship, nullptr);
    controller().getRunningScene()->addChild(ship);
    int hits = 0;
    while (ship->getIsAlive() && hits < 2000) {
        ship->updateHPWithAttack(1.8f);
        ++hits;
    }
    EXPECT_EQ(hits, GetParam().hitsToDie);
    ship->updateHPWithAttack(1.8f);  // a dead ship ignores hits
    EXPECT_FALSE(ship->getIsAlive());
}

INSTANTIATE_TEST_SUITE_P(Types, HitTest,
                         ::testing::Values(HitCase{"Small", EnemySpriteTypeSmall, 10},
                                           HitCase{"Medium", EnemySpriteTypeMedium, 113},
                                           HitCase{"Large", EnemySpriteTypeLarge, 168},
                                           HitCase{"Boss", EnemySpriteTypeBoss, 890}),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct ColumnCase {
    float x;
    bool fires;
};

class FiringColumnTest : public PlayTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(FiringColumnTest, SmallShipsFireOnlyAwayFromTheSides) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    PlayControls::setInvincible(true);
    EnemySprite* probe = EnemySprite::create(1, EnemySpriteTypeSmall, GunTypeDefault);
    float halfWidth = 0.35f * probe->getContentSize().width;  // drawn at 0.7
    StageFile file;
    file.groups[0].push_back(StageFile::ship(100, 5000, 5, "l"));
    file.groups[0].push_back(StageFile::ship(GetParam().x - halfWidth, 400, 1));
    writeStage(1, file);
    ASSERT_NE(runStage(1), nullptr);
    EnemySprite* ship = enemies().back();
    ASSERT_NEAR(ship->getPositionX(), GetParam().x, 1e-3f);
    tick();
    tap(160, 100);
    tick(3);
    EXPECT_EQ(enemyBulletCount() > 0, GetParam().fires);
    if (GetParam().fires) {
        EXPECT_GE(ship->getFireDelay(), 1.5f);  // the next volley 1.5 to 3 s later
    } else {
        EXPECT_EQ(ship->getFireDelay(), 0.0f);  // kept
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, FiringColumnTest,
                         ::testing::Values(ColumnCase{5, false}, ColumnCase{10, true},
                                           ColumnCase{310, true}, ColumnCase{315, false}),
                         [](const auto& instance) {
                             return "X" + std::to_string(static_cast<int>(instance.param.x));
                         });

TEST(RocketRotation, PointsTheRocketAlongItsFlight) {
    struct {
        loom::Vec2 target;
        float rotation;
    } cases[] = {
        {{100, 0}, 0},       // straight below
        {{0, 100}, 90},      // level, to the left
        {{200, 100}, -90},   // level, to the right
        {{100, 200}, -180},  // straight above
        {{0, 0}, 45},        // down-left
        {{100, 100}, 0},     // its own position: no direction
        {{100.0001f, 100.0003f}, 0},
    };
    for (const auto& c : cases) {
        float r = EnemyGun::rocketRotation({100, 100}, c.target);
        EXPECT_NEAR(r, c.rotation, 1e-3f) << c.target.x << "," << c.target.y;
    }
    // Rounding can push the ratio past 1; the angle stays a number.
    EXPECT_FALSE(std::isnan(EnemyGun::rocketRotation({0, 0}, {1e-3f, 3e7f})));
}

// Stage 2 under control with nothing near; rockets fly through the ship.
class AimedRocketTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
        PlayControls::setInvincible(true);
        StageFile file;
        file.pathCount = 39;
        file.groups[0].push_back(StageFile::ship(100, 5000, 5, "l"));
        writeStage(2, file);
        ASSERT_NE(runStage(2), nullptr);
        startAndSettle();
    }
    // A rocket launcher at `at` fires once at the ship; its rocket.
    EnemyBullet* fireFrom(loom::Vec2 at) {
        EnemySprite* launcher = EnemySprite::create(1, EnemySpriteTypeSmall, GunTypeRocket);
        launcher->setPosition(at);
        layer()->addChild(launcher, GameLayer::kTagEnemy, GameLayer::kTagEnemy);
        launcher->addGun();
        static_cast<EnemyGun*>(launcher->getChildByTag(1)->getComponent(EnemyGun::kName))
            ->rocketToPlayer();
        return layer()->getRockets().size() == 1 ? *layer()->getRockets().begin() : nullptr;
    }
};

TEST_F(AimedRocketTest, FliesOnPastItsTargetUntilItLeavesTheScreen) {
    down(100, 100);
    move(100, 600);  // the ship to the top of its range: the target is on screen
    tick();
    up(100, 600);
    ASSERT_NEAR(player()->getPositionY(), 478, 1e-3f);

    EnemyBullet* rocket = fireFrom({player()->getPositionX() + 60, 560});
    ASSERT_NE(rocket, nullptr);
    loom::Vec2 start = rocket->getPosition();
    tick();
    loom::Vec2 step = rocket->getPosition() - start;
    ASSERT_LT(step.y, 0);
    // Twice the distance to the target is reached within the frames below; it goes on.
    float toTwice = 2 * (start.y - player()->getPositionY()) / -step.y;
    tick(static_cast<int>(toTwice) + 10);
    loom::Vec2 before = rocket->getPosition();
    tick();
    EXPECT_NEAR((rocket->getPosition() - before).y, step.y, 1e-2f);
    EXPECT_TRUE(rocket->getIsAlive());
    ASSERT_GT(tickUntil([&] { return !rocket->getIsAlive(); }, 600), 0);
    loom::Vec2 at = rocket->getPosition();
    EXPECT_TRUE(at.x < -10 || at.x > 330 || at.y < -10 || at.y > 1.125f * 568)
        << at.x << "," << at.y;
    // Retired by the off-screen rule: not alive, still listed and still shown.
    EXPECT_EQ(layer()->getRockets().size(), 1u);
    EXPECT_TRUE(rocket->isVisible());
}

TEST_F(AimedRocketTest, FiredAtItsOwnPositionItStaysPutPointingDown) {
    // The launcher's gun point hangs three quarters of its height below its centre.
    float h = EnemySprite::create(1, EnemySpriteTypeSmall, GunTypeRocket)->getContentSize().height;
    EnemyBullet* rocket = fireFrom(player()->getPosition() + loom::Vec2(0, 0.75f * h));
    ASSERT_NE(rocket, nullptr);
    EXPECT_NEAR(rocket->getPosition().distance(player()->getPosition()), 0, 1e-3f);
    EXPECT_EQ(rocket->getRotation(), 0.0f);
    EXPECT_EQ(rocket->getNumberOfRunningActions(), 0u);
    loom::Vec2 at = rocket->getPosition();
    tick(10);
    EXPECT_EQ(rocket->getPosition(), at);
    EXPECT_TRUE(rocket->getIsAlive());
}

}  // namespace
