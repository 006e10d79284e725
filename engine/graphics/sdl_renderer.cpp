/*
 * Draws quads through an SDL renderer, either in software into a surface it owns or into a window.
 * beginFrame fixes the scale and clears, drawQuad turns points into pixels and queues vertices,
 * and flush sends the queue as one geometry call. A flush comes when the texture changes, before a
 * fill and at endFrame. Textures are uploaded at their first flush and stay cached until endFrame
 * finds that the cache holds the last reference. Showing a window's frame is a separate step,
 * present().
 */
#include "graphics/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "graphics/png_write.h"
#include "graphics/texel_inset.h"
#include "graphics/texture.h"
#include "platform/log.h"

namespace loom {

namespace {

constexpr const char* kTag = "render";
// The largest side, in pixels, of a textured piece the software renderer gets.
constexpr float kSoftwarePiecePixels = 128.0f;

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// An upright rectangle on screen whose texture runs across it a quarter turned:
// its bottom edge is vertical in the texture, or the other way round.
bool isQuarterTurned(const Quad& q) {
    // The comparisons are exact, so a quad turned even slightly is not upright. With a horizontal
    // bottom edge, edge.x is not 0; a frame stored turned has uvEdge.x == 0 there, so the two
    // tests differ and the result is true.
    const Vec2 edge = q.pos[1] - q.pos[0];
    const Vec2 side = q.pos[3] - q.pos[0];
    const bool upright = (edge.x == 0 && side.y == 0) || (edge.y == 0 && side.x == 0);
    const Vec2 uvEdge = q.uv[1] - q.uv[0];
    return upright && ((edge.x == 0) != (uvEdge.x == 0));
}

}  // namespace

// The returned object owns both the software renderer and the surface it draws into; if the
// renderer cannot be made, the surface is freed here.
std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        logLine(LogLevel::Error, kTag, "cannot make a %dx%d frame surface: %s", width, height,
                SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        logLine(LogLevel::Error, kTag, "cannot make a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, target, {0, 0, width, height}));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, const char* driver,
                                                          bool vsync) {
    // -1 lets SDL pick the first driver that supports the requested flags, which is also what an
    // unknown driver name falls back to.
    int index = -1;
    if (driver) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, driver) == 0)
                index = i;
        }
        if (index < 0)
            logLine(LogLevel::Warn, kTag, "no render driver \"%s\"; using the default", driver);
    }
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | sync);
    if (!renderer) {
        logLine(LogLevel::Warn, kTag, "no accelerated renderer (%s); drawing in software",
                SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logLine(LogLevel::Error, kTag, "cannot make a renderer: %s", SDL_GetError());
        return nullptr;
    }
    int w = 0;
    int h = 0;
    // The output size is in pixels and can exceed the window size on high-density displays. The
    // whole output is the frame until setViewport() says otherwise.
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, {0, 0, w, h}));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Rect viewport)
    : renderer_(renderer), target_(target), viewport_(viewport) {
    SDL_RendererInfo info;
    // Asked of SDL rather than passed in, because createForWindow may also end up with a software
    // renderer. The flag decides how drawQuad treats textured quads.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Room for 1024 plain quads at 4 vertices and 6 indices each; the vectors still grow beyond
    // that.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer, since SDL_DestroyRenderer frees the renderer's textures
    // itself and would leave these pointers dangling. The target surface goes last because the
    // software renderer draws into it.
    for (auto& [texture, upload] : uploads_) SDL_DestroyTexture(upload.sdl);
    uploads_.clear();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

// Call this between frames: the scale and frame height are taken from the viewport only in
// beginFrame, while drawQuad's visibility test reads it directly.
void SdlRenderer::setViewport(SDL_Rect frame) {
    viewport_ = frame;
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

const char* SdlRenderer::getDriverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void SdlRenderer::beginFrame(Size design) {
    submissions_ = 0;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;

    // Width alone sets the scale: a 640 pixel viewport showing 320 points gives 2. An empty design
    // width falls back to 1 instead of dividing by zero.
    scale_ = design.width > 0 ? static_cast<float>(viewport_.w) / design.width : 1.0f;
    frameHeight_ = static_cast<float>(viewport_.h);

    // Clearing ignores the viewport, so the letterbox bars come out black too.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // From here on SDL places geometry relative to the frame's top-left corner, so drawQuad adds
    // no letterbox offset.
    SDL_RenderSetViewport(renderer_, &viewport_);
}

// Each cache entry holds a reference to its texture, so a key's address cannot be reused by
// another texture while the entry exists. The result is null when the upload failed, now or
// earlier.
SDL_Texture* SdlRenderer::uploadFor(Texture* texture) {
    auto found = uploads_.find(texture);
    if (found != uploads_.end()) return found->second.sdl;
    SDL_Texture* sdl = nullptr;
    if (texture->getSurface()) sdl = SDL_CreateTextureFromSurface(renderer_, texture->getSurface());
    if (!sdl) {
        logLine(LogLevel::Error, kTag, "%s: cannot upload texture: %s", texture->getName().c_str(),
                texture->getSurface() ? SDL_GetError() : "no pixels");
    } else {
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        // The pixels may go only now, once SDL has copied them into its own texture.
        if (releasesPixels_) texture->releasePixels();
    }
    // A failed upload is remembered too, so the error is logged once.
    uploads_.emplace(texture, Upload{RefPtr<Texture>(texture), sdl});
    return sdl;
}

void SdlRenderer::drawQuad(Texture* texture, const Quad& quad) {
    SDL_Vertex corners[4];
    const SDL_Color color = toSdl(quad.color);
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) {
        // Points count up from the bottom, pixels down from the top: at scale 2 in a 480 pixel
        // high frame, point (10, 20) becomes pixel (20, 440).
        pixels[i] = {quad.pos[i].x * scale_, frameHeight_ - quad.pos[i].y * scale_};
    }
    Vec2 uv[4] = {quad.uv[0], quad.uv[1], quad.uv[2], quad.uv[3]};
    // Only the accelerated renderers filter linearly; the software one samples
    // the nearest texel and needs no inset.
    if (texture && !software_) {
        insetToTexelCentres(uv, pixels, static_cast<float>(texture->getPixelsWide()),
                            static_cast<float>(texture->getPixelsHigh()));
    }
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p{pixels[i].x, pixels[i].y};
        corners[i] = SDL_Vertex{p, color, SDL_FPoint{uv[i].x, uv[i].y}};
        minX = i == 0 ? p.x : std::min(minX, p.x);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    // The test uses the quad's bounding box, so a turned quad may pass without showing. Returning
    // before the texture check means that a hidden quad never splits a batch.
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(viewport_.w) ||
        minY > static_cast<float>(viewport_.h)) {
        return;  // wholly outside the frame
    }
    // The flush must come before the assignment, because it draws the queued quads with the old
    // batchTexture_. Untextured quads form batches of their own under null.
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    // Untextured quads skip the splitting, as the trouble it avoids lies in the filler's texture
    // maths.
    if (software_ && texture) {
        pushSoftwareQuad(corners, isQuarterTurned(quad), maxX - minX, maxY - minY);
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // Two triangles, bl-br-tr and bl-tr-tl, offset by base because earlier quads of the batch
    // share the buffer.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderer::pushSoftwareQuad(const SDL_Vertex (&corners)[4], bool quarterTurned, float width,
                                   float height) {
    // SDL's software triangle filler overflows its fixed-point texture maths on
    // big triangles (a background stored turned in its sheet crashes it,
    // SDL 2.26), so big quads go out as a grid of small ones. The grid points
    // are shared, so neighbouring pieces meet without seams.
    const int columns = std::max(1, static_cast<int>(std::ceil(width / kSoftwarePiecePixels)));
    // A height of 300 gives ceil(2.34) = 3 rows. The minimum of 1 keeps a flat quad from causing a
    // division by zero below.
    const int rows = std::max(1, static_cast<int>(std::ceil(height / kSoftwarePiecePixels)));
    // The colour is copied from a, which is enough because drawQuad gives all four corners the
    // same one.
    const auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t,
                           a.position.y + (b.position.y - a.position.y) * t},
                          a.color,
                          {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                           a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
    };
    const int base = static_cast<int>(vertices_.size());
    for (int row = 0; row <= rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        const SDL_Vertex left = lerp(corners[0], corners[3], t);
        const SDL_Vertex right = lerp(corners[1], corners[2], t);
        for (int col = 0; col <= columns; ++col) {
            vertices_.push_back(
                lerp(left, right, static_cast<float>(col) / static_cast<float>(columns)));
        }
    }
    // Grid points were pushed row by row with columns + 1 in each: with 3 columns, at(1, 2) is
    // base + 2 * 4 + 1 = base + 9. Fan centres are appended after the whole grid, so these indices
    // stay valid.
    const auto at = [&](int col, int row) { return base + row * (columns + 1) + col; };
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int bl = at(col, row), br = at(col + 1, row), tr = at(col + 1, row + 1),
                      tl = at(col, row + 1);
            if (!quarterTurned) {
                for (int i : {bl, br, tr, bl, tr, tl}) indices_.push_back(i);
                continue;
            }
            // The same filler takes two triangles making an upright rectangle for a
            // plain copy and loses the quarter turn between corners and texture;
            // a fan around the centre is never taken for a rectangle.
            const int centre = static_cast<int>(vertices_.size());
            // The middle of the bl-tr diagonal is the centre of the piece. lerp has built its
            // result before push_back runs, so growing the vector cannot invalidate the references
            // it reads.
            vertices_.push_back(
                lerp(vertices_[static_cast<size_t>(bl)], vertices_[static_cast<size_t>(tr)], 0.5f));
            for (int i : {centre, bl, br, centre, br, tr, centre, tr, tl, centre, tl, bl}) {
                indices_.push_back(i);
            }
        }
    }
}

