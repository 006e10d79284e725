// The GL ES 2 renderer that libbrevlin.so draws a host's surface with, against the SDL
// renderer and against a bare GL ES loop, on the heaviest scene the game makes (the boss
// of the default cycle in its double circle with missiles, ten rocket launchers, the
// stage's waves, topped up with enemy bullets to 2000 and 5000) at 640 × 1136, in one run.
// The SDL renderer is the accelerated one on SDL's offscreen video driver; the GL ES
// renderer draws into a pbuffer of Mesa's surfaceless platform, as the library's tests do.
// The bare loop sends the same vertices, built once, with one draw call per texture run.
//
// Usage: gles_bench
#include <GLES2/gl2.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Game/GameLayer.h"
#include "core/controller.h"
#include "egl_surface.h"
#include "figure.h"
#include "graphics/gles_program.h"
#include "graphics/gles_quad_shader.h"
#include "graphics/gles_renderer.h"
#include "headless_rig.h"
#include "heavy_scene.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr int kWarmUpTicks = 120;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 60;
constexpr int kRounds = 3;
constexpr int kBulletLoads[] = {2000, 5000};
constexpr double kVsSdlBudget = 1.0;
constexpr double kVsBareBudget = 0.9;

struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// A frame the GL ES renderer was sent, kept as vertices in texture runs (the quads it
// would skip as wholly outside the frame are dropped alike) and redrawn with nothing of
// the engine in between.
class BareGlesFrame : public loom::Renderer {
public:
    explicit BareGlesFrame(loom::GlesRenderer& real) : real_(real) {}
    ~BareGlesFrame() override {
        for (Run& run : runs_) glDeleteTextures(1, &run.name);
        glDeleteBuffers(1, &buffer_);
        glDeleteProgram(program_);
    }

    void beginFrame(loom::Size design) override {
        real_.beginFrame(design);
        scale_ = static_cast<float>(kWidth) / design.width;
    }
    void drawQuad(loom::Texture* texture, const loom::Quad& quad) override {
        real_.drawQuad(texture, quad);
        Vertex corners[4];
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            const float x = quad.pos[i].x * scale_;
            const float y = static_cast<float>(kHeight) - quad.pos[i].y * scale_;
            corners[i] = {x,
                          y,
                          quad.uv[i].x,
                          quad.uv[i].y,
                          quad.color.r,
                          quad.color.g,
                          quad.color.b,
                          quad.color.a};
            minX = i == 0 ? x : std::min(minX, x);
            maxX = i == 0 ? x : std::max(maxX, x);
            minY = i == 0 ? y : std::min(minY, y);
            maxY = i == 0 ? y : std::max(maxY, y);
        }
        if (maxX < 0 || maxY < 0 || minX > kWidth || minY > kHeight) return;
        push(texture, corners);
    }
    void fillWindow(loom::Color4B c) override {
        real_.fillWindow(c);
        const auto w = static_cast<float>(kWidth);
        const auto h = static_cast<float>(kHeight);
        const Vertex corners[4] = {{0, h, 0, 0, c.r, c.g, c.b, c.a},
                                   {w, h, 0, 0, c.r, c.g, c.b, c.a},
                                   {w, 0, 0, 0, c.r, c.g, c.b, c.a},
                                   {0, 0, 0, 0, c.r, c.g, c.b, c.a}};
        push(nullptr, corners);
    }
    void endFrame() override { real_.endFrame(); }
    loom::Result<void> saveScreenshot(const std::string& path) override {
        return real_.saveScreenshot(path);
    }
    loom::Color4B readPixel(int x, int y) override { return real_.readPixel(x, y); }
    int submissionsLastFrame() const override { return real_.submissionsLastFrame(); }

    // Its own program, buffer and texture copies, made once.
    bool prepare() {
        auto program = loom::buildGlesProgram(loom::kQuadVertexShader, loom::kQuadFragmentShader,
                                              loom::kQuadAttributes);
        if (!program) {
            std::fprintf(stderr, "gles_bench: %s\n", program.error().c_str());
            return false;
        }
        program_ = program.value();
        glGenBuffers(1, &buffer_);
        const uint8_t white[4] = {255, 255, 255, 255};
        for (Run& run : runs_) {
            const SDL_Surface* pixels = run.texture ? run.texture->getSurface() : nullptr;
            glGenTextures(1, &run.name);
            glBindTexture(GL_TEXTURE_2D, run.name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels ? pixels->w : 1, pixels ? pixels->h : 1,
                         0, GL_RGBA, GL_UNSIGNED_BYTE, pixels ? pixels->pixels : white);
        }
        return true;
    }

    void draw() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glUniform2f(glGetUniformLocation(program_, "uFrame"), kWidth, kHeight);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.name);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
        }
    }
    size_t runCount() const { return runs_.size(); }
    size_t quadCount() const { return vertices_.size() / 6; }

