#include "graphics/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>
#include <system_error>
#include <thread>

#include "data/file_text.h"
#include "graphics/png_header.h"
#include "platform/build_target.h"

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
    return fromSurface(rgba, path);
}

std::vector<Result<RefPtr<Texture>>> Texture::loadAll(const std::vector<std::string>& paths) {
    std::vector<std::optional<Result<RefPtr<Texture>>>> decoded(paths.size());
    // The PNG decoder's first use sets it up; do that here, not on several threads at once.
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!kHasThreads) {
            decoded[i].emplace(load(paths[i]));
            continue;
        }
        try {
            workers.emplace_back([&decoded, &paths, i] {
                decoded[i].emplace(load(paths[i]));
                // SDL keeps a failed decode's message per thread and frees it only when asked.
                SDL_TLSCleanup();
            });
        } catch (const std::system_error&) {
            decoded[i].emplace(load(paths[i]));  // no thread to spare: decode it here
        }
    }
    for (std::thread& worker : workers) worker.join();
    std::vector<Result<RefPtr<Texture>>> results;
    for (auto& result : decoded) results.push_back(std::move(*result));
    return results;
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

void Texture::releasePixels() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

}  // namespace loom
