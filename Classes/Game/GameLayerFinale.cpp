// The end of a stage on GameLayer: rockets, the boss warning, the clear, the hit effect.
#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "Game/PlaySound.h"
#include "Utils/AnimateCreator.h"
#include "actions/actions.h"
#include "render/sprite.h"

namespace {

// createRocket() divides the window width by a literal 10 to get its columns, so a change of this
// count needs the same change there.
constexpr size_t kRocketLauncherCount = 10;
constexpr float kWarningY = 0.55f;  // × H
constexpr float kWarningShown = 3.5f;
constexpr float kWarningFade = 0.5f;
// The caption has faded by 3.5 + 0.5 = 4 s. Taking it off later keeps the removal from cutting the
// fade short.
constexpr float kWarningCaptionGone = 5.0f;
constexpr float kSecondWarningSound = 2.0f;
constexpr float kClearLogoDelay = 4.0f;
constexpr float kClearSoundDelay = 1.75f;
constexpr float kFlashFade = 1.25f;
// The clear logo grows in, settles and holds before the run ends.
constexpr float kLogoGrow = 0.35f;
constexpr float kLogoSettle = 0.2f;
constexpr float kLogoHold = 0.5f;

using namespace loom::act;

}  // namespace

// Besides showing the pictures, this switches the stage step: isWarningShown ends the upward
// carrying of the boss path in updateStage(), and isSpeedingUp lets updateSpeed() raise the scroll
// speed frame by frame. Both are set first, so they hold even when a picture is missing.
void GameLayer::showWarning() {
    isWarningShown = true;
    isSpeedingUp = true;
    float y = kWarningY * winSize.height;

    if (loom::Sprite* banner = loom::Sprite::createWithSpriteFrameName("main_warning_1.png")) {
        banner->setOpacity(0);
        banner->setAnchorPoint({0.0f, 0.5f});
        banner->setPosition(0, y);
        addChild(banner, kTagWarning, kTagWarning);
        if (auto* frames = AnimateCreator::createAnimate("main_warning_%d.png", 1, 2, 0.15f)) {
            banner->runAction(repeatForever(frames));
        }
        banner->runAction(fadeIn(1.0f));
        banner->runAction(sequence({delay(kWarningShown), fadeOut(kWarningFade), removeSelf()}));
    }
    if (loom::Sprite* caption = loom::Sprite::createWithSpriteFrameName("main_warning_3.png")) {
        caption->setOpacity(0);
        caption->setPosition(center.x, y);
        addChild(caption, kTagWarning, kTagWarning);
        caption->runAction(repeatForever(sequence({fadeIn(0.75f), fadeOut(0.5f)})));
        // The two timed steps run on the layer, because the first stops all the caption's actions
        // and would cancel a timeline running there. The captured reference keeps the sprite alive
        // until both calls have been made.
        loom::RefPtr<loom::Sprite> held(caption);
        runAction(sequence({delay(kWarningShown), call([held] {
                                held->stopAllActions();
                                held->runAction(fadeOut(kWarningFade));
                            })}));
        runAction(
            sequence({delay(kWarningCaptionGone), call([held] { held->removeFromParent(); })}));
    }
    playSoundOnce("SE_Warning.mp3");
    runAction(
        sequence({delay(kSecondWarningSound), call([] { playSoundOnce("SE_Warning.mp3"); })}));
}

