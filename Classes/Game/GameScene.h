#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Game/GameMode.h"
#include "Game/PauseDelegate.h"
#include "Screens/ScreenSheet.h"
#include "base/result.h"
#include "core/scene.h"

namespace loom {
class Menu;
class Ref;
}  // namespace loom

class GameLayer;
class InputLayer;

// The scene one stage is played in: the run's state and score, the start screen,
// the pause button and overlay, and the hand-over to the result screen.
class GameScene : public loom::Scene, public PauseDelegate {
public:
    // The scene for the stored stage, or why it cannot be built
    // ("stage_2.tmx: object group Group3: ...").
    static loom::Result<GameScene*> build(GameMode mode);
    // Null when build() fails; the reason is logged.
    static GameScene* sceneWithGameMode(GameMode mode);
    static GameScene* createWithGameMode(GameMode mode);
    // The game scene, or the title when the stage cannot be built (the reason is logged).
    // Menus that start a run use this so a broken stage leads back to the title.
    static loom::Scene* sceneWithGameModeOrTitle(GameMode mode);

    virtual GameMode getGameMode() const { return gameMode; }
    void restartTouched() override;
    void titleTouched() override;
    void moreAppsTouched() override;
    virtual int64_t getScore() const { return score; }
    virtual void setScore(int64_t value) { score = value; }
    virtual bool getIsGameStart() const { return isGameStart; }
    virtual void setIsGameStart(bool value) { isGameStart = value; }
    virtual bool getIsGameOver() const { return isGameOver; }
    virtual void setIsGameOver(bool value) { isGameOver = value; }

    void onEnter() override;

    // Builds the start screen (dimming, help picture); queued for the first action step.
    void gameTapStart();
    // The first lifted finger: the start screen goes and play begins.
    void gameStart();
    // Play is over (death or clear); a second call is ignored. The flag is unused.
    void gameEnd(bool flag);
    // 1.25 s after gameEnd: report, store a new best, fade to the result screen.
    void gameClear();
    // Shows the pause overlay and freezes play; nothing once the run is over.
    void pauseGame(bool flag);
    void pauseTouched(loom::Ref* sender);
    // Raises the score to value; never lowers it.
    void updateScore(int64_t value);

    static int64_t getBestPoint(GameMode mode, int stage);
    static void setBestPoint(GameMode mode, int stage, int64_t value);

    GameLayer* getGameLayer() const;
    loom::Menu* getPauseMenu() const;
    InputLayer* getInputLayer() const;

    // Children, z-order equal to tag.
    static constexpr int kTagGameLayer = 1;
    static constexpr int kTagPauseMenu = 8;
    static constexpr int kTagDimming = 9;
    static constexpr int kTagTapToStart = 200;
    static constexpr int kTagHelp = 302;
    static constexpr int kTagPauseLayer = 303;

protected:
    GameScene() = default;
    ~GameScene() override = default;

private:
    loom::Result<void> setUp(GameMode mode);
    void setPauseMenuEnabled(bool enabled);
    void setInputTouchEnabled(bool enabled);

    // What a stage draws from besides the shared backgrounds: the heroine, shots and
    // effects; the enemies; the bosses and gauges; the overlays.
    ScreenSheet sheets[4]{
        ScreenSheet("main_gameimage_0.plist"), ScreenSheet("main_gameimage_1.plist"),
        ScreenSheet("main_gameimage_2.plist"), ScreenSheet("loading/main_gameimage_loading.plist")};
    // The start screen's help, let go when play starts: a run shows it once.
    std::optional<ScreenSheet> helpSheet{std::in_place, "help_gameimage.plist"};
    GameMode gameMode = GameModeNormal;
    int64_t score = 0;
    bool isGameStart = false;
    bool isGameOver = false;
};
