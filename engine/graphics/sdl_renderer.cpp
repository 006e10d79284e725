/*
 * Turns quads given in design points into SDL vertices and replays them to an SDL renderer once
 * per frame. After beginFrame empties frame_, drawQuad and fillWindow only append vertices,
 * indices and runs to it, in drawing order. endFrame compares frame_ with previous_, submits it if
 * needed and then swaps the two, so previous_ holds the frame just ended, which the pixel readers
 * may still have to draw. Texture uploads are made on demand by uploadFor, from prepare or submit,
 * and dropped at the end of a frame. The software_ flag, set once in the constructor, decides how
 * textured quads are cut up and whether their texture coordinates are inset.
 */
#include "graphics/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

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
    // Corners come as bl, br, tr, tl, so this is the bottom edge and the next one the left side.
    // The comparisons with zero are exact: a quad tilted even slightly does not count as upright.
    const Vec2 edge = q.pos[1] - q.pos[0];
    const Vec2 side = q.pos[3] - q.pos[0];
    const bool upright = (edge.x == 0 && side.y == 0) || (edge.y == 0 && side.x == 0);
    const Vec2 uvEdge = q.uv[1] - q.uv[0];
    // A sprite stored turned and drawn straight has edge.x != 0 but uvEdge.x == 0, so it counts.
    // Turned a further quarter on screen, both are 0 and it does not, since edge and texture then
    // run the same way again.
    return upright && ((edge.x == 0) != (uvEdge.x == 0));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        logLine(LogLevel::Error, kTag, "cannot make a %dx%d frame surface: %s", width, height,
                SDL_GetError());
        return nullptr;
    }
    // The software renderer draws into the surface without owning it, so the surface must outlive
    // the renderer. The SdlRenderer takes both over; if this step fails, the surface has to be
    // freed here.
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
    // An index of -1 leaves the choice to SDL, which takes the first driver that fits the flags.
    // An unknown driver name ends up here as well, after a warning.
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
        // The fallback ignores the requested driver and drops vsync, asking only for software
        // drawing.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logLine(LogLevel::Error, kTag, "cannot make a renderer: %s", SDL_GetError());
        return nullptr;
    }
    // The viewport starts as the whole output, measured in pixels, which can differ from the
    // window size on high-density displays. A letterboxed frame needs setViewport afterwards.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, {0, 0, w, h}));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Rect viewport)
    : renderer_(renderer), target_(target), viewport_(viewport) {
    SDL_RendererInfo info;
    // The renderer itself is asked, not the factory that made it, so the software fallback in
    // createForWindow is recognised too.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // This mode applies to fills and to quads without a texture; textures carry their own blend
    // mode, set in uploadFor.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Room for 1024 plain quads at 4 vertices and 6 indices each; the vectors still grow beyond
    // that.
    frame_.vertices.reserve(4096);
    frame_.indices.reserve(6144);
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer that made them and go with it, so they must be destroyed
    // before it, and the renderer before the surface it draws into.
    for (auto& [texture, upload] : uploads_) SDL_DestroyTexture(upload.sdl);
    uploads_.clear();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void SdlRenderer::setViewport(SDL_Rect frame) {
    viewport_ = frame;
    redrawNextFrame();
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

const char* SdlRenderer::getDriverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void SdlRenderer::prepare(Texture& texture) {
    // The result can be ignored: uploadFor logs a failure and remembers it for the later draw.
    if (!software_) (void)uploadFor(&texture);
}

void SdlRenderer::beginFrame(Size design) {
    frame_.vertices.clear();
    frame_.indices.clear();
    frame_.runs.clear();
    // With a viewport 960 pixels wide and a design width of 480, the scale is 2. Height plays no
    // part, and a zero design width falls back to 1 instead of dividing by zero.
    scale_ = design.width > 0 ? static_cast<float>(viewport_.w) / design.width : 1.0f;
    frameHeight_ = static_cast<float>(viewport_.h);
}

SDL_Texture* SdlRenderer::uploadFor(Texture* texture) {
    auto found = uploads_.find(texture);
    if (found != uploads_.end()) return found->second.sdl;
    SDL_Texture* sdl = nullptr;
    // This may read and decode the file again if the pixels were let go earlier, and gives null if
    // they cannot be had.
    SDL_Surface* pixels = texture->pixels();
    if (pixels) sdl = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!sdl) {
        logLine(LogLevel::Error, kTag, "%s: cannot upload texture: %s", texture->getName().c_str(),
                pixels ? SDL_GetError() : "no pixels");
    } else {
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        // SDL has copied the pixels into its texture by now, so the surface is no longer needed
        // for drawing. Pixels that cannot be decoded again stay unless releasePixelsOnUpload was
        // called.
        if (releasesPixels_ || texture->canDecodeAgain()) texture->releasePixels();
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
        // Positions are relative to the viewport's corner, as submit sets the viewport before
        // drawing. At scale 2 and a frame height of 640, a point at y = 10 lands at 640 - 20 =
        // 620.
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
    // Tests the bounding box, before any run is started, so an unseen quad with another texture
    // does not split the run around it. A quad that just touches the border is kept.
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(viewport_.w) ||
        minY > static_cast<float>(viewport_.h)) {
        return;  // wholly outside the frame
    }
    // The check for fills is needed because a fill also has a null texture: without it, a plain
    // quad after a fill would join the fill's run and never be drawn.
    if (frame_.runs.empty() || frame_.runs.back().fills ||
        frame_.runs.back().texture.get() != texture)
        startRun(texture);
    if (software_ && texture) {
        pushSoftwareQuad(corners, isQuarterTurned(quad), maxX - minX, maxY - minY);
        return;
    }
    std::vector<SDL_Vertex>& vertices = frame_.vertices;
    // Indices count from the run's first vertex, not the frame's. The second quad of a run has
    // base 4 and adds 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(vertices.size() - frame_.runs.back().firstVertex);
    vertices.insert(vertices.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) frame_.indices.push_back(base + i);
}

void SdlRenderer::startRun(Texture* texture) {
    frame_.runs.push_back(
        Run{RefPtr<Texture>(texture), frame_.vertices.size(), frame_.indices.size(), false, {}});
}

void SdlRenderer::pushSoftwareQuad(const SDL_Vertex (&corners)[4], bool quarterTurned, float width,
                                   float height) {
    // SDL's software triangle filler overflows its fixed-point texture maths on
    // big triangles (a background stored turned in its sheet crashes it,
    // SDL 2.26), so big quads go out as a grid of small ones. The grid points
    // are shared, so neighbouring pieces meet without seams.
    const int columns = std::max(1, static_cast<int>(std::ceil(width / kSoftwarePiecePixels)));
    // A quad 300 x 100 pixels becomes ceil(300 / 128) = 3 columns and 1 row, with (3 + 1) * (1 +
    // 1) = 8 grid vertices. The minimum of 1 keeps a quad of zero width or height from dividing by
    // zero below.
    const int rows = std::max(1, static_cast<int>(std::ceil(height / kSoftwarePiecePixels)));
    const auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t,
                           a.position.y + (b.position.y - a.position.y) * t},
                          a.color,
                          {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                           a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
    };
    std::vector<SDL_Vertex>& vertices = frame_.vertices;
    std::vector<int>& indices = frame_.indices;
    const size_t origin = frame_.runs.back().firstVertex;
    const int base = static_cast<int>(vertices.size() - origin);
    // Each row runs from the left side to the right side of the quad, from the bottom up,
    // interpolating position and texture coordinates together.
    for (int row = 0; row <= rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        const SDL_Vertex left = lerp(corners[0], corners[3], t);
        const SDL_Vertex right = lerp(corners[1], corners[2], t);
        for (int col = 0; col <= columns; ++col) {
            vertices.push_back(
                lerp(left, right, static_cast<float>(col) / static_cast<float>(columns)));
        }
    }
    // Gives an index within the run. With 3 columns, at(1, 1) is base + 1 * 4 + 1 = base + 5.
    const auto at = [&](int col, int row) { return base + row * (columns + 1) + col; };
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int bl = at(col, row), br = at(col + 1, row), tr = at(col + 1, row + 1),
                      tl = at(col, row + 1);
            if (!quarterTurned) {
                for (int i : {bl, br, tr, bl, tr, tl}) indices.push_back(i);
                continue;
            }
            // The same filler takes two triangles making an upright rectangle for a
            // plain copy and loses the quarter turn between corners and texture;
            // a fan around the centre is never taken for a rectangle.
            const int centre = static_cast<int>(vertices.size() - origin);
            // Centres are appended behind the whole grid, so the indices from at() stay right.
            // lerp returns a new vertex before push_back can move the storage its arguments refer
            // to. The origin is added back because bl and tr count from the run's start.
            vertices.push_back(lerp(vertices[origin + static_cast<size_t>(bl)],
                                    vertices[origin + static_cast<size_t>(tr)], 0.5f));
            for (int i : {centre, bl, br, centre, br, tr, centre, tr, tl, centre, tl, bl}) {
                indices.push_back(i);
            }
        }
    }
}

