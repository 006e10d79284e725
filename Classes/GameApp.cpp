#include "GameApp.h"

#include <iterator>
#include <string>

#include "Bridge/HostBridge.h"
#include "Game/GameScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/SoundManager.h"
#include "core/scene.h"
#include "data/search_paths.h"
#include "media/audio.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {

constexpr const char* kTag = "GameApp";

constexpr loom::Size kDesignPortrait{320, 480};
constexpr loom::Size kDesignLandscape{480, 320};
// Artwork is authored at twice the point size: 960 px over the 480-point portrait height.
constexpr float kArtHeightPortrait = 960.0f;
constexpr float kArtHeightLandscape = 640.0f;

constexpr const char* kMusic[] = {"BGM_InGame.mp3", "BGM_Result.mp3", "BGM_Title.mp3"};
constexpr const char* kEffects[] = {"SE_Enter.mp3",   "SE_Clear.mp3",   "SE_ExploL.mp3",
                                    "SE_ExploM.mp3",  "SE_ExploS.mp3",  "SE_Shot.mp3",
                                    "SE_Warning.mp3", "SE_GameOver.mp3"};

// A missing sound costs only that sound; say which file so it can be put back.
bool soundExists(const std::string& file) {
    // Looks through the folders that launch has already given to the search paths, so it must not
    // be called before they are set.
    const loom::SearchPaths& paths = loom::Controller::instance().getSearchPaths();
    if (paths.exists(file)) return true;
    loom::logLine(loom::LogLevel::Warn, kTag, "%s: not found under %s; playing on without it",
                  file.c_str(), paths.getRoot().c_str());
    return false;
}

void preloadSounds() {
    loom::Audio& audio = loom::Controller::instance().getAudio();
    for (const char* file : kMusic) {
        if (soundExists(file)) audio.preloadMusic(file);
    }
    for (const char* file : kEffects) {
        if (soundExists(file)) audio.preloadEffect(file);
    }
}

// The running scene when it is a stage that has started and is not over yet.
GameScene* stageInPlay() {
    // The cast gives null both when no scene is running and when the running one is another kind,
    // such as the title screen. Whether play is paused is not asked, so a stage that is already
    // paused still counts.
    auto* scene = dynamic_cast<GameScene*>(loom::Controller::instance().getRunningScene());
    return scene && scene->getIsGameStart() && !scene->getIsGameOver() ? scene : nullptr;
}

}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    loom::markEngineThread();
    loom::Controller& controller = loom::Controller::instance();

    // A square frame counts as landscape.
    const loom::Size frame = controller.getFrameSize();
    const bool portrait = frame.width < frame.height;
    const loom::Size design = portrait ? kDesignPortrait : kDesignLandscape;
    controller.setDesignSizeFixedWidth(design);
    controller.setContentScaleFactor((portrait ? kArtHeightPortrait : kArtHeightLandscape) /
                                     design.height);

    controller.getSearchPaths().setFolders({std::begin(kSearchFolders), std::end(kSearchFolders)});

    const loom::Size win = controller.getWinSize();
    loom::logLine(loom::LogLevel::Debug, kTag, "windowSize %f x %f", static_cast<double>(win.width),
                  static_cast<double>(win.height));
    setWindowSize(win.width, win.height);

    preloadSounds();
    sharedSheet_.emplace(kSharedSheet);

    loom::Scene* first = TitleLayer::scene();
    if (!first) {
        loom::logLine(loom::LogLevel::Error, kTag, "the title screen could not be built");
        first = loom::Scene::create();
    }
    controller.runWithScene(first);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    loom::Controller& controller = loom::Controller::instance();
    // Coming back must not drop the player straight into a running stage.
    if (GameScene* stage = stageInPlay()) stage->pauseGame(false);
    // From here on the steps apply to whatever screen is up, not only to a stage in play.
    controller.pause();
    controller.stopAnimation();
    SoundManager::getInstance()->pauseAll();
}

void GameApp::applicationWillEnterForeground() {
    loom::Controller& controller = loom::Controller::instance();
    if (stageInPlay()) {
        // Stays paused behind the pause overlay; its resume button restarts play and music.
        controller.pause();
    } else {
        controller.resume();
        SoundManager::getInstance()->resumeAll();
    }
    // Needed on both paths, because going to the background stopped the animation whichever screen
    // was showing.
    controller.startAnimation();
}
