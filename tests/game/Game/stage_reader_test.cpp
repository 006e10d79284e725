// A broken stage file stops the run before it starts, with one clear message.
#include <gtest/gtest.h>

#include "Actors/EnemySprite.h"
#include "Game/PlayControls.h"
#include "Game/StageReader.h"
#include "Utils/PrivateUserDefault.h"
#include "log_capture.h"
#include "play_test.h"

namespace {

// Gives two ships in groups[0], which the messages call Group1: object 1 follows path 1, and
// object 2 has "movepoint" 0, so it scrolls with the stage and follows no path. Each test calls
// this for a fresh copy and changes one thing in it.
StageFile validStage() {
    StageFile file;
    file.groups[0].push_back(StageFile::ship(100, 2000, 1, "s", 1));
    file.groups[0].push_back(StageFile::ship(100, 3000, 5, "l", 0));
    return file;
}

// One fault to put into an otherwise valid stage, with the full error text it must give. The text
// is compared for equality as well as searched for in the log, so a change of wording in the
// reader has to be made here too.
struct BrokenCase {
    const char* what;
    void (*breakIt)(StageFile&);
    const char* message;
};

// Groups and ships are indexed from 0 here but numbered from 1 in the messages: groups[0][1] is
// reported as object 2 of Group1, with its id "5" in quotes. Missing groups and paths are keyed by
// the number in the file, so paths[4] is points4.
const BrokenCase kBroken[] = {
    {"missing group", [](StageFile& f) { f.missingGroups.insert(3); },
     "stage_1.tmx: object group Group3 is missing"},
    {"missing movepoint", [](StageFile& f) { f.groups[0][0].movepoint.reset(); },
     "stage_1.tmx: object group Group1: object 1 (\"1\"): \"movepoint\" is missing"},
    {"missing path", [](StageFile& f) { f.missingPaths.insert(7); },
     "stage_1.tmx: object group points7 is missing"},
    {"path below 0", [](StageFile& f) { f.groups[0][1].movepoint = -1; },
     "stage_1.tmx: object group Group1: object 2 (\"5\"): \"movepoint\" is below 0"},
    {"path without points", [](StageFile& f) { f.paths[4] = {}; },
     "stage_1.tmx: object group points4 has no points"},
};

class BrokenStageTest : public PlayTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStageTest, GivesTheMessageAndStartsNothing) {
    StageFile file = validStage();
    GetParam().breakIt(file);
    writeStage(1, file);
    // A best score other than 0, so that the check at the end can tell a score left alone from one
    // that was reset.
    PrivateUserDefault::setNormalBestScore(1, 12);

    loom::test::LogCapture log;
    EXPECT_EQ(runStage(1), nullptr);
    // Counted right after runStage, before the calls below meet the same fault again; a message
    // logged twice on the way in would fail here.
    EXPECT_EQ(log.count(loom::LogLevel::Error, GetParam().message), 1u) << log.dump();
    auto built = GameScene::build(GameModeNormal);
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error(), GetParam().message);
    // Reading the file directly gives the same text, so the scene hands on the reader's error
    // unaltered. The 19 is the number of paths to read.
    EXPECT_EQ(StageReader::read("stage_1.tmx", 19).error(), GetParam().message);

    // The menus' way in leads back to the title instead.
    loom::Scene* fallback = GameScene::sceneWithGameModeOrTitle(GameModeNormal);
    ASSERT_NE(fallback, nullptr);
    // A failed cast is the wanted result: there is a scene to show, but it is not a game.
    EXPECT_EQ(loom::nodeCast<GameScene>(fallback), nullptr);

    EXPECT_EQ(PrivateUserDefault::getCurrentStage(), 1);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(1), 12);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenStageTest, ::testing::ValuesIn(kBroken),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "path below 0" becomes "path_below_0".
                             std::string name = param.param.what;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

TEST_F(PlayTest, CommittedBrokenFixturesNameTheirFault) {
    struct {
        const char* file;
        // The message begins with the path exactly as it was passed to read(), so only the part
        // after it is fixed.
        const char* tail;
    } cases[] = {
        {"missing_movepoint.tmx",
         ": object group Group1: object 1 (\"1\"): \"movepoint\" is missing"},
        {"missing_points7.tmx", ": object group points7 is missing"},
    };
    for (const auto& c : cases) {
        std::string path = std::string(PLAY_FIXTURES_DIR) + "/" + c.file;
        auto read = StageReader::read(path, 19);
        ASSERT_FALSE(read.ok()) << c.file;
        EXPECT_EQ(read.error(), path + c.tail);
    }
}

