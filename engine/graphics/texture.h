#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"
#include "base/result.h"

struct SDL_Surface;
struct SDL_Texture;

namespace loom {

// A decoded picture in RGBA (premultiplied alpha is NOT used). The pixels stay in
// memory, so sizes are true in headless runs, until a program with a single renderer
// lets them go once that renderer holds its upload.
class Texture : public Ref {
public:
    // The longest side a renderer takes (the common limit of GPU textures); a picture
    // that declares more is refused before it is decoded.
    static constexpr uint32_t kMaxSide = 16384;

    // Decodes a PNG (or any format SDL_image reads). Errors name the file and the reason.
    static Result<RefPtr<Texture>> load(const std::string& path);
    // Decodes several pictures side by side, one thread each (start-up is mostly PNG
    // decoding); the results come in the order of the paths. The textures are made on
    // their own threads but handed over only once all are done, so callers see one thread.
    static std::vector<Result<RefPtr<Texture>>> loadAll(const std::vector<std::string>& paths);
    // Takes ownership of an RGBA32 surface (text rendering, tests).
    static RefPtr<Texture> fromSurface(SDL_Surface* surface, std::string name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Null once the pixels were released; the size is kept.
    SDL_Surface* getSurface() const { return surface_; }
    const std::string& getName() const { return name_; }
    void releasePixels();

private:
    Texture() = default;
    ~Texture() override;

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
};

}  // namespace loom
