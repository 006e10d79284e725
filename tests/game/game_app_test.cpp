// Start-up (display, search folders, preloads, the host's window size, the title)
// and what going to the background and back does on each kind of screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Bridge/HostMethods.h"
#include "Game/GameScene.h"
#include "GameApp.h"
#include "GameProcess.h"
#include "Screens/TitleLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/SoundManager.h"
#include "data/search_paths.h"
#include "engine_test.h"
#include "host_registry.h"
#include "log_capture.h"
#include "loom.h"
#include "temp_folder.h"

namespace {

// Runs GameApp's start-up and its background and foreground handling on the test engine, then
// checks window size, preloads, cached sheets and pause state. SetUp registers a host method that
// records each window size the game reports, and launch() sets the frame size before starting the
// app, because the window is worked out from it. A derived fixture goes on from launch() to a
// stage scene in a chosen phase. Results are read from the recorded audio calls, the captured log
// and the controller.
class GameAppTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sound switches live in a singleton, so a test that muted something would otherwise
        // affect the preloads and music seen here.
        SoundManager::getInstance()->loadState();
        HostRegistry::install().registerMethod(
            kHostClass, HostMethods::setWindowSize.name, HostMethods::setWindowSize.signature,
            [this](const std::vector<loom::HostArg>& args) {
                // Width comes first and height second, the same order as the window sizes in the
                // cases below.
                windowSizes_.push_back({args[0].asFloat(), args[1].asFloat()});
            });
    }
    void TearDown() override {
        // The game's own state is reset while the engine is still set up, before the base fixture
        // takes it down.
        resetGameProcessState();
        EngineTest::TearDown();
    }

    // Starts the game on a frame of the given pixel size.
    void launch(loom::Size frame) {
        controller().setFrameSize(frame);
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
    }

    // Collects the file names for one kind of engine call, in call order. The order between
    // different kinds is lost here.
    std::vector<std::string> files(const std::string& call) {
        std::vector<std::string> out;
        for (const auto& c : audio().callsOf(call)) out.push_back(c.file);
        return out;
    }

    GameApp app_;
    std::vector<loom::Size> windowSizes_;
};

struct FrameCase {
    loom::Size frame;
    loom::Size window;
    const char* logLine;
};

// A portrait frame is fitted to a width of 320 and any other to a width of 480. For 1080 x 1920
// the scale is 1080 / 320 = 3.375, and 1920 / 3.375 = 568.89 is rounded up to 569. For 1920 x 1080
// the scale is 4, which gives a height of 270.
TEST_F(GameAppTest, StartUpFixesTheDesignSizeAndTellsTheHost) {
    const FrameCase cases[] = {
        {{1080, 1920}, {320, 569}, "windowSize 320.000000 x 569.000000"},  // ceil(568.89)
        {{640, 960}, {320, 480}, "windowSize 320.000000 x 480.000000"},
        {{1920, 1080}, {480, 270}, "windowSize 480.000000 x 270.000000"},  // landscape
        {{1000, 1000}, {480, 480}, "windowSize 480.000000 x 480.000000"},  // square: landscape
    };
    for (const FrameCase& c : cases) {
        // The same app object is launched once per case, so the controller and the recorded sizes
        // start afresh each time.
        controller().reset();
        windowSizes_.clear();
        loom::test::LogCapture log;
        launch(c.frame);
        EXPECT_EQ(controller().getWinSize(), c.window) << c.logLine;
        // The content scale does not follow the frame; it is 2 for all four sizes.
        EXPECT_FLOAT_EQ(controller().getContentScaleFactor(), 2.0f) << c.logLine;
        EXPECT_EQ(log.count(loom::LogLevel::Debug, c.logLine), 1u) << log.dump();
        // Comparing the whole list also shows that the host was told exactly once per launch.
        EXPECT_EQ(windowSizes_, std::vector<loom::Size>{c.window});
        EXPECT_NE(controller().getRunningScene(), nullptr);
    }
    // Checked after four launches, so the exact list also shows that repeated start-ups leave no
    // folder in it twice.
    EXPECT_EQ(controller().getSearchPaths().getFolders(),
              (std::vector<std::string>{"particle", "images", "stages", "fonts", "sounds"}));
}

