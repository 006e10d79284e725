/*
 * Starts SDL_ttf on the first request and opens each pair of path and size once. The cache owns
 * the fonts it returns, so callers must not close them.
 */
#include "graphics/font_cache.h"

#include <SDL_ttf.h>

#include "platform/log.h"

namespace loom {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    // Fonts must be closed before SDL_ttf shuts down.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
    if (!ready_) {
        if (TTF_Init() != 0) {
            logLine(LogLevel::Error, "text", "cannot start SDL_ttf: %s", TTF_GetError());
            return nullptr;
        }
        ready_ = true;
    }
    const auto key = std::make_pair(path, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // Failures are not stored, so the next request tries again and warns again.
    if (!font) {
        logLine(LogLevel::Warn, "text", "%s: cannot open font: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

}  // namespace loom