void SdlRenderer::fillWindow(Color4B color) {
    // The current ends of both arrays are recorded although a fill adds nothing to them: submit
    // takes them as the end of the run before.
    frame_.runs.push_back(
        Run{RefPtr<Texture>(), frame_.vertices.size(), frame_.indices.size(), true, color});
}

void SdlRenderer::endFrame() {
    frame_.valid = true;
    // The comparison is made only when skipping is on. An invalid previous_, as before the first
    // frame or after setViewport, makes it fail, so the frame is drawn.
    drewLastFrame_ = !skipsUnchanged_ || !frame_.sameAs(previous_);
    if (drewLastFrame_) {
        submit(frame_);
    } else {
        submissionsLastFrame_ = 0;
    }
    // The swap happens for a skipped frame too, since drawSkippedFrame draws from previous_. It
    // also keeps both frames' storage in use.
    std::swap(frame_, previous_);
    frame_.runs.clear();  // lets go of the textures only the older frame drew
    // Must follow the clearing of the runs: their references would otherwise keep the count above
    // one and the uploads alive.
    dropUnusedUploads();
}

void SdlRenderer::drawSkippedFrame() {
    // The flag is set after drawing, so several reads of one frame draw it once. drewLastFrame()
    // then reports true as well.
    if (drewLastFrame_) return;
    submit(previous_);
    drewLastFrame_ = true;
}