void SdlRenderer::flush() {
    if (indices_.empty()) return;
    // Uploading here rather than in drawQuad means that a texture whose quads are all outside the
    // frame is never uploaded.
    SDL_Texture* sdl = batchTexture_ ? uploadFor(batchTexture_) : nullptr;
    // A texture that failed to upload draws nothing rather than a coloured block.
    if (!batchTexture_ || sdl) {
        SDL_RenderGeometry(renderer_, sdl, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++submissions_;
    }
    // Cleared even when nothing was drawn, or the quads of a failed texture would be drawn with
    // the next batch.
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::fillWindow(Color4B color) {
    // Quads queued so far must be drawn first, or they would land on top of the fill.
    flush();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // A null rect fills the current viewport, so the letterbox bars stay untouched. The blend mode
    // set in the constructor makes the colour's alpha count. Fills are not included in
    // submissions_.
    SDL_RenderFillRect(renderer_, nullptr);
}

// The last batch has to go out before unused uploads are dropped, since flushing may still need or
// create one. The count is copied so that it stays readable while the next frame is being counted.
void SdlRenderer::endFrame() {
    flush();
    batchTexture_ = nullptr;
    submissionsLastFrame_ = submissions_;
    dropUnusedUploads();
}

void SdlRenderer::dropUnusedUploads() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // A count of 1 is the cache's own reference, so nobody else can draw this texture any more
        // and erasing the entry lets it go. Failed uploads, with a null sdl, are forgotten in the
        // same way.
        if (it->second.texture->referenceCount() == 1) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

// In a window, call this after endFrame(), which sends the last batch, and before present(), after
// which SDL no longer guarantees the back buffer's contents.
Result<void> SdlRenderer::saveScreenshot(const std::string& path) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, viewport_.w, viewport_.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return Result<void>::failure(path + ": cannot make a picture: " + SDL_GetError());
    // Reading with a null rect takes the viewport: the frame without the letterbox.
    SDL_RenderSetViewport(renderer_, &viewport_);
    Result<void> result;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch) != 0) {
        result = Result<void>::failure(path + ": cannot read the frame: " + SDL_GetError());
    } else {
        result = savePng(shot, path);
    }
    SDL_FreeSurface(shot);
    return result;
}

Color4B SdlRenderer::readPixel(int x, int y) {
    Uint8 rgba[4] = {0, 0, 0, 0};
    // An explicit rect counts from the output's corner, not the viewport's, so the frame's origin
    // is added: with a 40 pixel bar on the left, x = 5 reads column 45.
    const SDL_Rect rect{viewport_.x + x, viewport_.y + y, 1, 1};
    SDL_RenderSetViewport(renderer_, &viewport_);
    // The pitch of 4 is one RGBA pixel. A failed read logs a warning and returns the zeros set
    // above, transparent black.
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        logLine(LogLevel::Warn, kTag, "cannot read pixel %d,%d: %s", x, y, SDL_GetError());
    }
    return Color4B{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace loom
