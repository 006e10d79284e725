#pragma once

#include <optional>

#include "Screens/ScreenSheet.h"
#include "core/controller.h"

// The folders under the content root that hold the game's files, in search order.
inline constexpr const char* kSearchFolders[] = {"particle", "images", "stages", "fonts", "sounds"};

// The sheet every screen draws its background from; the application holds it for the run.
inline constexpr const char* kSharedSheet = "main_back_all.plist";

// The application object the engine drives: display set-up, preloads, the first
// scene, and keeping a stage in play paused while the app is in the background.
//
// Of the sprite sheets it preloads only the one every screen shares; each screen holds
// the others it draws from while it lives, so a sheet is decoded when the first scene
// that uses it is built and is not kept once no scene uses it.
class GameApp : public loom::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::optional<ScreenSheet> sharedSheet_;
};
