/*
 * Reads a sheet with the game's parser, decodes its texture and works out which atlas rectangle a
 * frame fills.
 */
#include "loaded_sheet.h"

#include <SDL_image.h>

namespace content {

Region regionOf(const loom::SheetFrame& frame) {
    // The rect keeps the upright size, so a turned 30x50 frame fills 50x30 of the atlas.
    const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return {static_cast<int>(frame.rect.origin.x), static_cast<int>(frame.rect.origin.y),
            static_cast<int>(w), static_cast<int>(h)};
}

std::string loadSheet(const std::filesystem::path& plist, LoadedSheet& out) {
    auto parsed = loom::loadSpriteSheet(plist.string());
    if (!parsed) return parsed.error();
    out.sheet = parsed.value();
    SDL_Surface* loaded = IMG_Load(out.sheet.texturePath.c_str());
    if (!loaded) return out.sheet.texturePath + ": " + IMG_GetError();
    // LoadedSheet::pixel reads whole Uint32s, so the atlas needs four bytes a pixel.
    out.atlas.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    return out.atlas ? "" : SDL_GetError();
}

}  // namespace content
