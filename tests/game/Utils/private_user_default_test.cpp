// Saved data: key names, defaults and the 32-bit stored format, read back from disk.
#include <gtest/gtest.h>

#include <string>

#include "Game/GameScene.h"
#include "Utils/PrivateUserDefault.h"
#include "data/store.h"
#include "engine_test.h"
#include "temp_folder.h"

namespace {

// Checks the key names, defaults and stored width of the game's saved values against a real store
// file in a temporary folder. The fixture opens that file before each test, and reopen() puts a
// fresh Store on the same path, so a value read afterwards has to come from disk. Reads go both
// through PrivateUserDefault and straight to the store by literal key, which pins the key text as
// well as the value. The last test uses no fixture and runs with no store set on the controller.
class PrivateUserDefaultTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        path_ = folder_.file("saved.sqlite");
        reopen();
    }
    // A fresh Store on the same file, as after a restart.
    void reopen() {
        // Detached first, so the controller no longer holds the old store when the file is opened
        // again.
        controller().setStore(nullptr);
        auto store = loom::Store::open(path_);
        ASSERT_TRUE(store.ok()) << store.error();
        controller().setStore(std::move(store.value()));
    }
    loom::Store& store() { return *controller().getStore(); }

    loom::test::TempFolder folder_;
    std::string path_;
};

TEST_F(PrivateUserDefaultTest, KeysArePrefixedAndExpanded) {
    EXPECT_EQ(PrivateUserDefault::getKeyName("playCount"), "Brevlin_playCount");
    EXPECT_EQ(PrivateUserDefault::getKeyName("BestScore_Point_%d", 2), "Brevlin_BestScore_Point_2");
    EXPECT_EQ(PrivateUserDefault::getKeyName("BestScore_Point_%d", 10),
              "Brevlin_BestScore_Point_10");
    EXPECT_EQ(PrivateUserDefault::getKeyName("BestScore_Point_%d", -1),
              "Brevlin_BestScore_Point_-1");
}

TEST_F(PrivateUserDefaultTest, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 0);
    EXPECT_EQ(PrivateUserDefault::getCurrentStage(), 0);
    // A negative and a two-digit stage are asked too: a key that was never written reads as 0
    // whatever number it carries.
    for (int stage : {-1, 0, 1, 2, 3, 10}) {
        EXPECT_EQ(PrivateUserDefault::getNormalBestScore(stage), 0) << stage;
        EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(stage), 0) << stage;
    }
}

TEST_F(PrivateUserDefaultTest, EveryValueSurvivesARestartUnderItsKey) {
    PrivateUserDefault::setPlayCount(12);
    PrivateUserDefault::setCurrentStage(3);
    // Normal and premium get different scores for the same stage. If they shared a key, the 41
    // written next would replace this 87.
    PrivateUserDefault::setNormalBestScore(2, 87);
    PrivateUserDefault::setPremiumBestScore(2, 41);
    PrivateUserDefault::setNormalBestScore(10, 100);
    reopen();
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 12);
    EXPECT_EQ(PrivateUserDefault::getCurrentStage(), 3);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(2), 87);
    EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(2), 41) << "normal and premium share a key";
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(3), 0);
    // The default -7 is a value no setter wrote, so a missing or differently spelled key shows up
    // as -7 instead of passing by chance.
    EXPECT_EQ(store().getInt("Brevlin_playCount", -7), 12);
    EXPECT_EQ(store().getInt("Brevlin_CurrentStageNumber", -7), 3);
    EXPECT_EQ(store().getInt("Brevlin_BestScore_Point_2", -7), 87);
    EXPECT_EQ(store().getInt("Brevlin_BestScore_Premium_Point_2", -7), 41);
    EXPECT_EQ(store().getInt("Brevlin_BestScore_Point_10", -7), 100);
}

struct WideCase {
    long long written;
    long long readBack;
};

// A score is cut to its low 32 bits and read as signed: 2147483648 is 0x80000000, whose top bit
// makes it -2147483648, while 2147483647 has that bit clear and comes back unchanged.
TEST_F(PrivateUserDefaultTest, ScoresKeepTheirLow32BitsSignExtended) {
    const WideCase cases[] = {
        {4294967301LL, 5},              // 2^32 + 5
        {2147483648LL, -2147483648LL},  // 2^31
        {2147483647LL, 2147483647LL},   // largest that fits
        {-1, -1},
        {100, 100},
    };
    for (const WideCase& c : cases) {
        // Every case overwrites the same key, so the file is reopened between this write and the
        // read that checks it.
        PrivateUserDefault::setNormalBestScore(1, c.written);
        reopen();
        EXPECT_EQ(PrivateUserDefault::getNormalBestScore(1), c.readBack) << c.written;
    }
    // The default goes to the store as its low 32 bits too.
    EXPECT_EQ(PrivateUserDefault::getValue("Brevlin_absent", 4294967301LL), 5);
}

TEST_F(PrivateUserDefaultTest, EachModeKeepsItsOwnBestAndOtherModesKeepNone) {
    GameScene::setBestPoint(GameModeNormal, 2, 40);
    GameScene::setBestPoint(GameModePremium, 2, 60);
    const auto unknown = static_cast<GameMode>(2);
    // The 99 must land under neither key: stage 2 still reads 40 and 60 below, and this mode
    // itself reads 0.
    GameScene::setBestPoint(unknown, 2, 99);
    reopen();
    EXPECT_EQ(GameScene::getBestPoint(GameModeNormal, 2), 40);
    EXPECT_EQ(GameScene::getBestPoint(GameModePremium, 2), 60);
    EXPECT_EQ(GameScene::getBestPoint(unknown, 2), 0);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(2), 40);
    EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(2), 60);
}

TEST(PrivateUserDefaultWithoutStore, ReadsDefaultsAndWritesNothing) {
    // The controller is shared by the whole process, so a store left by an earlier test is removed
    // explicitly.
    loom::Controller::instance().setStore(nullptr);
    PrivateUserDefault::setPlayCount(5);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 0);
    EXPECT_EQ(PrivateUserDefault::getValue("Brevlin_x", 77LL), 77);
}

}  // namespace
