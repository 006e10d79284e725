#pragma once

#include <functional>

// Switches for play without the menus (desktop options, demos, tests).
struct PlayControls {
    // Enemy bullets and bodies do no harm while set.
    static void setInvincible(bool on);
    static bool isInvincible();
    // Called once per run when its result is decided (GameScene::gameClear); cleared is
    // true when the boss was destroyed. An empty function removes the listener.
    static void setRunEndListener(std::function<void(int stage, long long score, bool cleared)>);
    static void notifyRunEnd(int stage, long long score, bool cleared);
};
