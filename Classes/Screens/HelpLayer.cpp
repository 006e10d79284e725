/*
 * Builds the help overlay with its pages side by side, one visible width apart, and slides them
 * all together to change page. Arrows and dots exist only with two or more pages; their handlers
 * end in moveHelpTo(), which checks the range and updates currentPage. Closing fades out tagged
 * children and then removes the overlay. The host gets one screen code when the overlay is built
 * and another when it goes.
 */
#include "Screens/HelpLayer.h"

#include <algorithm>

#include "Bridge/HostBridge.h"
#include "Screens/MenuFocus.h"
#include "Screens/ScreenLayout.h"
#include "Utils/GameViewHelper.h"
#include "Utils/MenuItemSpriteFrame.h"
#include "actions/actions.h"
#include "core/controller.h"
#include "render/sprite.h"
#include "ui/menu.h"

namespace {

// The page count comes from this list, so a second frame name is enough to bring in the arrows and
// dots.
constexpr const char* kPageFrames[] = {"help_help.png"};
constexpr float kCloseFadeSeconds = 0.3f;
constexpr float kPageFadeSeconds = 0.2f;
// The tags after the close menu that fade out on closing.
constexpr int kFadingTags[] = {HelpLayer::kTagPages, 3};

}  // namespace

HelpLayer* HelpLayer::create() {
    return loom::makePooled(new HelpLayer(), [](HelpLayer& help) { return help.init(); });
}

bool HelpLayer::init() {
    if (!ModalLayer::init()) return false;
    setContentSize(loom::Controller::instance().getWinSize());
    onSceneEnter(GameSceneCodeHelp);
    // Kept for removeHelp(), which reports it to the host once the overlay is gone.
    backScene = GameSceneCodeTitle;

    loom::Vec2 c = ScreenLayout::visibleCenter();
    loom::Vec2 bgScale = GameViewHelper::getBGScaleRate();
    // The smaller ratio keeps the page's proportions and fits both directions: 0.8 and 1.0 give
    // 0.8.
    float pageScale = std::min(bgScale.x, bgScale.y);

    currentPage = 0;
    moveDuration = 0.5f;
    showArrows = true;
    showNavigationDots = true;
    pageCount = static_cast<int>(std::size(kPageFrames));

    float visibleWidth = loom::Controller::instance().getVisibleSize().width;
    for (int i = 0; i < pageCount; ++i) {
        loom::Sprite* page = loom::Sprite::createWithSpriteFrameName(kPageFrames[i]);
        // An empty sprite keeps the slot of a missing frame, so page numbers still match positions
        // and pages.front() stays valid.
        if (!page) page = loom::Sprite::create();
        // With a visible width of 320, page 0 is centred, page 1 lies 320 to its right and page 2
        // lies 640.
        page->setPosition(c.x + visibleWidth * static_cast<float>(i), c.y);
        page->setScale(pageScale);
        addChild(page, kTagPages, kTagPages);
        pages.emplace_back(page);
    }
    // The close button's caption lies below the page. When the page shrinks to
    // fit a squat window, the button rises with the page's bottom edge so the
    // caption stays on screen.
    float pageHeight = pages.front()->getContentSize().height;
    if (auto* close = MenuItemSpriteFrame::create("help_back.png", "help_back.png", this,
                                                  &HelpLayer::closeHelp)) {
        if (loom::Menu* menu = loom::Menu::create({close})) {
            // Half the height lost to scaling is how far the page's lower edge rises. A page 500
            // high at scale 0.8 loses 100, so the button goes up by 50; at scale 1 it stays at the
            // centre point.
            menu->setPosition(c.x, c.y + pageHeight * (1.0f - pageScale) * 0.5f);
            addChild(menu, kTagCloseMenu, kTagCloseMenu);
        }
    }

    if (pageCount <= 1) return true;

    // The box is that of the scaled page, so the arrows and dots line up with what is drawn.
    loom::Rect first = pages.front()->getBoundingBox();
    if (showArrows) buildArrows(first.size.width);
    if (showNavigationDots) buildDots({first.midX(), first.minY()});
    return true;
}

void HelpLayer::buildArrows(float pageWidth) {
    auto* left = MenuItemSpriteFrame::create("help_btn_left.png", "help_btn_left.png", this,
                                             &HelpLayer::moveLeft);
    auto* right = MenuItemSpriteFrame::create("help_btn_right.png", "help_btn_right.png", this,
                                              &HelpLayer::moveRight);
    // The arrows come as a pair or not at all, because the spacing below needs both.
    if (!left || !right) return;
    for (MenuItemSpriteFrame* arrow : {left, right}) {
        arrow->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
        arrow->setTag(kTagPages);
    }
    loom::Menu* menu = loom::Menu::create({left, right});
    if (!menu) return;
    MenuFocus::markFirstChoice(right);
    // Puts the arrows' centres on the page's left and right edges.
    menu->alignItemsHorizontallyWithPadding(pageWidth - ScreenLayout::boxSize(left).width);
    menu->setPosition(ScreenLayout::visibleCenter());
    addChild(menu, kTagPages, kTagPages);
}

