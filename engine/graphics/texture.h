#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "base/result.h"

struct SDL_Surface;
struct SDL_Texture;

namespace loom {

// A decoded picture in RGBA (premultiplied alpha is NOT used). Its size stays true after
// its pixels are let go (a renderer holds its upload, or nothing draws it yet); a picture
// decoded from a file decodes again when its pixels are asked for after that.
class Texture : public Ref {
public:
    // The longest side a renderer takes (the common limit of GPU textures); a picture
    // that declares more is refused before it is decoded.
    static constexpr uint32_t kMaxSide = 16384;

    // Decodes a PNG (or any format SDL_image reads). Errors name the file and the reason.
    static Result<RefPtr<Texture>> load(const std::string& path);
    // Takes ownership of an RGBA32 surface (text rendering, tests).
    static RefPtr<Texture> fromSurface(SDL_Surface* surface, std::string name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Null once the pixels were released; the size is kept.
    SDL_Surface* getSurface() const { return surface_; }
    // The pixels, decoded from the picture's file again when they were released; null when
    // they cannot be had (a picture made in memory whose pixels went; a file that no longer
    // decodes, its reason logged).
    SDL_Surface* pixels();
    // Whether released pixels can come back: the picture was decoded from a file.
    bool canDecodeAgain() const { return fromFile_; }
    const std::string& getName() const { return name_; }
    void releasePixels();

private:
    Texture() = default;
    ~Texture() override;

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    bool fromFile_ = false;
};

}  // namespace loom
