/*
 * On each update, works out whether a stage is in play and touches SDL's cursor and the log only
 * when that answer differs from the one last applied.
 */
#include "pointer_visibility.h"

#include <SDL.h>

#include "Game/GameScene.h"
#include "core/controller.h"
#include "platform/log.h"

bool stageInPlay() {
    loom::Controller& controller = loom::Controller::instance();
    const auto* game = loom::nodeCast<GameScene>(controller.getRunningScene());
    return game && game->getIsGameStart() && !game->getIsGameOver() && !controller.isPaused();
}

void PointerVisibility::update() {
    const bool hide = stageInPlay();
    if (hide == hidden_) return;
    hidden_ = hide;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    loom::logLine(loom::LogLevel::Debug, "window", "pointer %s", hide ? "hidden" : "shown");
}
