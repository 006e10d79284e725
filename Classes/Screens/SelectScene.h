#pragma once

#include "Game/PauseDelegate.h"
#include "Screens/ScreenSheet.h"
#include "core/scene.h"

// Stage select: one button per area with its best and clear mark, and back to
// the title. A chosen area covers the screen with the loading overlay.
class SelectScene : public loom::Scene, public PauseDelegate {
public:
    enum Tag {
        kTagBackground = 1,
        kTagFrame = 2,
        kTagAreaMenu = 3,
        kTagBackMenu = 4,
        kTagLoading = 5,
    };
    static constexpr const char* kSheet = "main_gameimage_select.plist";

    // restartMusic starts the title music from its beginning.
    static loom::Scene* sceneFrom(bool restartMusic);
    static SelectScene* createFrom(bool restartMusic);
    virtual bool initWithRestartMusic(bool restartMusic);

    void gameStart(loom::Ref* sender);
    void playTouched() override;
    void tapTitle(loom::Ref* sender);
    static loom::Vec2 scaleRatio();

    void onEnter() override;

protected:
    SelectScene() = default;
    ~SelectScene() override;

private:
    ScreenSheet sheet{kSheet};
};
