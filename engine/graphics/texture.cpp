#include "graphics/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "data/file_text.h"
#include "graphics/png_header.h"
#include "platform/log.h"

namespace loom {

namespace {

// Wraps a freshly made texture: the handle takes over the creator's reference.
RefPtr<Texture> adopt(Texture* texture) {
    RefPtr<Texture> handle(texture);
    texture->release();
    return handle;
}

// Every picture is kept as RGBA32 so the renderers and screenshots read one layout.
SDL_Surface* toRgba32(SDL_Surface* surface) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

Result<RefPtr<Texture>> Texture::load(const std::string& path) {
    using R = Result<RefPtr<Texture>>;
    auto bytes = readFileText(path);
    if (!bytes) return R::failure(bytes.error());
    // A few bytes of header can claim any size, and decoding allocates for it first.
    if (auto size = readPngSize(bytes.value());
        size && (size->width > kMaxSide || size->height > kMaxSide)) {
        return R::failure(path + ": picture of " + std::to_string(size->width) + "x" +
                          std::to_string(size->height) + " pixels, larger than " +
                          std::to_string(kMaxSide) + " a side");
    }
    // SDL_image needs no video subsystem, so headless runs decode real pictures.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!decoded) return R::failure(path + ": cannot decode picture: " + IMG_GetError());
    SDL_Surface* rgba = toRgba32(decoded);
    if (!rgba) return R::failure(path + ": cannot convert picture to RGBA: " + SDL_GetError());
    RefPtr<Texture> texture = fromSurface(rgba, path);
    texture->fromFile_ = true;
    return texture;
}

RefPtr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name) {
    Texture* texture = new Texture();
    texture->surface_ = surface ? toRgba32(surface) : nullptr;
    if (texture->surface_) {
        texture->width_ = texture->surface_->w;
        texture->height_ = texture->surface_->h;
    }
    texture->name_ = std::move(name);
    return adopt(texture);
}

Texture::~Texture() {
    releasePixels();
}

SDL_Surface* Texture::pixels() {
    if (surface_ || !fromFile_) return surface_;
    Result<RefPtr<Texture>> again = load(name_);
    if (!again) {
        logLine(LogLevel::Error, "texture", "%s", again.error().c_str());
        return nullptr;
    }
    std::swap(surface_, again.value()->surface_);
    return surface_;
}

void Texture::releasePixels() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

}  // namespace loom
