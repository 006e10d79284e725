#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "base/ref.h"
#include "graphics/renderer.h"
#include "graphics/sdl_renderer.h"
#include "graphics/texture.h"

// One frame as the engine sent it to its renderer, redrawn by a bare loop: the same quads
// in the same texture runs, each run converted to frame pixels and sent in one
// SDL_RenderGeometry call, with nothing of the engine in between.
class BareFrame {
public:
    // Draws the controller's running scene once through `renderer`, keeping what it was
    // sent; quads the renderer would skip as wholly outside the frame are left out.
    static std::unique_ptr<BareFrame> capture(loom::SdlRenderer& renderer);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // Clears the frame and draws the runs.
    void draw();
    size_t quadCount() const;
    size_t runCount() const { return runs_.size(); }

private:
    class Capture;
    struct Run {
        loom::RefPtr<loom::Texture> texture;  // null: plain colour
        SDL_Texture* sdl = nullptr;           // the bare loop's own upload
        std::vector<loom::Quad> quads;
        bool fillsWindow = false;  // a full-window colour overlay instead of quads
        loom::Color4B fill;
    };

    explicit BareFrame(loom::SdlRenderer& renderer) : renderer_(renderer) {}
    void upload();

    loom::SdlRenderer& renderer_;
    std::vector<Run> runs_;
    float scale_ = 1.0f;
    float frameHeight_ = 0.0f;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};
