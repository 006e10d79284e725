/*
 * Builds the stage-select screen and starts a run from it. initWithRestartMusic adds the
 * background, frame, area buttons and back button in that order, because later positions are
 * measured from the boxes of earlier pictures; a picture that is missing is skipped and a fallback
 * measure takes its place. A tap on an area reaches gameStart, which puts the loading overlay on
 * top and saves the stage number that areaButton stored as the button's tag. The overlay gets this
 * scene as its delegate, and playTouched then changes to the game.
 */
#include "Screens/SelectScene.h"

#include <algorithm>
#include <cstdio>

#include "Bridge/GameSceneCode.h"
#include "Bridge/HostBridge.h"
#include "Game/GameScene.h"
#include "Screens/DesktopKeys.h"
#include "Screens/MenuFocus.h"
#include "Screens/PauseLayer.h"
#include "Screens/SceneFlow.h"
#include "Screens/ScreenLayout.h"
#include "Utils/GameViewHelper.h"
#include "Utils/MenuItemSpriteFrame.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/SoundManager.h"
#include "Utils/Stages.h"
#include "core/controller.h"
#include "render/sprite.h"
#include "render/text_label.h"
#include "ui/menu.h"

namespace {

constexpr float kSmallButtonScale = 0.9f;
constexpr float kSmallOffsetScale = 1.1f;
// Height of the frame's centre as a share of the background's height: 315 on a background and
// window both 568 high, before the top-edge limit is applied.
constexpr float kFrameShare = 315.0f / 568.0f;
constexpr float kFrameTopMargin = 4.0f;
constexpr float kAreaGap = 12.0f;
constexpr float kAreaMenuDrop = 0.25f;
constexpr float kBackLift = 0.2f;
// Where the best and the clear mark sit on an area picture (602 × 310 px artwork).
constexpr float kBestX = 382.5f / 602.0f;
constexpr float kBestY = 74.0f / 310.0f;
constexpr float kClearX = 510.0f / 602.0f;
constexpr float kClearY = 260.0f / 310.0f;
constexpr const char* kFont = "Yasashi-font.ttf";
constexpr float kBestFontSize = 16.0f;

// The area button of one stage, carrying its best and, once cleared, the mark.
MenuItemSpriteFrame* areaButton(SelectScene* owner, int stage, float buttonScale,
                                float offsetScale) {
    // Room for any int: 21 + at most 11 + 4 characters and the terminator make 37.
    char frame[40];
    std::snprintf(frame, sizeof frame, "main_select_btn_area_%d.png", stage);
    MenuItemSpriteFrame* button =
        MenuItemSpriteFrame::create(frame, frame, owner, &SelectScene::gameStart);
    // Both states use the same picture, so the grey tint is what shows the press.
    if (!button) return nullptr;
    button->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
    // gameStart reads the chosen stage back from this tag, so it must stay the stage number.
    button->setTag(stage);
    button->setScale(buttonScale);

    int best = static_cast<int>(GameScene::getBestPoint(GameModeNormal, stage));
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", best);
    // Measured after setScale. On small screens the offset factor nearly cancels the button scale:
    // 0.9 × 1.1 = 0.99.
    loom::Size box = ScreenLayout::boxSize(button);
    if (loom::TextLabel* label = loom::TextLabel::create(text, kFont, kBestFontSize)) {
        label->setPosition(box.width * kBestX * offsetScale, box.height * kBestY);
        button->addChild(label, 0);
    }
    // The same inclusive test as in furthestArea, so the mark and the preselected area agree on
    // what counts as cleared.
    if (best >= kClearScore) {
        if (auto* mark = loom::Sprite::createWithSpriteFrameName("main_select_clear.png")) {
            mark->setPosition(box.width * kClearX * offsetScale,
                              box.height * kClearY * offsetScale);
            button->addChild(mark);
        }
    }
    return button;
}

// The furthest area the player has reached: the first one not yet cleared, or
// the last when every one is.
int furthestArea() {
    // Stops at the first gap: with 1 and 3 cleared but not 2 the answer is 2. The bound is tested
    // first, so no best is read for the last stage and the result stays within kStageCount.
    int stage = 1;
    while (stage < kStageCount && GameScene::getBestPoint(GameModeNormal, stage) >= kClearScore)
        ++stage;
    return stage;
}

}  // namespace

loom::Scene* SelectScene::sceneFrom(bool restartMusic) {
    return createFrom(restartMusic);
}

SelectScene* SelectScene::createFrom(bool restartMusic) {
    return loom::makePooled(new SelectScene(), [&](SelectScene& select) {
        return select.initWithRestartMusic(restartMusic);
    });
}

SelectScene::~SelectScene() = default;

loom::Vec2 SelectScene::scaleRatio() {
    return ScreenLayout::scaleRatio();
}

