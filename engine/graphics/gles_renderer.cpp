/*
 * Collects a frame's quads on the CPU and submits them to GL ES 2 together. contextCreated must
 * succeed before endFrame draws anything; beginFrame then empties the vertex and run lists,
 * drawQuad and fillWindow append to them, and endFrame sends the vertices and draws run by run.
 * Textures are uploaded on first use by textureFor, and each entry holds a reference, which lets
 * dropUnusedUploads recognise those nobody else holds. The viewport rectangle is counted from the
 * top of the output, so the GL calls that take a position flip its y.
 */
#include "graphics/gles_renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "graphics/gles_program.h"
#include "graphics/gles_quad_shader.h"
#include "graphics/png_write.h"
#include "graphics/texel_inset.h"
#include "graphics/texture.h"
#include "platform/log.h"

namespace loom {

namespace {

constexpr const char* kTag = "render";

// Expects tightly packed RGBA rows. GL copies the pixels during the call, so the caller may free
// them afterwards; the new texture is left bound.
GLuint makeTexture(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter reads mipmaps. Only level 0 is supplied here, so with that
    // default the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sizes need not be powers of two: ES 2 then allows only clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Set each time because the host shares this state. RGBA rows are a multiple of four bytes
    // long, so at 4 GL expects no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

}  // namespace

bool GlesRenderer::contextCreated() {
    if (ready_ && stillSetUp()) {
        // The host called again on a context that lives on: what was made in it is kept,
        // not made again beside itself (nor deleted and uploaded again, which the driver
        // may hold on to until its queued frames are done).
        logLine(LogLevel::Debug, kTag, "GL ES context already set up; keeping it");
        return true;
    }
    // Whatever was made in a lost context went with it, and its names may now be the new
    // context's objects: they are forgotten, never deleted.
    ready_ = false;
    // Also lets go of the texture references; each texture is uploaded afresh the next time a run
    // uses it.
    uploads_.clear();
    program_ = buffer_ = white_ = 0;
    // glGetString returns null when no context is current, which makes it the test here and in
    // stillSetUp and canDraw.
    if (!glGetString(GL_VERSION)) {
        logLine(LogLevel::Error, kTag, "no GL ES context is current on the engine thread");
        return false;
    }
    auto program = buildGlesProgram(kQuadVertexShader, kQuadFragmentShader, kQuadAttributes);
    if (!program) {
        logLine(LogLevel::Error, kTag, "GL ES: %s", program.error().c_str());
        return false;
    }
    program_ = program.value();
    frameLocation_ = glGetUniformLocation(program_, "uFrame");
    // glUniform calls act on the program in use, so this comes before the sampler is set. The
    // sampler's 0 means texture unit GL_TEXTURE0, the one endFrame activates.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenBuffers(1, &buffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // White multiplied by the vertex colour gives that colour unchanged, so untextured quads can
    // go through the same fragment shader.
    white_ = makeTexture(1, 1, white);
    // Set last, so a failure on the way leaves canDraw false and endFrame drawing nothing, and the
    // next call starts over.
    ready_ = true;
    logLine(LogLevel::Debug, kTag, "GL ES context: %s, %s",
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

bool GlesRenderer::stillSetUp() const {
    if (!glGetString(GL_VERSION)) return false;
    // A new context would have to hold a program of our name with our frame uniform, and
    // textures of all our names, to pass.
    if (glIsProgram(program_) != GL_TRUE ||
        glGetUniformLocation(program_, "uFrame") != frameLocation_ ||
        glIsTexture(white_) != GL_TRUE)
        return false;
    // A failed upload has name 0 and no GL object to look for, so it does not count against the
    // context.
    return std::all_of(uploads_.begin(), uploads_.end(), [](const auto& entry) {
        return entry.second.name == 0 || glIsTexture(entry.second.name) == GL_TRUE;
    });
}

bool GlesRenderer::canDraw() const {
    return ready_ && glGetString(GL_VERSION) != nullptr;
}

void GlesRenderer::setFrameSize(int width, int height) {
    frameW_ = std::max(width, 0);
    frameH_ = std::max(height, 0);
    fitViewport();
}

void GlesRenderer::setSurfaceSize(int width, int height) {
    surfaceW_ = std::max(width, 0);
    surfaceH_ = std::max(height, 0);
    fitViewport();
}

void GlesRenderer::fitViewport() {
    // Until the host says otherwise the surface is the frame.
    const bool sized = surfaceW_ > 0 && surfaceH_ > 0;
    // One side at zero is enough to count as unknown: a surface given as 800 x 0 makes the output
    // the frame's own size.
    outputW_ = sized ? surfaceW_ : frameW_;
    outputH_ = sized ? surfaceH_ : frameH_;
    viewport_ = fitCentred(outputW_, outputH_, frameW_, frameH_);
}

void GlesRenderer::beginFrame(Size design) {
    vertices_.clear();
    runs_.clear();
    // Only the width sets the scale: a viewport 960 pixels wide and a design 480 points wide give
    // 2 pixels per point. A design without width gets 1, which avoids dividing by zero. drawQuad
    // uses the value, so the sizes must be set and beginFrame called first.
    scale_ = design.width > 0 ? static_cast<float>(viewport_.w) / design.width : 1.0f;
}

void GlesRenderer::drawQuad(Texture* texture, const Quad& quad) {
    Vertex corners[4];
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    const float frameHeight = static_cast<float>(viewport_.h);
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) {
        // Points count up from the bottom, vertices down from the top. At scale 2 in a viewport
        // 640 high, y = 100 becomes 640 - 200 = 440.
        pixels[i] = {quad.pos[i].x * scale_, frameHeight - quad.pos[i].y * scale_};
    }
    // Sampled linearly, as on the desktop: the same inset keeps the two alike.
    Vec2 uv[4] = {quad.uv[0], quad.uv[1], quad.uv[2], quad.uv[3]};
    // The white texture is a single colour, so untextured quads need no inset.
    if (texture) {
        insetToTexelCentres(uv, pixels, static_cast<float>(texture->getPixelsWide()),
                            static_cast<float>(texture->getPixelsHigh()));
    }
    for (int i = 0; i < 4; ++i) {
        const float x = pixels[i].x;
        const float y = pixels[i].y;
        corners[i] =
            Vertex{x, y, uv[i].x, uv[i].y, quad.color.r, quad.color.g, quad.color.b, quad.color.a};
        // The first corner seeds the bounds. Starting from the zeros above would stretch the box
        // to the origin, and a quad spanning x 2000 to 2100 would pass as visible in a viewport
        // 960 wide.
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    // This tests the bounding box, so a turned quad whose box overlaps the frame is still sent
    // even if its corners miss it; GL clips the rest.
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(viewport_.w) || minY > frameHeight) {
        return;  // wholly outside the frame
    }
    pushQuad(texture, corners);
}

// Works directly in viewport pixels, so the design scale plays no part and the letterbox bars stay
// untouched. The fill is queued like a quad: it covers what was drawn before it, or blends with it
// when its alpha is below 255.
void GlesRenderer::fillWindow(Color4B color) {
    const auto w = static_cast<float>(viewport_.w);
    const auto h = static_cast<float>(viewport_.h);
    const Vertex corners[4] = {{0, h, 0, 0, color.r, color.g, color.b, color.a},
                               {w, h, 0, 0, color.r, color.g, color.b, color.a},
                               {w, 0, 0, 0, color.r, color.g, color.b, color.a},
                               {0, 0, 0, 0, color.r, color.g, color.b, color.a}};
    pushQuad(nullptr, corners);
}

void GlesRenderer::pushQuad(Texture* texture, const Vertex (&corners)[4]) {
    // Only the last run may grow, because draw order must hold: quads with textures A, A, B, A
    // make three runs of 12, 6 and 6 vertices. A run keeps a bare pointer, so the texture must
    // stay alive until endFrame.
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back(Run{texture, static_cast<int>(vertices_.size()), 0});
    }
    // Two triangles that share the diagonal from corner 0 to corner 2. There is no index buffer,
    // so those two corners are stored twice.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
    runs_.back().count += 6;
}

unsigned GlesRenderer::textureFor(Texture* texture) {
    if (!texture) return white_;
    // The bare pointer can serve as key because the entry also holds a reference: the address
    // cannot pass to another texture while the entry exists.
    auto found = uploads_.find(texture);
    if (found != uploads_.end()) return found->second.name;
    while (glGetError() != GL_NO_ERROR) {
        // Errors of earlier calls are not this upload's.
    }
    GLuint name = 0;
    const SDL_Surface* surface = texture->pixels();
    if (!surface) {
        logLine(LogLevel::Error, kTag, "%s: cannot upload texture: no pixels",
                texture->getName().c_str());
    } else if (surface->pitch != surface->w * 4) {
        // Rows are padded: hand GL a tight copy.
        std::vector<uint8_t> tight(static_cast<size_t>(surface->w) * 4 *
                                   static_cast<size_t>(surface->h));
        // A surface 3 pixels wide with a pitch of 16 has 12 bytes of pixels and 4 of padding per
        // row, so the source advances by 16 and the copy by 12.
        for (int row = 0; row < surface->h; ++row) {
            std::memcpy(
                tight.data() + static_cast<size_t>(row) * 4 * static_cast<size_t>(surface->w),
                static_cast<const uint8_t*>(surface->pixels) +
                    static_cast<ptrdiff_t>(row) * surface->pitch,
                static_cast<size_t>(surface->w) * 4);
        }
        name = makeTexture(surface->w, surface->h, tight.data());
    } else {
        name = makeTexture(surface->w, surface->h, surface->pixels);
    }
    // A nonzero name means makeTexture ran, so surface is not null in this branch.
    if (name && glGetError() != GL_NO_ERROR) {
        logLine(LogLevel::Error, kTag, "%s: cannot upload texture of %d x %d: GL refused it",
                texture->getName().c_str(), surface->w, surface->h);
        glDeleteTextures(1, &name);
        name = 0;
    }
    // A failed upload is remembered too, so the error is logged once.
    uploads_.emplace(texture, Upload{RefPtr<Texture>(texture), name});
    return name;
}

void GlesRenderer::endFrame() {
    // Reset before the early return, so a frame without a context set up reports zero draw calls.
    submissionsLastFrame_ = 0;
    if (!ready_) return;
    // The host may have changed any of this state between our frames.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    // The scissor box limits glClear as well, so leaving the test on could keep parts of an older
    // picture in the output.
    glDisable(GL_SCISSOR_TEST);
    // Clearing the whole output makes the letterbox bars black too.
    glViewport(0, 0, outputW_, outputH_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL measures the viewport from the bottom edge: with an output 1001 high and a viewport 800
    // high that starts 100 from the top, its y is 1001 - 100 - 800 = 101.
    glViewport(viewport_.x, outputH_ - viewport_.y - viewport_.h, viewport_.w, viewport_.h);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque output stays opaque: drawing at alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // The vertices are already in viewport pixels, so the shader divides by the viewport's size.
    // The device frame's size would misplace them whenever the surface differs from it.
    glUniform2f(frameLocation_, static_cast<float>(viewport_.w), static_cast<float>(viewport_.h));
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // While a buffer is bound, the last argument is a byte offset into it, so buffer_ must be
    // bound before these calls. Locations 0, 1 and 2 follow the order of kQuadAttributes.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the bytes to the range 0 to 1: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    for (const Run& run : runs_) {
        const GLuint name = textureFor(run.texture);
        // A texture that failed to upload draws nothing rather than a coloured block.
        if (!name) continue;
        // textureFor binds a texture only while uploading it, so a name found in the map or the
        // white one still has to be bound here.
        glBindTexture(GL_TEXTURE_2D, name);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++submissionsLastFrame_;
    }
    // Left until the runs are drawn, because dropping an entry may free a texture that a run still
    // points to.
    dropUnusedUploads();
}

void GlesRenderer::dropUnusedUploads() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // A count of 1 means the map's own reference is the only one left. The GL name is deleted
        // first, since erasing the entry loses it.
        if (it->second.texture->referenceCount() == 1) {
            if (it->second.name) glDeleteTextures(1, &it->second.name);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

Result<void> GlesRenderer::saveScreenshot(const std::string& path) {
    if (!canDraw())
        return Result<void>::failure(path + ": no GL ES context to read the frame from");
    // Only the viewport is saved, without the letterbox bars. RGBA32 lays the bytes out as R, G,
    // B, A on every platform, matching what glReadPixels delivers.
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, viewport_.w, viewport_.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return Result<void>::failure(path + ": cannot make a picture: " + SDL_GetError());
    const auto rowBytes = static_cast<size_t>(viewport_.w) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(viewport_.h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Reads the framebuffer as it stands, so quads queued since the last endFrame are not in the
    // picture.
    glReadPixels(viewport_.x, outputH_ - viewport_.y - viewport_.h, viewport_.w, viewport_.h,
                 GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Result<void> result;
    if (glGetError() != GL_NO_ERROR) {
        result = Result<void>::failure(path + ": cannot read the frame: GL refused it");
    } else {
        // GL's rows run bottom-up; a picture's top-down.
        for (int row = 0; row < viewport_.h; ++row) {
            // In a viewport 4 rows high, picture row 0 comes from GL row 3. The surface may pad
            // its rows, so each side advances by its own row length.
            std::memcpy(
                static_cast<uint8_t*>(shot->pixels) + static_cast<ptrdiff_t>(row) * shot->pitch,
                pixels.data() + static_cast<size_t>(viewport_.h - 1 - row) * rowBytes, rowBytes);
        }
        result = savePng(shot, path);
    }
    SDL_FreeSurface(shot);
    return result;
}

Color4B GlesRenderer::readPixel(int x, int y) {
    uint8_t rgba[4] = {0, 0, 0, 0};
    if (!canDraw()) return {0, 0, 0, 0};
    // x and y count from the viewport's top-left corner. The extra 1 turns a distance from the top
    // into a row index: with an output 100 high and no bars, y = 0 reads GL row 99.
    glReadPixels(viewport_.x + x, outputH_ - viewport_.y - y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    return Color4B{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace loom
