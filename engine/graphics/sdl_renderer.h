#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "base/ref.h"
#include "graphics/renderer.h"

namespace loom {

// The SDL_Renderer backend. It draws the frame into a viewport of its output:
// the whole surface offscreen, or the letterboxed frame area of a window.
// Design points become frame pixels with the fixed-width scale
// (frame width / design width) and y flipped, so the bottom row is y = 0.
//
// Consecutive quads with the same texture (or none) go out as one
// SDL_RenderGeometry call; a texture switch or a full-window fill starts a new run.
// A frame's runs are collected and sent to SDL at endFrame, so a frame that
// repeats the last one can be left undrawn (skipUnchangedFrames).
class SdlRenderer : public Renderer {
public:
    // Software drawing into a surface of the frame size; needs no display and
    // draws the same pixels on every video driver.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    // Draws into a window. `driver` names an SDL render driver ("opengl",
    // "software"), or null for SDL's first accelerated choice with a software fallback.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, const char* driver,
                                                        bool vsync);
    ~SdlRenderer() override;

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The frame's place in the output, in output pixels. Everything outside stays black.
    void setViewport(SDL_Rect frame);
    SDL_Rect getViewport() const { return viewport_; }
    // Shows the frame in the window. Screenshots and readPixel must come before it:
    // an accelerated back buffer is undefined after presenting.
    void present();
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // For a program that draws with this renderer alone: a picture made in memory (text) lets
    // its pixels go once its upload is made (the graphics driver holds them then); another
    // renderer could not draw it afterwards. A picture from a file always lets them go, as it
    // can decode them again.
    void releasePixelsOnUpload() { releasesPixels_ = true; }
    const char* getDriverName() const;
    // For a window that shows the last frame until the next present: a frame whose quads,
    // textures and fills are those of the last drawn frame is not drawn again, and
    // drewLastFrame() says so, so it need not be presented either.
    void skipUnchangedFrames() { skipsUnchanged_ = true; }
    // Whether the last endFrame drew (false when it was skipped as unchanged).
    bool drewLastFrame() const { return drewLastFrame_; }
    // The next frame is drawn even when unchanged: what the window showed was lost
    // (exposed, resized). Screenshots and readPixel draw a skipped frame themselves.
    void redrawNextFrame() { previous_.valid = false; }

    // The accelerated renderer uploads at once; the software one, whose upload would only be
    // one more copy in memory, waits until it draws the picture (most runs with it never do).
    void prepare(Texture& texture) override;
    void beginFrame(Size design) override;
    void drawQuad(Texture* texture, const Quad& quad) override;
    void fillWindow(Color4B color) override;
    void endFrame() override;
    Result<void> saveScreenshot(const std::string& path) override;
    Color4B readPixel(int x, int y) override;
    int submissionsLastFrame() const override { return submissionsLastFrame_; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Rect viewport);
    SDL_Texture* uploadFor(Texture* texture);
    void pushSoftwareQuad(const SDL_Vertex (&corners)[4], bool quarterTurned, float width,
                          float height);
    void startRun(Texture* texture);
    void dropUnusedUploads();

    struct Upload {
        RefPtr<Texture> texture;
        SDL_Texture* sdl = nullptr;
    };
    // Consecutive quads of one texture (or none), or a full-window fill: vertices and
    // indices from the given starts; the indices count from the run's first vertex.
    // The reference keeps the texture's address from being reused by a new picture while
    // a frame that names it may still be compared.
    struct Run {
        RefPtr<Texture> texture;
        size_t firstVertex = 0;
        size_t firstIndex = 0;
        bool fills = false;
        Color4B fill{};
    };
    struct Frame {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Run> runs;
        bool valid = false;  // false: nothing to compare with
        bool sameAs(const Frame& other) const;
    };
    void submit(const Frame& frame);
    // Pixels are about to be read: a frame left undrawn is drawn after all, as the window's
    // back buffer holds nothing defined once presented.
    void drawSkippedFrame();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // owned; offscreen only
    bool software_ = false;
    bool releasesPixels_ = false;
    SDL_Rect viewport_{};
    float scale_ = 1.0f;
    float frameHeight_ = 0.0f;

    // Uploads live here rather than in the texture so two renderers (a window
    // and an offscreen check) can draw the same sheets; an upload is dropped
    // once this map holds the texture's last reference.
    std::unordered_map<Texture*, Upload> uploads_;

    Frame frame_;
    Frame previous_;
    bool skipsUnchanged_ = false;
    bool drewLastFrame_ = false;
    int submissionsLastFrame_ = 0;
};

}  // namespace loom
