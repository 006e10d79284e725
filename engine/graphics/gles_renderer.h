#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/ref.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/viewport.h"

namespace loom {

// The GL ES 2.0 backend. It draws into whatever context and framebuffer are
// current on the engine thread (a host's drawing surface) and owns no context
// itself. Design points become frame pixels as in the SDL backend: the
// fixed-width scale (frame width / design width), y flipped, the frame centred
// and letterboxed in the surface.
//
// A frame's quads are collected into one vertex buffer, sent once at endFrame;
// each run of quads with the same texture is one draw call. Untextured quads
// and fills share a 1x1 white texture, so they cost no other shader.
//
// Every GL object belongs to the context that was current at contextCreated().
// When a host loses its context it calls contextCreated() again with the new one
// current: the old names are forgotten, never deleted, and every texture is
// uploaded again on its next use (so the renderer never lets texture pixels go).
// Called again while the context it set up is still current, it keeps what it made
// there, so repeating the call costs nothing.
class GlesRenderer : public Renderer {
public:
    GlesRenderer() = default;
    ~GlesRenderer() override = default;

    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // The current context is new (or the one set up last, which is kept). Builds the
    // shader and the buffers in it; false, with the reason logged, when it cannot.
    bool contextCreated();
    // Whether a context is current on this thread and contextCreated() has set it up.
    bool canDraw() const;
    // The device frame in pixels: the picture the game lays out for.
    void setFrameSize(int width, int height);
    // The drawing surface's size in pixels; the frame is fitted into it. Until it is
    // known the surface is taken to be the frame.
    void setSurfaceSize(int width, int height);
    PixelRect getViewport() const { return viewport_; }
    // Textures uploaded into the current context (tests).
    size_t uploadCount() const { return uploads_.size(); }

    void beginFrame(Size design) override;
    void drawQuad(Texture* texture, const Quad& quad) override;
    void fillWindow(Color4B color) override;
    void endFrame() override;
    Result<void> saveScreenshot(const std::string& path) override;
    Color4B readPixel(int x, int y) override;
    int submissionsLastFrame() const override { return submissionsLastFrame_; }

private:
    struct Vertex {
        float x, y;
        float u, v;
        uint8_t r, g, b, a;
    };
    // Consecutive quads of one texture: vertices [first, first + count).
    struct Run {
        Texture* texture;
        int first;
        int count;
    };
    struct Upload {
        RefPtr<Texture> texture;
        unsigned name = 0;  // 0: the upload failed
    };

    // Whether the current context is the one set up last, with everything made in it.
    bool stillSetUp() const;
    void fitViewport();
    void pushQuad(Texture* texture, const Vertex (&corners)[4]);
    unsigned textureFor(Texture* texture);
    void dropUnusedUploads();

    bool ready_ = false;
    unsigned program_ = 0;
    unsigned buffer_ = 0;
    unsigned white_ = 0;
    int frameLocation_ = -1;

    int frameW_ = 0;
    int frameH_ = 0;
    int surfaceW_ = 0;  // 0: not told yet
    int surfaceH_ = 0;
    int outputW_ = 0;  // the surface, or the frame until the surface is known
    int outputH_ = 0;
    PixelRect viewport_{};
    float scale_ = 1.0f;

    std::unordered_map<Texture*, Upload> uploads_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    int submissionsLastFrame_ = 0;
};

}  // namespace loom
