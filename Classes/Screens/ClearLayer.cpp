/*
 * Builds the screen shown after a run, with its score, the best score and the buttons that lead
 * onwards. sceneWithResult() makes the scene, and initWithResult() stores the mode and score
 * before initPortraitLayout() places everything, since the layout depends on both. Entering the
 * scene sets up the back key and perhaps a review popup; the music, play count and ad wait until
 * the transition has finished. The button handlers then report the tap and either hand over to
 * SceneFlow or share the result. The stage is not passed in but read from PrivateUserDefault
 * wherever it is needed.
 */
#include "Screens/ClearLayer.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "Bridge/GameSceneCode.h"
#include "Bridge/HostBridge.h"
#include "Game/GameScene.h"
#include "Screens/DesktopKeys.h"
#include "Screens/MenuFocus.h"
#include "Screens/SceneFlow.h"
#include "Screens/ScreenLayout.h"
#include "Screens/TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "Utils/MenuItemSpriteFrame.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/SoundManager.h"
#include "Utils/Stages.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "platform/log.h"
#include "render/sprite.h"
#include "render/text_label.h"
#include "ui/menu.h"

namespace {

constexpr float kWideButtonScale = 0.9f;
constexpr float kSmallButtonScale = 0.85f;
// Height of the button row as a share of the background's height. With a background 1136 high and
// a ratio of 1 the row sits at 640, or at 720 with the small layout's share.
constexpr float kRowShare = 320.0f / 568.0f;
constexpr float kRowShareSmall = 360.0f / 568.0f;
constexpr float kRowGap = 8.0f;
// The lifts count in heights of the share button and the drops in heights of the title button, so
// the gaps follow the button scale.
constexpr float kPanelLift = 1.65f;
constexpr float kPanelLiftSmall = 1.4f;
constexpr float kTitleDrop = 1.35f;
constexpr float kTitleDropSmall = 1.25f;
constexpr const char* kFont = "Yasashi-font.ttf";
constexpr float kScoreFontSize = 30.0f;
constexpr float kBestFontSize = 18.0f;
constexpr float kReviewDelay = 0.1f;
constexpr const char* kReviewKey = "callReviewPopup";
constexpr const char* kResultMusic = "BGM_Result.mp3";

// "%%" prints one percent sign, so 87 gives "87%". The longest int64_t takes 20 characters, well
// within the buffer.
std::string percentText(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 "%%", value);
    return text;
}

// shareText() puts this phrase in front of the number, so a new stage needs its own case here.
const char* areaText(int stage) {
    switch (stage) {
        case 1:
            return "草原エリアを";
        case 2:
            return "砂漠エリアを";
        case 3:
            return "雪山エリアを";
        default:
            return "";
    }
}

// One picture serves both states, and the grey colour alone shows the press. The result is null
// when the item cannot be made, which callers have to check.
MenuItemSpriteFrame* rowButton(const char* frame, ClearLayer* owner,
                               void (ClearLayer::*handler)(loom::Ref*), float scale) {
    MenuItemSpriteFrame* button = MenuItemSpriteFrame::create(frame, frame, owner, handler);
    if (!button) return nullptr;
    button->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
    // Anchored at the middle of the bottom edge, so a button's position names its foot and scaling
    // makes it grow upwards.
    button->setAnchorPoint({0.5f, 0.0f});
    button->setScale(scale);
    return button;
}

}  // namespace

// The caller gets either a scene holding the result layer or the title scene, so it needs no
// failure path of its own for this layer.
loom::Scene* ClearLayer::sceneWithResult(GameMode mode, int64_t score) {
    loom::Scene* scene = loom::Scene::create();
    ClearLayer* result = scene ? createWithResult(mode, score) : nullptr;
    if (!result) {
        // A result screen without its buttons would be a dead end.
        loom::logLine(loom::LogLevel::Error, "Screens",
                      "result screen could not be built; going back to the title");
        return TitleLayer::scene();
    }
    scene->addChild(result, kTagInScene, kTagInScene);
    return scene;
}

ClearLayer* ClearLayer::createWithResult(GameMode mode, int64_t score) {
    return loom::makePooled(new ClearLayer(),
                            [&](ClearLayer& layer) { return layer.initWithResult(mode, score); });
}

ClearLayer::~ClearLayer() = default;

bool ClearLayer::initWithResult(GameMode mode, int64_t score) {
    if (!Node::init()) return false;
    // Without its sheet the screen has no buttons and no way out.
    if (!sheet.isLoaded()) return false;
    // These members must be set before initPortraitLayout(), which reads the score to choose a
    // button and the sizes to place the nodes.
    gameMode = mode;
    scorePoint = score;
    winSize = loom::Controller::instance().getWinSize();
    setContentSize(winSize);
    center = {winSize.width * 0.5f, winSize.height * 0.5f};
    initPortraitLayout();
    return true;
}

loom::Vec2 ClearLayer::scaleRatio() {
    return ScreenLayout::scaleRatio();
}