void SdlRenderer::submit(const Frame& frame) {
    // Clearing ignores the viewport, so the letterbox bars come out black too.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &viewport_);
    int submissions = 0;
    const std::vector<Run>& runs = frame.runs;
    for (size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (run.fills) {
            SDL_SetRenderDrawColor(renderer_, run.fill.r, run.fill.g, run.fill.b, run.fill.a);
            // A null rectangle covers the current viewport, so the bars outside it stay black.
            // Fills are not counted as submissions.
            SDL_RenderFillRect(renderer_, nullptr);
            continue;
        }
        const bool last = r + 1 == runs.size();
        // A run stores only its starts; it ends where the next one begins, or at the end of the
        // arrays for the last run.
        const size_t vertexEnd = last ? frame.vertices.size() : runs[r + 1].firstVertex;
        const size_t indexEnd = last ? frame.indices.size() : runs[r + 1].firstIndex;
        SDL_Texture* sdl = run.texture ? uploadFor(run.texture.get()) : nullptr;
        // A texture that failed to upload draws nothing rather than a coloured block.
        if (run.texture && !sdl) continue;
        SDL_RenderGeometry(renderer_, sdl, frame.vertices.data() + run.firstVertex,
                           static_cast<int>(vertexEnd - run.firstVertex),
                           frame.indices.data() + run.firstIndex,
                           static_cast<int>(indexEnd - run.firstIndex));
        ++submissions;
    }
    submissionsLastFrame_ = submissions;
}

// SDL_Vertex holds floats and four bytes of colour without padding, so comparing the bytes
// compares the values (a redraw at worst, for -0 against 0).
static_assert(sizeof(SDL_Vertex) == 5 * sizeof(float));

bool SdlRenderer::Frame::sameAs(const Frame& other) const {
    // Equal sizes are settled first, so the loop and the byte comparison below stay within both
    // frames.
    if (!valid || !other.valid || runs.size() != other.runs.size() ||
        vertices.size() != other.vertices.size() || indices != other.indices) {
        return false;
    }
    for (size_t r = 0; r < runs.size(); ++r) {
        const Run& a = runs[r];
        const Run& b = other.runs[r];
        if (a.texture.get() != b.texture.get() || a.firstVertex != b.firstVertex ||
            a.firstIndex != b.firstIndex || a.fills != b.fills || !(a.fill == b.fill)) {
            return false;
        }
    }
    // The empty case is handled apart because memcmp must not be given a null pointer, even for
    // zero bytes.
    return vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(),
                                           vertices.size() * sizeof(SDL_Vertex)) == 0;
}

void SdlRenderer::dropUnusedUploads() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // A count of one means only this map still refers to the texture. Erasing the entry then
        // releases that reference, so the SDL texture is destroyed first, while the entry still
        // exists.
        if (it->second.texture->referenceCount() == 1) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

Result<void> SdlRenderer::saveScreenshot(const std::string& path) {
    drawSkippedFrame();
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
    drawSkippedFrame();
    Uint8 rgba[4] = {0, 0, 0, 0};
    // The rectangle is in output pixels, so the viewport's origin is added to the frame position.
    const SDL_Rect rect{viewport_.x + x, viewport_.y + y, 1, 1};
    SDL_RenderSetViewport(renderer_, &viewport_);
    // The pitch of 4 bytes is one RGBA pixel. If reading fails, the warning is logged and the
    // zeros set above come back as transparent black.
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        logLine(LogLevel::Warn, kTag, "cannot read pixel %d,%d: %s", x, y, SDL_GetError());
    }
    return Color4B{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace loom
