#pragma once

#include "Game/PauseDelegate.h"
#include "Screens/ModalLayer.h"
#include "Screens/ScreenSheet.h"

// The pause menu (back to game, back to title, more apps) and, in loading mode,
// the overlay that waits 4.0 to 5.0 s before it offers the play button.
class PauseLayer : public ModalLayer {
public:
    enum Tag {
        kTagDim = 1,
        kTagPanel = 2,
        kTagBackGame = 4,
        kTagBackTitle = 5,
        kTagMoreApps = 6,
        kTagPauseMenu = 7,
        kTagMoreAppsMenu = 8,
        kTagPlayMenu = 9,
        kTagPlay = 10,
        kTagLoadingPicture = 11,
        kTagSpinner = 12,
        kTagTimer = 13,
        kTagHeading = 14,  // pause mode: the heading above the buttons
    };
    static constexpr const char* kSheet = "loading/main_gameimage_loading.plist";
    static constexpr const char* kHeadingFrame = "main_logo_pause.png";

    // Null when the overlay cannot be built. The caller adds it to its scene.
    static PauseLayer* create(PauseDelegate* delegate, bool isLoading);

    PauseDelegate* getDelegate() const { return delegate; }

    void restartTouched(loom::Ref* sender);
    void titleTouched(loom::Ref* sender);
    void moreAppsTouched(loom::Ref* sender);
    void playTouched(loom::Ref* sender);

    // Starts the loading wait; prepareDone ends it and shows the play button.
    void startMeterAnim();
    void prepareDone();

protected:
    PauseLayer() = default;
    ~PauseLayer() override;

private:
    bool initWithDelegate(PauseDelegate* owner, bool isLoading);
    void buildPauseMenu(loom::Vec2 center, loom::Size win);
    void buildLoading(loom::Vec2 center, loom::Size win);

    // The game scene holds it too, so opening the overlay again decodes nothing.
    ScreenSheet sheet{kSheet};
    PauseDelegate* delegate = nullptr;  // not owned: the scene that shows the overlay
};
