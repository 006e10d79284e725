#include "bare_frame.h"

#include <algorithm>

#include "core/controller.h"

// Passes every call on to the real renderer and keeps the quads in texture runs, split
// where the renderer splits its batches.
class BareFrame::Capture : public loom::Renderer {
public:
    Capture(loom::SdlRenderer& real, BareFrame& frame) : real_(real), frame_(frame) {}

    void beginFrame(loom::Size design) override { real_.beginFrame(design); }
    void drawQuad(loom::Texture* texture, const loom::Quad& quad) override {
        real_.drawQuad(texture, quad);
        if (outsideFrame(quad)) return;
        std::vector<Run>& runs = frame_.runs_;
        // Only the last run can grow, which keeps the drawing order: textures A, A, B, A make
        // three runs. A fill also has a null texture, so without the fillsWindow test plain-colour
        // quads after it would join a run that draws no quads.
        if (runs.empty() || runs.back().fillsWindow || runs.back().texture.get() != texture) {
            runs.push_back(Run{});
            runs.back().texture = loom::RefPtr<loom::Texture>(texture);
        }
        runs.back().quads.push_back(quad);
    }
    void fillWindow(loom::Color4B color) override {
        real_.fillWindow(color);
        frame_.runs_.push_back(Run{});
        frame_.runs_.back().fillsWindow = true;
        frame_.runs_.back().fill = color;
    }
    void endFrame() override { real_.endFrame(); }
    loom::Result<void> saveScreenshot(const std::string& path) override {
        return real_.saveScreenshot(path);
    }
    loom::Color4B readPixel(int x, int y) override { return real_.readPixel(x, y); }
    int submissionsLastFrame() const override { return real_.submissionsLastFrame(); }

private:
    // Tests the quad's bounding box in frame pixels, with y flipped because design y grows
    // upwards: at scale 1 and height 1136, design y 0 becomes 1136. A box that just touches an
    // edge is kept.
    bool outsideFrame(const loom::Quad& quad) const {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            const float x = quad.pos[i].x * frame_.scale_;
            const float y = frame_.frameHeight_ - quad.pos[i].y * frame_.scale_;
            minX = i == 0 ? x : std::min(minX, x);
            maxX = i == 0 ? x : std::max(maxX, x);
            minY = i == 0 ? y : std::min(minY, y);
            maxY = i == 0 ? y : std::max(maxY, y);
        }
        const SDL_Rect view = real_.getViewport();
        return maxX < 0 || maxY < 0 || minX > static_cast<float>(view.w) ||
               minY > static_cast<float>(view.h);
    }

    loom::SdlRenderer& real_;
    BareFrame& frame_;
};

std::unique_ptr<BareFrame> BareFrame::capture(loom::SdlRenderer& renderer) {
    std::unique_ptr<BareFrame> frame(new BareFrame(renderer));
    const SDL_Rect view = renderer.getViewport();
    const loom::Size design = loom::Controller::instance().getWinSize();
    // Both values must be set before the controller draws, since outsideFrame reads them for each
    // quad.
    frame->scale_ = static_cast<float>(view.w) / design.width;
    frame->frameHeight_ = static_cast<float>(view.h);

    loom::Controller& controller = loom::Controller::instance();
    Capture capture(renderer, *frame);
    loom::Renderer* real = controller.getRenderer();
    controller.setRenderer(&capture);
    controller.draw();
    controller.setRenderer(real);
    frame->upload();
    return frame;
}

void BareFrame::upload() {
    SDL_Renderer* sdl = renderer_.getSdlRenderer();
    size_t most = 0;
    for (Run& run : runs_) {
        most = std::max(most, run.quads.size());
        // Plain-colour and fill runs keep a null sdl.
        if (!run.texture) continue;
        // A run's texture uploaded once, with the state the engine's renderer gives its own.
        auto same = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) {
            return r.sdl && r.texture.get() == run.texture.get();
        });
        // The current run cannot match itself, as its sdl is still null here.
        if (same != runs_.end()) {
            run.sdl = same->sdl;
            continue;
        }
        SDL_Surface* pixels = run.texture->pixels();
        if (!pixels) continue;
        run.sdl = SDL_CreateTextureFromSurface(sdl, pixels);
        SDL_SetTextureBlendMode(run.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(run.sdl, SDL_ScaleModeLinear);
    }
    // Sized for the longest run, because draw() refills it from the start for each one.
    vertices_.resize(4 * most);
    for (size_t i = 0; i < most; ++i) {
        // Two triangles per quad: quad 1 gives 4, 5, 6 and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(4 * i) + k);
    }
}

BareFrame::~BareFrame() {
    std::vector<SDL_Texture*> destroyed;
    for (Run& run : runs_) {
        // Runs with the same texture share one handle, which must be destroyed once only.
        if (run.sdl && std::find(destroyed.begin(), destroyed.end(), run.sdl) == destroyed.end()) {
            SDL_DestroyTexture(run.sdl);
            destroyed.push_back(run.sdl);
        }
    }
}

// Fill runs add nothing here, though runCount() includes them.
size_t BareFrame::quadCount() const {
    size_t n = 0;
    for (const Run& run : runs_) n += run.quads.size();
    return n;
}

void BareFrame::draw() {
    SDL_Renderer* sdl = renderer_.getSdlRenderer();
    const SDL_Rect view = renderer_.getViewport();
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderSetViewport(sdl, &view);
    for (const Run& run : runs_) {
        if (run.fillsWindow) {
            SDL_SetRenderDrawColor(sdl, run.fill.r, run.fill.g, run.fill.b, run.fill.a);
            SDL_RenderFillRect(sdl, nullptr);
            continue;
        }
        if (run.texture && !run.sdl) continue;  // the engine draws nothing for it either
        for (size_t q = 0; q < run.quads.size(); ++q) {
            const loom::Quad& quad = run.quads[q];
            const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
            for (int i = 0; i < 4; ++i) {
                vertices_[4 * q + static_cast<size_t>(i)] =
                    SDL_Vertex{{quad.pos[i].x * scale_, frameHeight_ - quad.pos[i].y * scale_},
                               color,
                               {quad.uv[i].x, quad.uv[i].y}};
            }
        }
        const int count = static_cast<int>(run.quads.size());
        // Indices count from the run's own first vertex, so a run of 3 quads uses 12 vertices and
        // the first 18 indices.
        SDL_RenderGeometry(sdl, run.sdl, vertices_.data(), 4 * count, indices_.data(), 6 * count);
    }
}
