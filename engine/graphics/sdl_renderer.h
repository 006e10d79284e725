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
// SDL_RenderGeometry call; a texture switch or a full-window fill flushes.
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
    // For a program that draws with this renderer alone: a texture's pixels in memory are
    // let go once its upload is made (the graphics driver holds them then). Another
    // renderer could not draw those textures afterwards.
    void releasePixelsOnUpload() { releasesPixels_ = true; }
    const char* getDriverName() const;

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
    void flush();
    void dropUnusedUploads();

    struct Upload {
        RefPtr<Texture> texture;
        SDL_Texture* sdl = nullptr;
    };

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

    Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int submissions_ = 0;
    int submissionsLastFrame_ = 0;
};

}  // namespace loom
