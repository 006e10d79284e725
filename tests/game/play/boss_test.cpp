// The boss: its attack cycle, its death and the stage clear that follows.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/PlayControls.h"
#include "core/scene.h"
#include "play_test.h"

namespace {

// Drives a boss tick by tick, first outside any game layer to watch its gun, then in a full stage
// to time what follows its death. The first two tests place the boss, give it a gun and activate
// it, then read its bullets and its volley counter. ClearTest writes a stage holding a boss, lets
// the ship settle under invincibility and leaves it to each test to call destroyBoss(). Times
// after the death are counted in ticks, 60 to the second.
TEST_F(PlayTest, BossGunTypeACycleCounts) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    loom::Scene* root = runEmptyScene();
    // A plain node takes the bullets: without a game layer they neither hit nor retire.
    loom::Node* field = loom::Node::create();
    root->addChild(field);
    EnemySprite* boss = EnemySprite::createBoss(1, GunTypeBossA);
    ASSERT_NE(boss, nullptr);
    boss->setPosition(160, 450);
    field->addChild(boss);
    boss->addGun();
    boss->setActive(true);

    enum Phase { Sun, Circle, Lines };
    // Counts 0 to 4 are the 5 sun bursts, 5 to 19 the 15 circles, and the rest the lines; the
    // expected totals below rest on this split.
    auto phaseOf = [](int c) { return c <= 4 ? Sun : (c <= 19 ? Circle : Lines); };
    std::set<loom::Node*> seen;
    std::vector<loom::RefPtr<loom::Node>> keep;  // no address is reused while counting
    std::map<std::pair<int, int>, int> shots;    // (phase, bullet type) → count
    int wraps = 0;
    int last = 0;
    // Two minutes of ticks is the upper limit, so a cycle that never comes round ends in a failed
    // check instead of an endless loop.
    for (int t = 0; t < 60 * 120 && wraps == 0; ++t) {
        // Read before the tick, because the tick that fires a volley may also move the counter
        // into the next phase.
        Phase phase = phaseOf(boss->getVolleyCount());
        tick();
        for (loom::Node* child : field->getChildren()) {
            auto* bullet = dynamic_cast<EnemyBullet*>(child);
            // A bullet stays a child for many ticks; insert() reports it as new only once, so it
            // is counted once.
            if (!bullet || !seen.insert(bullet).second) continue;
            keep.emplace_back(bullet);
            ++shots[{phase, bullet->getBulletType()}];
        }
        // The counter rises within a cycle, so a drop means that the next cycle has begun.
        if (boss->getVolleyCount() < last) ++wraps;
        last = boss->getVolleyCount();
    }
    ASSERT_EQ(wraps, 1) << "the cycle did not come round";
    EXPECT_EQ(shots[std::pair(Sun, BulletTypeBeam)], 480);  // 5 bursts × 6 rings × 16
    EXPECT_EQ(shots[std::pair(Circle, BulletTypeBeam)], 15 * 32);
    EXPECT_EQ(shots[std::pair(Lines, BulletTypeMissle)], 6 * 36);
    // The total equals the three counts above, so no bullet of another type or in another phase
    // went unnoticed.
    EXPECT_EQ(seen.size(), 480u + 480u + 216u);
}

TEST_F(PlayTest, ABossAtTheSideFiresNothing) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    loom::Scene* root = runEmptyScene();
    EnemySprite* boss = EnemySprite::createBoss(1, GunTypeDefault);
    boss->setPosition(8, 450);
    root->addChild(boss);
    boss->addGun();
    boss->setActive(true);
    tick(120);
    size_t bullets = 0;
    for (loom::Node* child : root->getChildren())
        bullets += dynamic_cast<EnemyBullet*>(child) != nullptr;
    EXPECT_EQ(bullets, 0u);
    // The counter stays at 0 as well, so a volley held back at the side is not counted as fired.
    EXPECT_EQ(boss->getVolleyCount(), 0);
}