void ClearLayer::initPortraitLayout() {
    bool small = GameViewHelper::isIphone4s();
    buttonScale = 1.0f;
    if (GameViewHelper::isAspectRatioWidePortrait()) buttonScale = kWideButtonScale;
    // Tested last so that it wins when both checks hold: the scale is then 0.85, not 0.9.
    if (small) buttonScale = kSmallButtonScale;
    float ry = scaleRatio().y;

    auto* background = loom::Sprite::createWithSpriteFrameName("main_back_all.png");
    if (background) {
        background->setPosition(center);
        addChild(background, kTagBackground, kTagBackground);
    }
    // Without the background picture the window's height stands in, so the row still gets a place.
    float bgH = background ? ScreenLayout::boxSize(background).height : winSize.height;

    // A score of exactly kClearScore counts as cleared. On the last stage the middle button stays
    // a retry even then, as there is nothing to go on to.
    bool showNext =
        scorePoint >= kClearScore && PrivateUserDefault::getPlayableStage() != kStageCount;
    MenuItemSpriteFrame* share =
        rowButton("ending_btn_twitter.png", this, &ClearLayer::twitterTouched, buttonScale);
    MenuItemSpriteFrame* middle =
        showNext
            ? rowButton("ending_btn_nextstage.png", this, &ClearLayer::nextTouched, buttonScale)
            : rowButton("ending_btn_retry.png", this, &ClearLayer::retryTouched, buttonScale);
    MenuItemSpriteFrame* select =
        rowButton("ending_btn_stageselect.png", this, &ClearLayer::selectTouched, buttonScale);
    if (!share || !middle || !select) return;
    MenuFocus::markFirstChoice(middle);

    float rowY = bgH * (small ? kRowShareSmall : kRowShare) * ry;
    if (loom::Menu* row = loom::Menu::create({share, middle, select})) {
        row->alignItemsHorizontallyWithPadding(kRowGap);
        row->setPosition(center.x, rowY);
        addChild(row, kTagButtonRow, kTagButtonRow);
    }

    // Both score labels take their place from this panel's box, so without the panel neither is
    // drawn.
    if (auto* panel = loom::Sprite::createWithSpriteFrameName("ending_detailback.png")) {
        panel->setScale(buttonScale);
        float panelH = ScreenLayout::boxSize(panel).height;
        float shareH = ScreenLayout::boxSize(share).height;
        // Adding half the panel's height makes the lift a gap below the panel instead of a
        // distance to its middle. With a row at 320, a share button 100 high and a panel 200 high,
        // the centre is at 320 + 165 + 100 = 585.
        panel->setPosition(center.x,
                           rowY + shareH * (small ? kPanelLiftSmall : kPanelLift) + panelH * 0.5f);
        addChild(panel, kTagPanel, kTagPanel);
        // Taken after the panel has been scaled and placed, because the labels are children of
        // this layer and need its final box.
        loom::Rect box = panel->getBoundingBox();
        setScoreLabel(box.midY(), box.size.height);
        setBestScoreLabel(box.minY(), box.size.height);
    }

    // The title button has a menu of its own, whose tag onEnter() uses to find it for the back
    // key. A button 80 high puts that menu 108 below the row, or 100 in the small layout.
    if (MenuItemSpriteFrame* title =
            rowButton("ending_btn_title.png", this, &ClearLayer::titleTouched, buttonScale)) {
        if (loom::Menu* menu = loom::Menu::create({title})) {
            float titleH = ScreenLayout::boxSize(title).height;
            menu->setPosition(center.x, rowY - titleH * (small ? kTitleDropSmall : kTitleDrop));
            addChild(menu, kTagTitleMenu, kTagTitleMenu);
        }
    }
}

void ClearLayer::setScoreLabel(float y, float height) {
    loom::TextLabel* label =
        loom::TextLabel::create(percentText(scorePoint), kFont, kScoreFontSize * buttonScale);
    if (!label) return;
    label->enableOutline({255, 255, 255, 128}, 2);
    label->setTextColor({208, 80, 20, 255});
    float labelH = ScreenLayout::boxSize(label).height;
    label->setPosition(center.x + 4.0f, y - labelH * 0.1f);
    addChild(label, kTagScore, kTagScore);
    // Shrinks a label that would come within 4 points of the panel's height: in a panel 60 high, a
    // label 70 high is scaled by 56 / 70 = 0.8. The font size already includes buttonScale, so the
    // scale here starts from 1.
    if (labelH >= height - 4.0f) label->setScale((height - 4.0f) / labelH);
}

