#pragma once

#include "core/controller.h"

// The folders under the content root that hold the game's files, in search order.
inline constexpr const char* kSearchFolders[] = {"particle", "images", "stages", "fonts", "sounds"};

// The application object the engine drives: display set-up, preloads, the first
// scene, and keeping a stage in play paused while the app is in the background.
class GameApp : public loom::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
