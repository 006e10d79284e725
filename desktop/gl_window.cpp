/*
 * Opens a window and keeps it only if SDL really gave the OpenGL driver, checked by name.
 */
#include "gl_window.h"

#include <string>

std::unique_ptr<loom::SdlRenderer> openGlWindow(PixelSize frame, Uint32 windowFlags,
                                                SDL_Window*& window) {
    SDL_Window* opened = SDL_CreateWindow("brevlin", 0, 0, frame.width, frame.height,
                                          SDL_WINDOW_OPENGL | windowFlags);
    if (!opened) return nullptr;
    auto renderer = loom::SdlRenderer::createForWindow(opened, "opengl", false);
    if (renderer && std::string(renderer->getDriverName()) == "opengl") {
        window = opened;
        return renderer;
    }
    // The renderer draws to this window, so it is destroyed first.
    renderer.reset();
    SDL_DestroyWindow(opened);
    return nullptr;
}
