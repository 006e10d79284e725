#pragma once

#include <vector>

#include "Bridge/GameSceneCode.h"
#include "Screens/ModalLayer.h"
#include "Screens/ScreenSheet.h"
#include "base/ref.h"

namespace loom {
class Menu;
class Sprite;
}  // namespace loom

// The help overlay: the help pages over a close button. Closing fades it out and
// tells the host which screen shows again.
class HelpLayer : public ModalLayer {
public:
    enum Tag {
        kTagCloseMenu = 1,
        kTagPages = 2,
    };

    static HelpLayer* create();
    bool init() override;

    void closeHelp(loom::Ref* sender);
    void removeHelp();
    void moveHelpTo(int page);
    void moveRight(loom::Ref* sender);
    void moveLeft(loom::Ref* sender);
    void moveByNavigation(loom::Ref* sender);

    int getPageCount() const { return pageCount; }

protected:
    HelpLayer() = default;

private:
    void buildArrows(float pageWidth);
    void buildDots(loom::Vec2 pageBottom);

    ScreenSheet sheet{"help_gameimage.plist"};
    int currentPage = 0;
    int pageCount = 0;
    float moveDuration = 0.5f;
    bool showNavigationDots = true;
    bool showArrows = true;
    GameSceneCode backScene = GameSceneCodeTitle;
    std::vector<loom::RefPtr<loom::Sprite>> pages;
    loom::Sprite* highlightDot = nullptr;  // child of this overlay
    loom::Menu* dotMenu = nullptr;         // child of this overlay
};
