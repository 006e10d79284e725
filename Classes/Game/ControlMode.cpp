/*
 * Works out what the keys and the pad drive by asking the running scene afresh on each call, so no
 * mode has to be stored here.
 */
#include "Game/ControlMode.h"

#include "Game/GameScene.h"
#include "core/controller.h"

ControlMode currentControlMode() {
    loom::Controller& controller = loom::Controller::instance();
    auto* game = dynamic_cast<GameScene*>(controller.getRunningScene());
    if (!game || controller.isInTransition() || game->getIsGameOver() ||
        game->getChildByTag(GameScene::kTagPauseLayer)) {
        return ControlMode::Menus;
    }
    return game->getIsGameStart() ? ControlMode::Steering : ControlMode::StartScreen;
}
