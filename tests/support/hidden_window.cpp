#include "hidden_window.h"

namespace loom::test {

HiddenWindow::HiddenWindow(int width, int height) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    // No accelerated renderer on the dummy driver: the software fallback must do.
    if (window_) renderer_ = SdlRenderer::createForWindow(window_, nullptr, false);
}

HiddenWindow::~HiddenWindow() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

}  // namespace loom::test