void HelpLayer::buildDots(loom::Vec2 pageBottom) {
    std::vector<loom::MenuItem*> dots;
    for (int i = 0; i < pageCount; ++i) {
        auto* dot = MenuItemSpriteFrame::create("help_point.png", "help_point.png", this,
                                                &HelpLayer::moveByNavigation);
        // One failed dot drops the whole row. dotMenu then stays unset, and moveHelpTo() moves the
        // pages without it.
        if (!dot) return;
        dot->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
        dot->setColor(MenuItemSpriteFrame::kPressedGrey);
        // The tag is the page number: moveByNavigation() reads it from the tapped dot, and
        // moveHelpTo() uses it to find the dot to highlight.
        dot->setTag(i);
        dots.push_back(dot);
    }
    dotMenu = loom::Menu::create(dots);
    if (!dotMenu) return;
    dotMenu->alignItemsHorizontallyWithPadding(0);
    float dotH = ScreenLayout::boxSize(dots.front()).height;
    dotMenu->setPosition(pageBottom.x, pageBottom.y - dotH * 0.5f);
    addChild(dotMenu, kTagPages, kTagPages);

    highlightDot = loom::Sprite::createWithSpriteFrameName("help_point.png");
    if (!highlightDot) return;
    // A dot's position is relative to its menu, while the highlight is a child of this layer, so
    // the two positions are added.
    highlightDot->setPosition(dotMenu->getPosition() + dots.front()->getPosition());
    addChild(highlightDot, kTagPages, kTagPages);
}

void HelpLayer::moveHelpTo(int page) {
    // The arrows pass currentPage plus or minus one unchecked, so this test is what stops them at
    // the first and last page, without wrapping round.
    if (page == currentPage || page < 0 || page >= pageCount) return;
    float visibleWidth = loom::Controller::instance().getVisibleSize().width;
    // Every page shifts by the same distance, which keeps their spacing. From page 0 to page 2 at
    // a width of 320 that is -640, to the left.
    for (const loom::RefPtr<loom::Sprite>& sprite : pages) {
        sprite->runAction(loom::act::moveBy(
            moveDuration, {visibleWidth * static_cast<float>(currentPage - page), 0.0f}));
    }
    currentPage = page;
    if (!dotMenu || !highlightDot) return;
    if (loom::Node* dot = dotMenu->getChildByTag(page)) {
        // The highlight moves to an absolute point, so a move still running is stopped first;
        // otherwise two would pull it towards different dots.
        highlightDot->stopAllActions();
        highlightDot->runAction(
            loom::act::moveTo(moveDuration, dotMenu->getPosition() + dot->getPosition()));
    }
}

void HelpLayer::moveRight(loom::Ref*) {
    moveHelpTo(currentPage + 1);
}

void HelpLayer::moveLeft(loom::Ref*) {
    moveHelpTo(currentPage - 1);
}

void HelpLayer::moveByNavigation(loom::Ref* sender) {
    if (auto* dot = dynamic_cast<loom::Node*>(sender)) moveHelpTo(dot->getTag());
}

void HelpLayer::closeHelp(loom::Ref*) {
    // Whichever fade ends first removes the overlay; its clean-up stops the rest,
    // so the host hears the screen code once.
    if (loom::Node* menu = getChildByTag(kTagCloseMenu)) {
        menu->runAction(loom::act::sequence(
            {loom::act::fadeOut(kCloseFadeSeconds), loom::act::call([this] { removeHelp(); })}));
    }
    for (int tag : kFadingTags) {
        if (loom::Node* child = getChildByTag(tag)) {
            // The page's fade takes 0.2 seconds against 0.3 for the close menu, so the removal
            // normally comes from here.
            child->runAction(loom::act::sequence(
                {loom::act::fadeOut(kPageFadeSeconds), loom::act::call([this] { removeHelp(); })}));
        }
    }
}

void HelpLayer::removeHelp() {
    // A call after the overlay has been detached ends here, without a second report to the host.
    if (!getParent()) return;
    // Copied out first, so the report does not depend on the object once it has been removed.
    GameSceneCode code = backScene;
    // The parent's reference goes to the release pool, so this object lives to
    // the end of the tick.
    removeFromParent(true);
    onSceneEnter(code);
}
