/*
 * Builds the target scene first and then hands it to the controller with the shared fade, so the
 * running scene stays until its successor exists. When a builder returns null, replaceWith does
 * nothing and the current screen simply remains.
 */
#include "Screens/SceneFlow.h"

#include "Game/GameScene.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/SoundManager.h"
#include "core/controller.h"

namespace {

void replaceWith(loom::Scene* scene) {
    if (scene) loom::Controller::instance().replaceScene(scene, SceneFlow::kFadeSeconds);
}

}  // namespace

namespace SceneFlow {

void playEnterEffect() {
    SoundManager::getInstance()->playSound(kEnterEffect, false, 1.0f, 0.0f, 1.0f);
}

void toTitle() {
    replaceWith(TitleLayer::scene());
}

void toSelect(bool restartMusic) {
    replaceWith(SelectScene::sceneFrom(restartMusic));
}

void toPlay() {
    replaceWith(GameScene::sceneWithGameModeOrTitle(GameModeNormal));
}

}  // namespace SceneFlow