bool SelectScene::initWithRestartMusic(bool restartMusic) {
    if (!Scene::init()) return false;
    loom::Size winSize = loom::Controller::instance().getWinSize();
    loom::Vec2 center{winSize.width * 0.5f, winSize.height * 0.5f};
    // Squat screens and exact 3:2 screens share the smaller buttons.
    bool small = GameViewHelper::isAspectRatioWidePortrait() || GameViewHelper::isIphone4s();
    float buttonScale = small ? kSmallButtonScale : 1.0f;
    float offsetScale = small ? kSmallOffsetScale : 1.0f;
    if (restartMusic)
        SoundManager::getInstance()->playBackgroundMusic(SceneFlow::kTitleMusic, true);

    // The window's height stands in when the background picture is missing.
    float bgH = winSize.height;
    if (auto* background = loom::Sprite::createWithSpriteFrameName("main_back_all.png")) {
        background->setPosition(center);
        addChild(background, kTagBackground, kTagBackground);
        bgH = ScreenLayout::boxSize(background).height;
    }

    // Without the frame picture this empty box at the window's centre still gives both menus a
    // position.
    loom::Rect frameBox{center, {}};
    if (auto* frame = loom::Sprite::createWithSpriteFrameName("main_select_frame.png")) {
        frame->setScale(buttonScale);
        // On squat windows the frame at its share of the height would lose its
        // top edge: it then hangs just below the window's top.
        float frameHalf = ScreenLayout::boxSize(frame).height * 0.5f;
        // The lower of the two heights wins. On a 480-high window with a 568-high background the
        // share gives 315 × 480 / 568 = 266; a frame 440 high is limited to 480 - 220 - 4 = 256,
        // which leaves its top edge 4 below the window's.
        float frameY = std::min(bgH * kFrameShare * scaleRatio().y,
                                winSize.height - frameHalf - kFrameTopMargin);
        frame->setPosition(center.x, frameY);
        addChild(frame, kTagFrame, kTagFrame);
        // Read only after scaling and placing, since the menus below are positioned from its
        // middle and bottom edge.
        frameBox = frame->getBoundingBox();
    }

    std::vector<loom::MenuItem*> areas;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        if (MenuItemSpriteFrame* button = areaButton(this, stage, buttonScale, offsetScale)) {
            areas.push_back(button);
            // Only one stage can match, so at most one button is marked.
            if (stage == furthestArea()) MenuFocus::markFirstChoice(button);
        }
    }
    if (!areas.empty()) {
        if (loom::Menu* menu = loom::Menu::create(areas)) {
            menu->alignItemsVerticallyWithPadding(kAreaGap);
            float firstH = ScreenLayout::boxSize(areas.front()).height;
            // A quarter of a button below the frame's middle: 30 lower for a button 120 high.
            menu->setPosition(center.x, frameBox.midY() - firstH * kAreaMenuDrop);
            addChild(menu, kTagAreaMenu, kTagAreaMenu);
        }
    }

    if (auto* back = MenuItemSpriteFrame::create(
            "main_select_btn_back.png", "main_select_btn_back.png", this, &SelectScene::tapTitle)) {
        back->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
        back->setScale(buttonScale);
        if (loom::Menu* menu = loom::Menu::create({back})) {
            menu->setPosition(center.x,
                              frameBox.minY() + ScreenLayout::boxSize(back).height * kBackLift);
            addChild(menu, kTagBackMenu, kTagBackMenu);
        }
    }
    return true;
}

void SelectScene::onEnter() {
    Scene::onEnter();
    onSceneEnter(GameSceneCodeSelect);
    // Under the loading overlay the tap lands on the overlay, which keeps it.
    DesktopKeys::listen(this, {DesktopKeys::kBack},
                        [this] { DesktopKeys::tapFirstItem(getChildByTag(kTagBackMenu)); });
}

void SelectScene::gameStart(loom::Ref* sender) {
    onSceneEnter(GameSceneCodePause);
    // A second tap finds the overlay by its tag and does not stack another one, though the stage
    // is still saved again.
    if (!getChildByTag(kTagLoading)) {
        if (PauseLayer* loading = PauseLayer::create(this, true)) {
            addChild(loading, kTagLoading, kTagLoading);
        }
    }
    if (auto* button = dynamic_cast<loom::Node*>(sender)) {
        // Saved before the overlay's play button can be used, because toPlay runs whatever stage
        // is current.
        PrivateUserDefault::setCurrentStage(button->getTag());
        SoundManager::getInstance()->stopBackgroundMusic();
        SceneFlow::playEnterEffect();
    }
}

void SelectScene::playTouched() {
    SceneFlow::playEnterEffect();
    SceneFlow::toPlay();
}

void SelectScene::tapTitle(loom::Ref*) {
    SceneFlow::playEnterEffect();
    SceneFlow::toTitle();
}