private:
    struct Run {
        loom::Texture* texture;
        int first;
        int count;
        GLuint name = 0;
    };
    void push(loom::Texture* texture, const Vertex (&corners)[4]) {
        if (runs_.empty() || runs_.back().texture != texture)
            runs_.push_back(Run{texture, static_cast<int>(vertices_.size()), 0});
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
        runs_.back().count += 6;
    }

    loom::GlesRenderer& real_;
    float scale_ = 1.0f;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    GLuint program_ = 0;
    GLuint buffer_ = 0;
};

// Frames per second of `frame()`; reading a pixel waits for each frame to be drawn.
template <typename Frame, typename Finish>
double framesPerSecond(Frame frame, Finish finish) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
        finish();
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        frame();
        finish();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return kMeasuredFrames / seconds;
}

}  // namespace

int main() {
    const std::unique_ptr<BenchGame> game =
        startBenchGame("gles_bench", HeadlessTarget::OffscreenGl);
    if (!game) return 1;
    loom::SdlRenderer& sdl = game->rig->renderer();
    // SDL tracks its own current context; it is made current again before each SDL loop.
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext sdlContext = SDL_GL_GetCurrentContext();

    bridge_test::EglSurface surface;
    if (const std::string failed = surface.create(kWidth, kHeight); !failed.empty()) {
        std::fprintf(stderr, "gles_bench: %s\n", failed.c_str());
        return 1;
    }
    loom::GlesRenderer gles;
    gles.setFrameSize(kWidth, kHeight);
    gles.setSurfaceSize(kWidth, kHeight);
    if (!gles.contextCreated()) return 1;
    std::printf("# gles draw: GL ES 2 renderer on %s, SDL renderer: %s, %dx%d\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                game->rig->describeTarget().c_str(), kWidth, kHeight);

    loom::Controller& controller = loom::Controller::instance();
    GameLayer* layer = heavy_scene::startStage1(true);
    if (!layer || !heavy_scene::addBossAndRockets(*layer)) return 1;
    for (int i = 0; i < kWarmUpTicks; ++i) controller.tick();
    for (int bullets : kBulletLoads) {
        const int missing = bullets - heavy_scene::liveEnemyBullets(*layer);
        if (missing > 0) heavy_scene::addSyntheticBullets(*layer, missing);
        controller.tick();

        surface.makeCurrent();
        BareGlesFrame bare(gles);
        controller.setRenderer(&bare);
        controller.draw();
        if (!bare.prepare()) return 1;
        std::vector<double> sdlFps, glesFps, bareFps, vsSdl, vsBare;
        for (int round = 0; round < kRounds; ++round) {
            SDL_GL_MakeCurrent(sdlWindow, sdlContext);
            controller.setRenderer(&sdl);
            sdlFps.push_back(framesPerSecond([&] { controller.draw(); },
                                             [&] {
                                                 (void)sdl.readPixel(0, 0);
                                                 sdl.present();
                                             }));
            surface.makeCurrent();
            controller.setRenderer(&gles);
            const auto finish = [&] { (void)gles.readPixel(0, 0); };
            glesFps.push_back(framesPerSecond([&] { controller.draw(); }, finish));
            bareFps.push_back(framesPerSecond([&] { bare.draw(); }, finish));
            vsSdl.push_back(glesFps.back() / sdlFps.back());
            vsBare.push_back(glesFps.back() / bareFps.back());
        }
        std::printf(
            "# gles draw %d: %d live enemy bullets, %zu quads in %zu runs (%d draw calls); GL ES "
            "%.1f fps, SDL %.1f fps, bare GL ES %.1f fps (medians of %d rounds); %u cores\n",
            bullets, heavy_scene::liveEnemyBullets(*layer), bare.quadCount(), bare.runCount(),
            gles.submissionsLastFrame(), median(glesFps), median(sdlFps), median(bareFps), kRounds,
            std::thread::hardware_concurrency());
        const std::string name = "gles_draw_" + std::to_string(bullets) + "_bullets";
        Figure{name + "_vs_sdl", median(vsSdl), "ratio", kVsSdlBudget, true}.print();
        Figure{name + "_vs_bare", median(vsBare), "ratio", kVsBareBudget, true}.print();
        surface.makeCurrent();
    }
    controller.setRenderer(&sdl);
    SDL_GL_MakeCurrent(sdlWindow, sdlContext);
    return 0;
}
