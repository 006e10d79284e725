// The boss: its attack cycle, its death and the stage clear that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/PlayControls.h"
#include "core/scene.h"
#include "play_test.h"

namespace {

// A boss alone in a plain field (its shots neither hit nor retire) runs one whole
// cycle; its shots are counted by the column of the cycle they came in.
class BossCycleTest : public PlayTest {
protected:
    enum Column { Opening, Early, Late, Closing };     // count ≤ 4, 5–14, 15–19, ≥ 20
    using Shots = std::map<std::pair<int, int>, int>;  // (column, bullet type) → count

    static Column columnOf(int count) {
        return count <= 4 ? Opening : (count <= 14 ? Early : (count <= 19 ? Late : Closing));
    }
    int count(Column column, BulletType type) const {
        return shots.count({column, type}) ? shots.at({column, type}) : 0;
    }

    void runCycle(GunType gun) {
        if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
        loom::Scene* root = runEmptyScene();
        loom::Node* field = loom::Node::create();
        root->addChild(field);
        boss = EnemySprite::createBoss(1, gun);
        ASSERT_NE(boss, nullptr);
        boss->setPosition(160, 450);
        field->addChild(boss);
        boss->addGun();
        boss->setActive(true);
        std::set<loom::Node*> seen;
        // Kept, so no address is reused while counting, with the column they came in.
        std::vector<std::pair<Column, loom::RefPtr<EnemyBullet>>> kept;
        int wraps = 0;
        int last = 0;
        for (int t = 0; t < 60 * 120 && wraps == 0; ++t) {
            Column column = columnOf(boss->getVolleyCount());
            tick();
            for (loom::Node* child : field->getChildren()) {
                auto* bullet = dynamic_cast<EnemyBullet*>(child);
                if (!bullet || !seen.insert(bullet).second) continue;
                kept.emplace_back(column, bullet);
                ++shots[{column, bullet->getBulletType()}];
            }
            if (column == Closing && boss->getNumberOfRunningActions() > 0) shookInClosing = true;
            if (boss->getVolleyCount() < last) ++wraps;
            last = boss->getVolleyCount();
        }
        ASSERT_EQ(wraps, 1) << "the cycle did not come round";
        total = seen.size();
        tick(30);  // the last shots take their first steps (newer ones are not counted)
        for (const auto& [column, bullet] : kept) {
            grown[column] += bullet->getScale() > 1.0f;
            turned[column] +=
                bullet->getRotation() != 0.0f && bullet->getBulletType() == BulletTypeMissle;
        }
    }

    EnemySprite* boss = nullptr;
    Shots shots;
    size_t total = 0;
    std::map<Column, int> grown;   // shots that swelled, by column
    std::map<Column, int> turned;  // missiles that turned, by column
    bool shookInClosing = false;
};

TEST_F(BossCycleTest, GunTypeACycleCounts) {
    runCycle(GunTypeBossA);
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_EQ(count(Opening, BulletTypeBeam), 480);  // 5 bursts × 6 rings × 16
    EXPECT_EQ(count(Early, BulletTypeBeam) + count(Late, BulletTypeBeam), 15 * 32);
    EXPECT_EQ(count(Closing, BulletTypeMissle), 6 * 36);
    EXPECT_EQ(total, 480u + 480u + 216u);
    EXPECT_EQ(grown[Opening] + grown[Early] + grown[Late] + grown[Closing], 0);
    EXPECT_EQ(turned[Closing], 0);  // straight lines
}

TEST_F(BossCycleTest, GunTypeBCycleCounts) {
    runCycle(GunTypeBossB);
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_EQ(count(Opening, BulletTypeBeam) + count(Early, BulletTypeBeam), 15 * 32);
    EXPECT_EQ(count(Late, BulletTypeBeam), 480);  // growing sun: 5 × 6 × 16
    EXPECT_EQ(grown[Late], 480);
    EXPECT_EQ(count(Closing, BulletTypeMissle), 6 * 36);  // drifting lines
    EXPECT_EQ(turned[Closing], 6 * 36);
    EXPECT_EQ(total, 480u + 480u + 216u);
    EXPECT_FALSE(shookInClosing);
}

TEST_F(BossCycleTest, DefaultCycleCounts) {
    runCycle(GunTypeDefault);
    if (HasFatalFailure() || IsSkipped()) return;
    // 15 double sweeps of 32; missiles join on some sweeps (never the first), 17 a sweep.
    EXPECT_EQ(count(Opening, BulletTypeBeam) + count(Early, BulletTypeBeam), 15 * 64);
    int missiles = count(Opening, BulletTypeMissle) + count(Early, BulletTypeMissle);
    EXPECT_EQ(missiles % 17, 0);
    EXPECT_LE(missiles, 14 * 17);
    EXPECT_EQ(count(Late, BulletTypeBeam), 480);
    EXPECT_EQ(grown[Late], 480);
    // Six grid phases: 11 volleys of 8 beams, or 6 of 8 missiles; the first is beams.
    int gridBeams = count(Closing, BulletTypeBeam);
    int gridMissiles = count(Closing, BulletTypeMissle);
    EXPECT_EQ(gridBeams % 88, 0);
    EXPECT_EQ(gridMissiles % 48, 0);
    EXPECT_EQ(gridBeams / 88 + gridMissiles / 48, 6);
    EXPECT_GE(gridBeams, 88);
    EXPECT_TRUE(shookInClosing);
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
    EXPECT_EQ(boss->getVolleyCount(), 0);
}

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
        ASSERT_NE(runStage(1), nullptr);
        PlayControls::setInvincible(true);  // through the settling under the boss's fire
        startAndSettle();
        boss = enemiesOfType(EnemySpriteTypeBoss).at(0);
    }
    // The last hit comes from the ship's own beam, inside a tick, as in play.
    void destroyBoss() {
        while (boss->getHp() > 0) boss->updateHPWithAttack(1.8f);
        loom::Vec2 ship = player()->getPosition();
        down(ship.x, ship.y);
        ASSERT_GT(tickUntil([&] { return !boss->getIsAlive(); }, 120), 0);
        killedAt = controller().getTickCount();
        up(ship.x, ship.y);
        PlayControls::setInvincible(false);
    }
    EnemySprite* boss = nullptr;
    uint64_t killedAt = 0;
};

