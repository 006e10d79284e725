#pragma once

#include <cstdint>
#include <string>

#include "Game/GameMode.h"
#include "Screens/ScreenSheet.h"
#include "core/node.h"
#include "core/scene.h"

// The result screen: the run's score and the stage's best, share / retry-or-next /
// stage select, the title button; counts the play and asks for the review prompt.
class ClearLayer : public loom::Node {
public:
    enum Tag {
        kTagBackground = 1,
        kTagPanel = 3,
        kTagScore = 5,
        kTagBest = 8,
        kTagButtonRow = 13,
        kTagTitleMenu = 14,
    };
    // The result node's number in its scene.
    static constexpr int kTagInScene = 1;
    static constexpr const char* kSheet = "ending_gameimage.plist";

    // The result scene; the title scene when the result node cannot be built.
    static loom::Scene* sceneWithResult(GameMode mode, int64_t score);
    static ClearLayer* createWithResult(GameMode mode, int64_t score);
    bool initWithResult(GameMode mode, int64_t score);

    virtual GameMode getGameMode() const { return gameMode; }
    virtual int64_t getScorePoint() const { return scorePoint; }

    void initPortraitLayout();
    void setScoreLabel(float y, float height);
    void setBestScoreLabel(float y, float height);
    static loom::Vec2 scaleRatio();

    void titleTouched(loom::Ref* sender);
    void retryTouched(loom::Ref* sender);
    void nextTouched(loom::Ref* sender);
    void selectTouched(loom::Ref* sender);
    void twitterTouched(loom::Ref* sender);

    void callReviewPopup(float dt);
    void showInterstitialAd();

    // The text the share button hands to the host.
    static std::string shareText(int stage, int64_t score);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    ClearLayer() = default;
    ~ClearLayer() override;

private:
    GameMode gameMode = GameModeNormal;
    int64_t scorePoint = 0;
    loom::Size winSize;
    loom::Vec2 center;
    float buttonScale = 1.0f;
    ScreenSheet sheet{kSheet};
};
