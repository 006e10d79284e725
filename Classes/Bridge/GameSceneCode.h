#pragma once

// The screen codes the host hears through onSceneEnter.
enum GameSceneCode {
    GameSceneCodeGame = 0,
    GameSceneCodeTitle = 1,
    GameSceneCodeResult = 2,
    GameSceneCodeHelp = 3,
    GameSceneCodePause = 4,
    GameSceneCodeSelect = 5,
};