TEST_F(ClearTest, SoundAt175LogoAt4EndAt505AndTheWreckIsHarmless) {
    destroyBoss();
    EXPECT_EQ(layer()->getScore(), 100);
    EXPECT_EQ(scene()->getScore(), 100);
    EXPECT_TRUE(layer()->getIsStageCleared());

    int logoAt = -1, endAt = -1;
    for (int t = 1; t <= 320; ++t) {
        tick();
        if (logoAt < 0 && layer()->getChildByTag(GameLayer::kTagClearLogo)) logoAt = t;
        if (endAt < 0 && scene()->getIsGameOver()) endAt = t;
        ASSERT_FALSE(player()->getIsDead()) << "killed by the wreck at tick " << t;
    }
    auto clears = audio().effectTicks("SE_Clear.mp3");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0] - killedAt, 105u);     // 1.75 s
    EXPECT_EQ(logoAt, 240);                    // 4.0 s
    EXPECT_EQ(endAt, 303);                     // 5.05 s
    EXPECT_GT(player()->getPositionY(), 568);  // flown off the top
    tick(80);
    ASSERT_EQ(runEnds.size(), 1u);
    EXPECT_EQ(runEnds[0], std::make_tuple(1, 100LL, true));
    EXPECT_EQ(reportedScores, (std::vector<std::pair<long long, int>>{{100, 1}}));
}

// The flash is two ground pieces fading in together over the ground: they cover the window
// and meet edge to edge, as an overlap would be drawn twice and show as a light line.
TEST_F(ClearTest, TheFlashCoversTheWindowWithoutAnOverlap) {
    destroyBoss();
    std::vector<loom::Rect> pieces;
    for (loom::Node* child : layer()->getChildren())
        if (child->getTag() == GameLayer::kTagClearFlash) pieces.push_back(child->getBoundingBox());
    ASSERT_EQ(pieces.size(), 2u);
    std::sort(pieces.begin(), pieces.end(),
              [](const loom::Rect& a, const loom::Rect& b) { return a.minY() < b.minY(); });
    const loom::Size win = controller().getWinSize();
    EXPECT_LE(pieces[0].minY(), 0.0f);
    EXPECT_GE(pieces[1].maxY(), win.height);
    EXPECT_NEAR(pieces[0].maxY(), pieces[1].minY(), 1e-3f);
    for (const loom::Rect& piece : pieces) {
        EXPECT_LE(piece.minX(), 0.0f);
        EXPECT_GE(piece.maxX(), win.width);
    }
}

TEST_F(ClearTest, TouchesAfterTheClearNeitherSteerNorFire) {
    destroyBoss();
    size_t shots = audio().countEffect("SE_Shot.mp3");
    down(100, 100);
    move(30, 100);
    tick(30);
    EXPECT_EQ(audio().countEffect("SE_Shot.mp3"), shots);
    EXPECT_FLOAT_EQ(player()->getPositionX(), 160);
}

TEST_F(ClearTest, ALiveShipTouchedAfterTheClearStillKills) {
    destroyBoss();
    EnemySprite* rammer = EnemySprite::create(1, EnemySpriteTypeMedium, GunTypeDefault);
    rammer->setPosition(player()->getPosition());
    layer()->addEnemy(rammer, GameLayer::kTagEnemy);
    tick();
    EXPECT_TRUE(player()->getIsDead());
}

}  // namespace