TEST_F(GameAppTest, PreloadsMusicThenEffectsThenTheSharedSheet) {
    launch({640, 1136});
    EXPECT_EQ(files("preloadMusic"),
              (std::vector<std::string>{"BGM_InGame.mp3", "BGM_Result.mp3", "BGM_Title.mp3"}));
    EXPECT_EQ(files("preloadEffect"),
              (std::vector<std::string>{"SE_Enter.mp3", "SE_Clear.mp3", "SE_ExploL.mp3",
                                        "SE_ExploM.mp3", "SE_ExploS.mp3", "SE_Shot.mp3",
                                        "SE_Warning.mp3", "SE_GameOver.mp3"}));
    const auto& preloads = audio().calls();
    ASSERT_FALSE(preloads.empty());
    // files() cannot show the order between music and effects, so the first recorded call is
    // checked separately.
    EXPECT_EQ(preloads.front().name, "preloadMusic");
    EXPECT_TRUE(controller().getFrameCache().hasSheet(kSharedSheet));
}

TEST_F(GameAppTest, MissingContentIsNamedAndStartUpGoesOn) {
    controller().getFrameCache().clear();  // sheets an earlier start-up left behind
    controller().getSearchPaths().setRoot(::testing::TempDir() + "no-such-resources");
    loom::test::LogCapture log;
    launch({640, 1136});
    // A track that cannot be found is not handed to the audio engine at all, so the list is empty
    // rather than full of names that failed.
    EXPECT_TRUE(files("preloadMusic").empty());
    for (const char* file :
         {"BGM_InGame.mp3", "SE_GameOver.mp3", "main_back_all.plist", "title_gameimage.plist"}) {
        // At least one warning is asked for, not exactly one, as the same name may turn up in
        // several messages.
        EXPECT_GE(log.count(loom::LogLevel::Warn, file), 1u) << file << "\n" << log.dump();
    }
    EXPECT_NE(dynamic_cast<TitleLayer*>(controller().getRunningScene()), nullptr);
}

// The shipped content with some files taken away: every other file is linked in.
class ContentWithout {
public:
    explicit ContentWithout(const std::vector<std::string>& missing) : root_(folder_.path()) {
        namespace fs = std::filesystem;
        // The iterator visits a directory before its contents, so the target folder already exists
        // when a file in it is linked.
        for (const auto& entry : fs::recursive_directory_iterator(BREVLIN_RESOURCES_DIR)) {
            const fs::path relative = fs::relative(entry.path(), BREVLIN_RESOURCES_DIR);
            if (entry.is_directory()) {
                fs::create_directories(root_ / relative);
            } else if (std::find(missing.begin(), missing.end(), relative.filename()) ==
                       missing.end()) {
                // Files are matched by bare name, without their folder, so a listed name is left
                // out wherever it lies in the tree. Linking avoids copying the content.
                fs::create_symlink(entry.path(), root_ / relative);
            }
        }
    }
    std::string root() const { return root_.string(); }

private:
    // Must stay declared before root_: members are initialised in declaration order, and root_
    // takes its path from this folder.
    loom::test::TempFolder folder_;
    std::filesystem::path root_;
};