// Timed from this call, the flash takes 2.5 s, the ship is gone after 0.75 + 0.75 + 1.85 = 3.35 s,
// the logo comes at 4 s and the run ends 1.05 s after that. isStageCleared makes updateSpeed()
// brake the stage, and GameScene::gameClear() later passes it on as the outcome.
void GameLayer::RIPLASTBOSS() {
    player->setActive(false);
    isStageCleared = true;
    runAction(sequence({delay(kClearLogoDelay), call([this] { showClearText(); })}));

    // The picture is one ground piece, half the window tall: two of them cover the window.
    // They meet edge to edge, not overlapping as the scrolling pieces do: while the flash is
    // see-through, rows drawn twice would show as a light line across the ground.
    for (float half : {-0.5f, 0.5f}) {
        loom::Sprite* flash = loom::Sprite::createWithSpriteFrameName("main_back_3.png");
        if (!flash) break;
        flash->setOpacity(0);
        // For a piece 480 tall the centres lie 240 below and 240 above the window's middle, so the
        // shared edge falls exactly on the middle.
        flash->setPosition(center.x, center.y + half * flash->getContentSize().height);
        addChild(flash, kTagClearFlash, kTagClearFlash);
        flash->runAction(sequence({fadeIn(kFlashFade), fadeOut(kFlashFade)}));
    }

    // The gauge must be filled before getScore() is read, since the score comes from it; a cleared
    // stage therefore hands over 100.
    setGaugePercentage(100);
    if (GameScene* scene = getGameScene()) scene->updateScore(getScore());

    float shipY = player->getPositionY();
    player->runAction(sequence({delay(0.75f), moveTo(0.75f, {center.x, shipY}),
                                easeSineIn(moveTo(1.85f, {center.x, 1.25f * winSize.height}))}));
    SoundManager::getInstance()->stopBackgroundMusic();
    runAction(sequence({delay(kClearSoundDelay), call([] { playSoundOnce("SE_Clear.mp3"); })}));
}

void GameLayer::showClearText() {
    loom::Sprite* logo = loom::Sprite::createWithSpriteFrameName("main_logo_clear.png");
    if (!logo) {
        // Without the picture the run still ends on time.
        runAction(
            sequence({delay(kLogoGrow + kLogoSettle + kLogoHold), call([this] { gameEnd(); })}));
        return;
    }
    logo->setPosition(center.x, 0.65f * winSize.height);
    addChild(logo, kTagClearLogo, kTagClearLogo);
    // The steps add up to 0.35 + 0.2 + 0.5 = 1.05 s, the same wait as in the branch without a
    // picture.
    logo->runAction(sequence({scaleTo(kLogoGrow, 3.0f), scaleTo(kLogoSettle, 1.0f),
                              delay(kLogoHold), call([this] { gameEnd(); })}));
}

// Sets up one launcher per column, above the top edge; a full list makes another call do nothing.
// In a window 640 wide the columns are 64 apart, with centres at 32, 96 and so on up to 608.
// Launchers go into their own list and not through addEnemy(), so the stage step neither scrolls
// nor removes them.
void GameLayer::createRocket() {
    if (rocketLaunchers.size() >= kRocketLauncherCount) return;
    float column = winSize.width / 10;
    for (size_t i = 0; i < kRocketLauncherCount; ++i) {
        EnemySprite* launcher = EnemySprite::create(1, EnemySpriteTypeSmall, GunTypeRocket);
        if (!launcher) return;
        float x = column * 0.5f + column * static_cast<float>(i);
        float y = winSize.height + 1.5f * launcher->getBoundingBox().size.height;
        launcher->setPosition(x, y);
        launcher->setMovePoint(0);
        addChild(launcher, kTagEnemy, kTagEnemy);
        rocketLaunchers.push_back(launcher);
    }
}

// Takes effect once: the flag makes later calls return, whatever their argument. Call it after
// createRocket(), because on an empty list it would arm nothing and still use up that one time.
void GameLayer::setActiveRocket(bool active) {
    if (isRocketActive) return;
    isRocketActive = true;
    for (EnemySprite* launcher : rocketLaunchers) {
        launcher->addGun();
        launcher->setActive(active);
    }
}

void GameLayer::addRocket(EnemyBullet* rocket) {
    rockets.add(rocket);
}

void GameLayer::removeRocket(EnemyBullet* rocket) {
    // Unlist first: the list holds plain pointers, and detaching the rocket may free it.
    rockets.removeIf([rocket](const EnemyBullet* listed) { return listed == rocket; });
    rocket->removeFromParent(true);
}

void GameLayer::showAttackEffect(loom::Vec2 point) {
    loom::Sprite* spark = loom::Sprite::createWithSpriteFrameName("main_effect_hit_1.png");
    if (!spark) return;
    spark->setPosition(point);
    addChild(spark, kTagEffect, kTagEffect);
    auto* frames = AnimateCreator::createAnimate("main_effect_hit_%d.png", 1, 4, 0.1f);
    spark->runAction(frames ? sequence({frames, fadeOut(0.1f), removeSelf()})
                            : sequence({fadeOut(0.1f), removeSelf()}));
}