// `y` is the panel's lower edge here, whereas setScoreLabel() gets its middle.
void ClearLayer::setBestScoreLabel(float y, float height) {
    int64_t best = GameScene::getBestPoint(gameMode, PrivateUserDefault::getPlayableStage());
    loom::TextLabel* label =
        loom::TextLabel::create(percentText(best), kFont, kBestFontSize * buttonScale);
    if (!label) return;
    label->enableOutline({36, 62, 114, 255}, 2);
    label->setTextColor({255, 255, 255, 255});
    loom::Size labelSize = ScreenLayout::boxSize(label);
    // Half the label's width plus 5 starts the number just right of the centre line; the caption
    // ends 5 to the left of it. A label 40 wide is centred 25 to the right.
    label->setPosition(center.x + labelSize.width * 0.5f + 5.0f, y + labelSize.height * 1.1f);
    addChild(label, kTagBest, kTagBest);
    if (labelSize.height >= height - 10.0f) label->setScale((height - 10.0f) / labelSize.height);

    // The caption copies the label's height on the screen, so it comes after it and is left out
    // when the label cannot be made. Both carry kTagBest, so that tag does not tell them apart.
    if (auto* caption = loom::Sprite::createWithSpriteFrameName("ending_best.png")) {
        caption->setScale(buttonScale);
        caption->setPosition(center.x - ScreenLayout::boxSize(caption).width * 0.5f - 5.0f,
                             label->getPositionY());
        addChild(caption, kTagBest, kTagBest);
    }
}

void ClearLayer::onEnter() {
    Node::onEnter();
    onSceneEnter(GameSceneCodeResult);
    // Back acts through the title button itself, so a key press and a tap share titleTouched() and
    // its steps.
    DesktopKeys::listen(this, {DesktopKeys::kBack},
                        [this] { DesktopKeys::tapFirstItem(getChildByTag(kTagTitleMenu)); });
    int64_t best = GameScene::getBestPoint(gameMode, PrivateUserDefault::getPlayableStage());
    // Equalling the best is enough. The first test matters when nothing has been scored yet: 0
    // against a best of 0 would otherwise bring up the popup.
    if (scorePoint >= 1 && scorePoint >= best) {
        scheduleOnce([this](float dt) { callReviewPopup(dt); }, kReviewDelay, kReviewKey);
    }
}

// Each time a transition to this screen finishes, showInterstitialAd() adds one to the play count,
// so another call to it would count the same run twice.
void ClearLayer::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    SoundManager::getInstance()->playBackgroundMusic(kResultMusic, true);
    showInterstitialAd();
}

void ClearLayer::onExit() {
    // The back-key handler captures `this`, so it must not stay registered once the layer has left
    // the screen.
    loom::Controller::instance().getEventDispatcher().removeListenersFor(this);
    Node::onExit();
}

void ClearLayer::callReviewPopup(float) {
    showReviewPopup();
}

void ClearLayer::showInterstitialAd() {
    // The stored count is a 32-bit value: it stops at the largest one instead of wrapping.
    const int stored = PrivateUserDefault::getPlayCount();
    const int count = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
    // Stored before it is reported and passed to the ad call, so all three work with the same
    // number.
    PrivateUserDefault::setPlayCount(count);
    reportFlurryWithGameCount(count);
    showInterstitialAdWithCount(count);
}

void ClearLayer::titleTouched(loom::Ref* sender) {
    // A disabled button takes no second tap, which would repeat the report, the ad and the scene
    // change. A sender that is not a menu item is simply left alone.
    if (auto* button = dynamic_cast<loom::MenuItem*>(sender)) button->setEnabled(false);
    SoundManager::getInstance()->stopBackgroundMusic();
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("E_TITLE_BUTTON");
    showInterstitialAdEveryTime();
    SceneFlow::toTitle();
}

// Leaves the stored stage as it is, unlike nextTouched().
void ClearLayer::retryTouched(loom::Ref*) {
    SoundManager::getInstance()->stopBackgroundMusic();
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("E_RETRY_BUTTON");
    SceneFlow::toPlay();
}

void ClearLayer::nextTouched(loom::Ref*) {
    SoundManager::getInstance()->stopBackgroundMusic();
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("E_RETRY_BUTTON");
    // Never past the last stage: there is no stage file beyond it.
    int stage = PrivateUserDefault::getPlayableStage();
    // toPlay() is given no stage, so the new one has to be stored before that call: from stage 2
    // this stores 3.
    if (stage < kStageCount) PrivateUserDefault::setCurrentStage(stage + 1);
    SceneFlow::toPlay();
}

// Unlike the title, retry and next handlers, this one does not stop the result music.
void ClearLayer::selectTouched(loom::Ref*) {
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("E_OTHER_BUTTON");
    SceneFlow::toSelect(true);
}

void ClearLayer::twitterTouched(loom::Ref*) {
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("E_TWITTER");
    // The text is a temporary that lives until the end of this statement, so a callee that needs
    // it later has to copy it.
    launchTwitterWithMessage(shareText(PrivateUserDefault::getPlayableStage(), scorePoint).c_str());
}

std::string ClearLayer::shareText(int stage, int64_t score) {
    char number[32];
    std::snprintf(number, sizeof number, "%" PRId64, score);
    // Starts from a std::string because two plain character pointers cannot be added. The "%" is
    // ordinary text here, not a format: stage 2 with 87 begins "砂漠エリアを87%達成！".
    return std::string(areaText(stage)) + number + "%達成！\n最強JKで敵を打ちのめせ！！" + "\n#" +
           "Brevlin" + "\n";
}