TEST_F(GameAppTest, AMissingSheetOrSoundIsAWarningAndTheTitleStillComes) {
    controller().getFrameCache().clear();
    const ContentWithout content(
        {"SE_Shot.mp3", "BGM_Result.mp3", "main_gameimage_1.plist", "title_gameimage.plist"});
    controller().getSearchPaths().setRoot(content.root());
    loom::test::LogCapture log;
    launch({640, 1136});
    // main_gameimage_1.plist is missing too but is not expected here, because start-up does not
    // load the stage sheets.
    for (const char* file : {"SE_Shot.mp3", "BGM_Result.mp3", "title_gameimage.plist"}) {
        EXPECT_GE(log.count(loom::LogLevel::Warn, file), 1u) << file << "\n" << log.dump();
    }
    EXPECT_EQ(log.count(loom::LogLevel::Error), 0u) << log.dump();
    // Everything that is there is still loaded.
    EXPECT_EQ(files("preloadMusic"), (std::vector<std::string>{"BGM_InGame.mp3", "BGM_Title.mp3"}));
    // Eight effects are preloaded with full content; only SE_Shot.mp3 is gone, which leaves seven.
    EXPECT_EQ(files("preloadEffect").size(), 7u);
    EXPECT_TRUE(controller().getFrameCache().hasSheet(kSharedSheet));
    EXPECT_NE(dynamic_cast<TitleLayer*>(controller().getRunningScene()), nullptr);
    // A stage's sheet is missed when a stage is built, and the stage still comes.
    loom::RefPtr<GameScene> stage(GameScene::sceneWithGameMode(GameModeNormal));
    EXPECT_NE(stage.get(), nullptr);
    EXPECT_GE(log.count(loom::LogLevel::Warn, "main_gameimage_1.plist"), 1u) << log.dump();
    // The sheet after the missing one is still loaded, so a gap does not end the loading of the
    // rest.
    EXPECT_TRUE(controller().getFrameCache().hasSheet("main_gameimage_2.plist"));
}

TEST_F(GameAppTest, OutsidePlayTheGameResumesAtOnce) {
    launch({640, 1136});
    tick(3);
    // Drops the calls made by start-up and the title, so the list compared below holds only those
    // of leaving and coming back.
    audio().clear();
    app_.applicationDidEnterBackground();
    EXPECT_TRUE(controller().isPaused());
    EXPECT_FALSE(controller().isAnimationRunning());
    app_.applicationWillEnterForeground();
    EXPECT_FALSE(controller().isPaused());
    EXPECT_TRUE(controller().isAnimationRunning());
    std::vector<std::string> names;
    for (const auto& c : audio().calls()) names.push_back(c.name);
    // Music is paused before effects, and effects are resumed before music; the comparison fixes
    // this order and allows no further call.
    EXPECT_EQ(names, (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeAllEffects",
                                               "resumeMusic"}));
}

// A stage scene on screen, started or not, over or not.
class GameAppInStageTest : public GameAppTest {
protected:
    // Launches the game and brings a stage to one of three phases: waiting for the first tap
    // (false, false), in play (true, false) or ended (true, true). Returns null if the scene could
    // not be made, so callers check the result before using it.
    GameScene* enterStage(bool started, bool over) {
        launch({640, 1136});
        PrivateUserDefault::setCurrentStage(1);
        GameScene* scene = GameScene::sceneWithGameMode(GameModeNormal);
        if (!scene) return nullptr;
        controller().replaceScene(scene);
        tick(3);
        if (started) scene->gameStart();
        tick(3);
        if (over) scene->gameEnd(false);
        tick(1);
        // From here on the audio counts cover only what the test itself causes.
        audio().clear();
        return scene;
    }
};

