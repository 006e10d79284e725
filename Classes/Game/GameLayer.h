#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Actors/EnemySprite.h"
#include "Game/DistanceGauge.h"
#include "Game/GroundScroll.h"
#include "Game/StageMotion.h"
#include "Game/TouchDelegate.h"
#include "actions/point_list.h"
#include "base/result.h"
#include "base/walked_list.h"
#include "core/node.h"

namespace loom {
class Sprite;
class TileMap;
}  // namespace loom

class EnemyBullet;
class GameScene;
class InputLayer;
class PlayerSprite;
struct StageData;

// The node a stage is played in: background, ship, stage map with its waves, the
// distance gauge and the input layer; its per-frame step runs the play.
class GameLayer : public loom::Node, public TouchDelegate {
public:
    // The layer for the stored stage, or why it cannot be built (the stage file's
    // message, or the missing picture).
    static loom::Result<GameLayer*> build();
    // Null when build() fails; the reason is logged.
    static GameLayer* create();

    void gameStart();
    void gameEnd();

    void touchBegan(loom::Vec2 point) override;
    void touchMoved(loom::Vec2 point) override;
    void touchEnded(loom::Vec2 point) override;

    PlayerSprite* getPlayer() const { return player; }
    InputLayer* getInputLayer() const;
    GameScene* getGameScene() const;
    // The gauge's percentage, truncated (0 to 100).
    int getScore() const { return distanceGauge.getScore(); }
    // designScaleRatio of the layer's window.
    loom::Vec2 scaleRatio() const;
    void addGun();

    // Stage reading and the stage step.
    void createStage(int group);
    void updateStage();
    void runEnemyAction(int movePoint, float duration, float delay);
    void updateMovePoint(int index, float dy);
    static EnemySpriteType getTypeFromString(const std::string& type);

    // Warning, rockets, clear and hit effect.
    void showWarning();
    void showClearText();
    void RIPLASTBOSS();
    void createRocket();
    void setActiveRocket(bool active);
    void addRocket(EnemyBullet* rocket);
    // Takes a spent rocket off the field and out of getRockets().
    void removeRocket(EnemyBullet* rocket);
    void showAttackEffect(loom::Vec2 point);

    void update(float dt) override;

    // The ships the stage step moves, in reading order; those that left are skipped.
    using Ships = loom::StableWalkedList<EnemySprite*>;
    using Rockets = loom::WalkedList<EnemyBullet*>;
    // Adds a ship as a child at z-order and tag `z`, and lists it for the stage step (a ship
    // added during the step is stepped in the same frame).
    void addEnemy(EnemySprite* ship, int z);

    // What the actors read and count.
    int getStage() const { return stage; }
    const Ships& getEnemies() const { return enemies; }
    const Rockets& getRockets() const { return rockets; }
    const std::vector<EnemySprite*>& getRocketLaunchers() const { return rocketLaunchers; }
    bool getIsStageCleared() const { return isStageCleared; }
    bool getIsWarningShown() const { return isWarningShown; }
    bool getIsControlEnabled() const { return isControlEnabled; }
    void addLargeShipDone() { ++largeShipsDone; }
    int getLargeShipsDone() const { return largeShipsDone; }
    float getStageSpeed() const { return stageSpeed; }
    float getBackSpeed() const { return backSpeed; }
    float getTotalDistance() const { return distanceGauge.getTotalDistance(); }
    int getHeldMovePoint() const { return heldMovePoint; }
    int getEntryCounter() const { return entryCounter; }
    loom::Size getPlayerSize() const { return playerSize; }
    // Where steering puts the ship when it is asked to go to `p`: inside the window's sides
    // and top, and set back up to 1.75 heights once it sinks below 1.5 heights.
    loom::Vec2 keptInPlay(loom::Vec2 p) const;
    const std::vector<loom::RefPtr<loom::PointList>>& getMovePointPaths() const {
        return movePointPaths;
    }

    // Children, z-order equal to tag.
    static constexpr int kTagBack = 1;
    static constexpr int kTagStageMap = 2;
    static constexpr int kTagEnemy = 3;
    static constexpr int kTagClearFlash = 503;
    static constexpr int kTagLargeEnemy = 513;
    static constexpr int kTagEffect = 514;
    static constexpr int kTagBullet = 515;
    static constexpr int kTagPlayer = 516;
    static constexpr int kTagWarning = 517;
    static constexpr int kTagClearLogo = 518;
    static constexpr int kTagGaugeFrame = 519;
    static constexpr int kTagGaugeBar = 520;
    static constexpr int kTagPercentLabel = 521;
    static constexpr int kTagInputLayer = 522;

protected:
    GameLayer() = default;
    ~GameLayer() override;

private:
    loom::Result<void> setUp();
    loom::Result<void> setUpWithStage(const StageData& data);
    void createBack();
    void createPlayer();
    void createGauge();
    void readPaths();
    void startGroupPaths(int group);
    void updatePlayer();
    void updateBack();
    void updateProgress();
    void updateSpeed();
    // One ship's part of the stage step.
    void stepShip(Ships::Handle ship);
    void playerDied();
    void setGaugePercentage(float percent) { distanceGauge.setPercentage(percent); }
    loom::TileMap* getStageMap() const;

    loom::Size winSize;
    loom::Vec2 center;
    int stage = 1;
    float backSpeed = kBackSpeedInitial;
    PlayerSprite* player = nullptr;  // child 516
    loom::Size playerSize;
    loom::Vec2 touchPos;
    loom::Vec2 prevTouchPos;
    GroundScroll ground;
    bool isControlEnabled = false;
    int entryCounter = -1;
    bool isProgressRunning = false;
    bool isTouching = false;
    bool isStageCleared = false;
    Ships enemies;  // children
    float stageSpeed = kStageSpeedInitial;
    int heldMovePoint = -1;
    bool isSpeedingUp = false;
    std::vector<std::pair<float, float>> movePointTimings;  // (duration, delay)
    std::vector<loom::RefPtr<loom::PointList>> movePointPaths;
    bool isWarningShown = false;
    int largeShipsDone = 0;
    int bossMovePoint = 0;                      // path number of the boss
    Rockets rockets;                            // children
    std::vector<EnemySprite*> rocketLaunchers;  // children
    bool isRocketActive = false;
    int group = 1;

    std::shared_ptr<const StageData> stageData;  // the whole file, read and checked up front
    DistanceGauge distanceGauge;
};
