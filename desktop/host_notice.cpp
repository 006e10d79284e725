#include "host_notice.h"

#include <SDL.h>

#include <cstring>

#include "Game/GameScene.h"
#include "Utils/Stages.h"
#include "platform/log.h"

namespace {

// The dummy and offscreen drivers draw where nobody sees; a box there would wait
// for a click that never comes.
bool hasVisibleWindow() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

void showNotice(const std::string& text) {
    loom::logLine(loom::LogLevel::Info, "DesktopHost", "%s", text.c_str());
    if (!hasVisibleWindow()) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Brevlin", text.c_str(),
                                 SDL_GetKeyboardFocus()) != 0) {
        loom::logLine(loom::LogLevel::Warn, "DesktopHost", "cannot show a message: %s",
                      SDL_GetError());
    }
}

std::string bestsText() {
    std::string text = "Best per stage:";
    for (int stage = 1; stage <= kStageCount; ++stage) {
        text += "\nStage " + std::to_string(stage) + ": " +
                std::to_string(GameScene::getBestPoint(GameModeNormal, stage)) + "%";
    }
    return text;
}