// A sheet is in the cache while a screen on show draws from it, and not otherwise.
TEST_F(GameAppInStageTest, EachScreenHoldsTheSheetsItDrawsAndNoOther) {
    const std::vector<std::string> all = {kSharedSheet,
                                          "title_gameimage.plist",
                                          "main_gameimage_0.plist",
                                          "main_gameimage_1.plist",
                                          "main_gameimage_2.plist",
                                          "help_gameimage.plist",
                                          "loading/main_gameimage_loading.plist",
                                          "main_gameimage_select.plist",
                                          "ending_gameimage.plist"};
    // Names come out in the order of the list above, not in loading order, so every expected list
    // has to follow that order too.
    auto held = [&] {
        std::vector<std::string> names;
        for (const std::string& sheet : all)
            if (controller().getFrameCache().hasSheet(sheet)) names.push_back(sheet);
        return names;
    };
    launch({640, 1136});
    EXPECT_EQ(held(), (std::vector<std::string>{kSharedSheet, "title_gameimage.plist"}));
    // enterStage() launches the game again, so the first launch is cleared away before it.
    controller().reset();
    ASSERT_NE(enterStage(false, false), nullptr);
    GameScene* stage = dynamic_cast<GameScene*>(controller().getRunningScene());
    ASSERT_NE(stage, nullptr);
    const std::vector<std::string> inPlay = {kSharedSheet, "main_gameimage_0.plist",
                                             "main_gameimage_1.plist", "main_gameimage_2.plist",
                                             "loading/main_gameimage_loading.plist"};
    std::vector<std::string> onTheStartScreen = inPlay;
    // Index 4 puts the help sheet between main_gameimage_2.plist and the loading sheet, where the
    // full list has it.
    onTheStartScreen.insert(onTheStartScreen.begin() + 4, "help_gameimage.plist");
    EXPECT_EQ(held(), onTheStartScreen);
    // The start screen's help is shown once a run.
    stage->gameStart();
    // No tick comes between, so gameStart() itself has to let go of the help sheet.
    EXPECT_EQ(held(), inPlay);
    controller().replaceScene(TitleLayer::scene());
    tick(1);
    // The same pair as right after launch: the stage's sheets are gone, while the shared one stays
    // for the title.
    EXPECT_EQ(held(), (std::vector<std::string>{kSharedSheet, "title_gameimage.plist"}));
}

TEST_F(GameAppInStageTest, DuringPlayTheStageStaysPausedBehindTheOverlay) {
    GameScene* scene = enterStage(true, false);
    ASSERT_NE(scene, nullptr);
    // Needed for the music checks below, which would mean little if no track had been started.
    ASSERT_TRUE(audio().isMusicStarted());
    app_.applicationDidEnterBackground();
    app_.applicationWillEnterForeground();
    EXPECT_NE(scene->getChildByTag(GameScene::kTagPauseLayer), nullptr);
    EXPECT_TRUE(controller().isPaused());
    EXPECT_TRUE(controller().isAnimationRunning()) << "the overlay must be drawn and touchable";
    EXPECT_TRUE(audio().isMusicPaused());
    // Pausing is not enough to check: a resume followed by a second pause would look the same at
    // the end, so the calls are counted too.
    EXPECT_EQ(audio().countCalls("resumeMusic"), 0u);
    EXPECT_EQ(audio().countCalls("resumeAllEffects"), 0u);

    // Only the overlay's resume button brings play and music back.
    scene->restartTouched();
    // Play goes on within restartTouched() itself, with no tick needed in between.
    EXPECT_FALSE(controller().isPaused());
    EXPECT_FALSE(audio().isMusicPaused());
}

TEST_F(GameAppInStageTest, BeforeTheFirstTapOrAfterTheEndEverythingResumes) {
    for (bool over : {false, true}) {
        // Passing the same flag twice gives the two phases outside play: false is a stage not yet
        // started, true one that was started and has ended.
        GameScene* scene = enterStage(over, over);
        ASSERT_NE(scene, nullptr);
        app_.applicationDidEnterBackground();
        app_.applicationWillEnterForeground();
        EXPECT_EQ(scene->getChildByTag(GameScene::kTagPauseLayer), nullptr) << over;
        EXPECT_FALSE(controller().isPaused()) << over;
        EXPECT_EQ(audio().countCalls("resumeMusic"), 1u) << over;
        // Removes this stage before the next pass launches the game again.
        controller().reset();
    }
}

}  // namespace
