#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/sprite_sheet.h"

namespace content {

// Where a frame's pixels lie in its atlas: a turned frame lies on its side.
struct Region {
    int x, y, w, h;
};

Region regionOf(const loom::SheetFrame& frame);

// A sheet read by the game's own sheet reader, with its atlas decoded as RGBA.
struct LoadedSheet {
    loom::SpriteSheet sheet;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> atlas{nullptr, SDL_FreeSurface};

    Uint32 pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(atlas->pixels) + y * atlas->pitch;
        return reinterpret_cast<const Uint32*>(row)[x];
    }
    // The pixel of a frame's picture at column u, row t from the top. A turned frame is
    // stored a quarter turn clockwise: its bottom-left corner is the region's top-left.
    Uint32 pictureAt(const loom::SheetFrame& frame, int u, int t) const {
        const auto x = static_cast<int>(frame.rect.origin.x);
        const auto y = static_cast<int>(frame.rect.origin.y);
        if (!frame.rotated) return pixel(x + u, y + t);
        return pixel(x + static_cast<int>(frame.rect.size.height) - 1 - t, y + u);
    }
    const loom::SheetFrame* find(const std::string& name) const {
        for (const loom::SheetFrame& frame : sheet.frames)
            if (frame.name == name) return &frame;
        return nullptr;
    }
};

// Reads the sheet `plist` into `out`; the reason it cannot, or "".
std::string loadSheet(const std::filesystem::path& plist, LoadedSheet& out);

}  // namespace content