TEST_F(PlayTest, ReadsTheWholeFileUpFront) {
    StageFile file = validStage();
    // Path 2 of the file is element 1 of the vector that read() returns. The nullopt leaves the
    // delay out of the file.
    file.paths[2] = {{{10, 20}, {30, 40}}, 2.5f, std::nullopt};
    writeStage(1, file);
    auto read = StageReader::read("stage_1.tmx", 19);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.error().empty());
    ASSERT_EQ(read->groups[0].size(), 2u);
    EXPECT_EQ(read->groups[0][1].type, "l");
    EXPECT_EQ(read->groups[0][1].gunType, 1);  // absent: the default gun
    EXPECT_FLOAT_EQ(read->groups[0][1].y, 3000);
    // Only path 2 was given by hand, yet every path asked for must be there.
    ASSERT_EQ(read->paths.size(), 19u);
    EXPECT_EQ(read->paths[1].points, (std::vector<loom::Vec2>{{10, 20}, {30, 40}}));
    EXPECT_FLOAT_EQ(read->paths[1].duration, 2.5f);
    EXPECT_FLOAT_EQ(read->paths[1].delay, 0.0f);  // absent: 0
}

// A path that never starts (above the file's paths, or stage 2's path 23, which no group
// starts): the stage plays, and its ship neither follows a path nor scrolls.
TEST_F(PlayTest, AShipWhosePathNeverStartsKeepsItsPlace) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    PlayControls::setInvincible(true);  // the fly-in passes the parked ship
    struct Case {
        int stage;
        int pathCount;
        int movepoint;
        // The complete set of warnings expected. Path 20 is above 19 and gets one, while path 23
        // is within stage 2's 39 and gets none, although its ship stays put as well.
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {1,
         19,
         20,
         {"stage_1.tmx: object group Group1: object 3 (\"2\"): \"movepoint\" 20 is above the "
          "file's 19 paths: the ship never starts a path and stays where it is placed",
          "stage_1.tmx: object group Group2: object 1 (\"3\"): \"movepoint\" 45 is above the "
          "file's 19 paths: the ship never starts a path and stays where it is placed"}},
        {2,
         39,
         23,
         {"stage_2.tmx: object group Group2: object 1 (\"3\"): \"movepoint\" 45 is above the "
          "file's 39 paths: the ship never starts a path and stays where it is placed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageFile file = validStage();
        file.pathCount = c.pathCount;
        file.groups[0].push_back(StageFile::ship(100, 400, 2, "m", c.movepoint));
        // 45 is above both path counts, so each case has a warning from Group2, where the object
        // count starts again at 1.
        file.groups[1].push_back(StageFile::ship(200, 4000, 3, "m", 45));
        writeStage(c.stage, file);
        loom::test::LogCapture log;
        ASSERT_NE(runStage(c.stage), nullptr);
        // Comparing the total first catches an extra warning, such as one for path 23, which the
        // loop below would not notice.
        EXPECT_EQ(log.count(loom::LogLevel::Warn, "never starts a path"), c.warnings.size());
        for (const std::string& warning : c.warnings) {
            EXPECT_EQ(log.count(loom::LogLevel::Warn, warning), 1u) << log.dump();
        }
        // The lookups rely on Group1's ships being the enemies present, in file order: ids 1, 5
        // and 2. The id check below stops the test if the last one is not the parked ship.
        EnemySprite* parked = enemies().back();
        EnemySprite* scrolling = enemies()[1];  // "movepoint" 0
        ASSERT_EQ(parked->getEnemyId(), 2);
        const loom::Vec2 placed = parked->getPosition();
        const float scrollingY = scrolling->getPositionY();
        tick();
        tap(160, 100);  // the stage scrolls once the run starts
        tick(60);
        EXPECT_EQ(parked->getPosition(), placed);
        EXPECT_FALSE(parked->getIsMoving());
        // Shows that the stage really moved during the 60 ticks; without it, a stage that stood
        // still would also leave the parked ship in place.
        EXPECT_LT(scrolling->getPositionY(), scrollingY - 30);
    }
}

}  // namespace
