#pragma once

#include "core/controller.h"

// The folders under the content root that hold the game's files, in search order.
inline constexpr const char* kSearchFolders[] = {"particle", "images", "stages", "fonts", "sounds"};

// The game's fonts; screens pick one by its index (1 is the pixel font).
inline constexpr const char* kFontList[] = {"Basic.ttf", "PixelMplus10-Regular.ttf",
                                            "Yasashi-font.ttf"};

// The application object the engine drives: display set-up, preloads, the first
// scene, and keeping a stage in play paused while the app is in the background.
class GameApp : public loom::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
