/*
 * Declares a scene whose layout code and tap handlers meet through child tags, with window metrics
 * that init fills in before the layout uses them.
 */
#pragma once

#include <string>

#include "Screens/ScreenSheet.h"
#include "core/scene.h"

// The title screen: start, help, the sound switch, world ranking and sharing.
class TitleLayer : public loom::Scene {
public:
    // Direct children of the scene also use their tag as draw order, so the backdrop (2) lies over
    // the background (1) and the help overlay (22) over both menus.
    enum Tag {
        kTagBackground = 1,
        kTagBackdrop = 2,
        kTagLogo = 6,
        kTagMainMenu = 7,
        kTagTopBar = 9,
        kTagStart = 12,
        kTagHelp = 14,
        kTagSound = 16,
        kTagShare = 17,
        kTagRanking = 18,
        kTagHelpOverlay = 22,
    };
    static constexpr const char* kSheet = "title_gameimage.plist";

    static TitleLayer* create();
    static loom::Scene* scene();
    bool init() override;

    void initPortraitLayout();
    void initLandscapeLayout();
    static loom::Vec2 scaleRatio();

    void startTouched(loom::Ref* sender);
    void helpTouched(loom::Ref* sender);
    void rankingTouched(loom::Ref* sender);
    void soundTouched(loom::Ref* sender);
    void twitterTouched(loom::Ref* sender);

    // The text the share button hands to the host.
    static std::string shareText();

    void onEnter() override;
    void onExit() override;

protected:
    TitleLayer() = default;
    ~TitleLayer() override;

private:
    bool isPortrait = true;
    loom::Size winSize;
    loom::Vec2 center;
    loom::Vec2 logoPosition;
    // Constructed with the object, hence before init asks for any sprite frame by name.
    ScreenSheet sheet{kSheet};
};