// Gives each test a living boss and a settled ship. A skip in SetUp() also skips the test body, so
// boss is not used while it is still null.
class ClearTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
        StageFile file;
        file.groups[0].push_back(StageFile::ship(100, 5000, 5, "l"));
        // The boss right above the ship's column: its fly-off crosses the wreck.
        file.groups[0].push_back(StageFile::ship(110, 330, 101, "l").withGun(4));
        writeStage(1, file);
        ASSERT_NE(runStage(1), nullptr) << GameScene::lastError();
        PlayControls::setInvincible(true);  // through the settling under the boss's fire
        startAndSettle();
        boss = enemiesOfType(EnemySpriteTypeBoss).at(0);
    }
    void destroyBoss() {
        // Without this, the ship surviving the wreck would prove nothing, and the ramming test
        // could not kill it.
        PlayControls::setInvincible(false);
        // No tick runs during the attack loop, so this is the very tick in which the boss dies.
        killedAt = controller().getTickCount();
        while (boss->getIsAlive()) boss->updateHPWithAttack(1.8f);
    }
    EnemySprite* boss = nullptr;
    uint64_t killedAt = 0;
};

TEST_F(ClearTest, SoundAt175LogoAt4EndAt505AndTheWreckIsHarmless) {
    destroyBoss();
    EXPECT_EQ(layer()->getScore(), 100);
    EXPECT_EQ(scene()->getScore(), 100);
    EXPECT_TRUE(layer()->getIsStageCleared());

    // -1 stands for not seen yet, so each variable keeps the first tick at which its event shows.
    int logoAt = -1, endAt = -1;
    for (int t = 1; t <= 320; ++t) {
        tick();
        if (logoAt < 0 && layer()->getChildByTag(GameLayer::kTagClearLogo)) logoAt = t;
        if (endAt < 0 && scene()->getIsGameOver()) endAt = t;
        // Checked on every tick, because the ship crosses the wreck somewhere on its way up.
        ASSERT_FALSE(player()->getIsDead()) << "killed by the wreck at tick " << t;
    }
    auto clears = audio().effectTicks("SE_Clear.mp3");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0] - killedAt, 105u);     // 1.75 s
    EXPECT_EQ(logoAt, 240);                    // 4.0 s
    EXPECT_EQ(endAt, 303);                     // 5.05 s
    EXPECT_GT(player()->getPositionY(), 568);  // flown off the top
    tick(80);
    // 400 ticks after the death, the end of the run has been reported once and not repeated.
    ASSERT_EQ(runEnds.size(), 1u);
    EXPECT_EQ(runEnds[0], std::make_tuple(1, 100LL, true));
    EXPECT_EQ(reportedScores, (std::vector<std::pair<long long, int>>{{100, 1}}));
}

TEST_F(ClearTest, TouchesAfterTheClearNeitherSteerNorFire) {
    destroyBoss();
    // Shots fired while settling are already in the count, so only a change from here matters.
    size_t shots = audio().countEffect("SE_Shot.mp3");
    down(100, 100);
    move(30, 100);
    tick(30);
    EXPECT_EQ(audio().countEffect("SE_Shot.mp3"), shots);
    EXPECT_FLOAT_EQ(player()->getPositionX(), 160);
}

// The clear does not make the ship immune: only the wreck is harmless, and contact with a living
// enemy still kills.
TEST_F(ClearTest, ALiveShipTouchedAfterTheClearStillKills) {
    destroyBoss();
    EnemySprite* rammer = EnemySprite::create(1, EnemySpriteTypeMedium, GunTypeDefault);
    rammer->setPosition(player()->getPosition());
    layer()->addChild(rammer, GameLayer::kTagEnemy, GameLayer::kTagEnemy);
    // The enemy goes into the layer's list as well as the node tree, and it sits on the ship's own
    // position, so one tick is enough for the hit.
    layer()->getEnemies().push_back(rammer);
    tick();
    EXPECT_TRUE(player()->getIsDead());
}

}  // namespace
