/*
 * Takes the game's own headers where the compiler can find them and otherwise declares small types
 * of the same names, so code using PauseDelegate and GameMode compiles either way.
 */
#pragma once

// The play-side types the screens talk to.
#if __has_include("Game/PauseDelegate.h")
#include "Game/PauseDelegate.h"
#else
class PauseDelegate {
public:
    virtual ~PauseDelegate() = default;
    virtual void restartTouched() {}
    virtual void titleTouched() {}
    virtual void moreAppsTouched() {}
    virtual void playTouched() {}
};
#endif

#if __has_include("Game/GameMode.h")
#include "Game/GameMode.h"
#elif __has_include("Game/GameScene.h")
#include "Game/GameScene.h"
#else
enum GameMode { GameModeNormal = 0, GameModePremium = 1 };
#endif
