// The GL ES 2 renderer that libbrevlin.so draws a host's surface with, against the SDL
// renderer and against a bare GL ES loop, on the heaviest scene the game makes (the boss
// of the default cycle in its double circle with missiles, ten rocket launchers, the
// stage's waves, topped up with enemy bullets to 2000 and 5000) at 640 × 1136.
// The SDL renderer is the accelerated one on SDL's offscreen video driver; the GL ES
// renderer draws into a pbuffer of Mesa's surfaceless platform, as the library's tests do.
// The bare loop sends the same vertices, built once, with one draw call per texture run.
//
// Each loop runs in a process of its own, so no driver's threads, caches or queued work
// reach another's figures, and every loop reads each frame back whole: a frame counts
// once it is drawn, not once it is handed to the driver. Every process reports frames per
// second and the CPU time per frame of all its threads (the rasteriser's included).
//
// Usage: gles_bench               the figures, from one child process per loop and round
//        gles_bench LOOP BULLETS  one loop (sdl, gles or bare): "FPS CPU_MS_PER_FRAME"
#include <GLES2/gl2.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// The GL ES renderer's CPU per finished frame against the SDL renderer's: a ceiling.
constexpr double kCpuVsSdlBudget = 1.0;
constexpr double kVsBareBudget = 0.9;

// Sent to GL as it lies in memory: two position floats at byte 0, two texture floats at 8, four
// colour bytes at 16, 20 bytes in all. A change here has to be matched by the attribute pointers
// in draw().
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
    // GL names belong to a context, so the one used by prepare() must be current here. If
    // prepare() did not run, the names are still 0, which the delete calls ignore.
    ~BareGlesFrame() override {
        for (Run& run : runs_) glDeleteTextures(1, &run.name);
        glDeleteBuffers(1, &buffer_);
        glDeleteProgram(program_);
    }

    void beginFrame(loom::Size design) override {
        real_.beginFrame(design);
        // Has to be known before the first quad, because drawQuad() stores corners already
        // converted to frame pixels.
        scale_ = static_cast<float>(kWidth) / design.width;
    }
    void drawQuad(loom::Texture* texture, const loom::Quad& quad) override {
        real_.drawQuad(texture, quad);
        Vertex corners[4];
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            const float x = quad.pos[i].x * scale_;
            // Scene y runs upward and frame y downward: at scale 1, a corner at y 100 is stored as
            // 1036.
            const float y = static_cast<float>(kHeight) - quad.pos[i].y * scale_;
            corners[i] = {x,
                          y,
                          quad.uv[i].x,
                          quad.uv[i].y,
                          quad.color.r,
                          quad.color.g,
                          quad.color.b,
                          quad.color.a};
            // The first corner seeds the bounds, so that the initial zeros don't count as a point
            // of the quad.
            minX = i == 0 ? x : std::min(minX, x);
            maxX = i == 0 ? x : std::max(maxX, x);
            minY = i == 0 ? y : std::min(minY, y);
            maxY = i == 0 ? y : std::max(maxY, y);
        }
        if (maxX < 0 || maxY < 0 || minX > kWidth || minY > kHeight) return;
        push(texture, corners);
    }
    // The overlay is kept as an ordinary quad without a texture, so it can share a run with plain
    // coloured quads next to it. Its texture coordinates don't matter, because prepare() gives
    // such a run a single white texel.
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
            const SDL_Surface* pixels = run.texture ? run.texture->pixels() : nullptr;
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
        // All state is set afresh on each call, because the GL ES renderer draws in the same
        // context between the rounds and may leave other bindings behind.
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one, which keeps an opaque frame opaque: a quad at
        // alpha 0.5 gives 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glUniform2f(glGetUniformLocation(program_, "uFrame"), kWidth, kHeight);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        // The vertices don't change, yet they are sent again on each call, so the transfer counts
        // in the measured time: 5000 quads are 30000 vertices, or 600000 bytes.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
        // With a buffer bound, the last argument is a byte offset into it, and null means 0. The
        // colour bytes are normalised, so 255 reaches the shader as 1.0.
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
    // Each quad is stored as six vertices, and a window fill counts as one quad too.
    size_t quadCount() const { return vertices_.size() / 6; }

private:
    // first and count are in vertices, not quads. The texture pointer serves to compare runs and
    // to find the pixels in prepare(); draw() needs only the GL name.
    struct Run {
        loom::Texture* texture;
        int first;
        int count;
        GLuint name = 0;
    };
    // A new run starts at the current end of the vertex list. After two quads of texture A, a quad
    // of B opens a run with first 12 and count 6.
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

// CPU seconds this process has used so far, on every thread.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct LoopFigures {
    double fps = 0;
    double cpuMsPerFrame = 0;
};

// `frame()` drawn over and over, each read back whole by `readBack` before the next.
template <typename Frame, typename ReadBack>
LoopFigures measureLoop(Frame frame, ReadBack readBack) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
        readBack();
    }
    const double cpuStart = cpuSeconds();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        frame();
        readBack();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return {kMeasuredFrames / seconds, (cpuSeconds() - cpuStart) * 1000.0 / kMeasuredFrames};
}

enum class Loop { Sdl, Gles, Bare };
constexpr const char* kLoopNames[] = {"sdl", "gles", "bare"};

// The GL ES loops' surface and renderer. Made only in their processes: SDL keeps its own
// idea of the current context, so with an EGL context made current behind its back the
// SDL renderer's calls would land in the pbuffer.
struct GlesTarget {
    bridge_test::EglSurface surface;
    loom::GlesRenderer renderer;

    bool open() {
        if (const std::string failed = surface.create(kWidth, kHeight); !failed.empty()) {
            std::fprintf(stderr, "gles_bench: %s\n", failed.c_str());
            return false;
        }
        renderer.setFrameSize(kWidth, kHeight);
        renderer.setSurfaceSize(kWidth, kHeight);
        return renderer.contextCreated();
    }
};

// One loop in this process: the boss scene at `bullets`, drawn by `loop`.
int runLoop(Loop loop, int bullets) {
    const std::unique_ptr<BenchGame> game =
        startBenchGame("gles_bench", HeadlessTarget::OffscreenGl);
    if (!game) return 1;
    loom::SdlRenderer& sdl = game->rig->renderer();
    loom::Controller& controller = loom::Controller::instance();
    GameLayer* layer = heavy_scene::startStage1(true);
    if (!layer || !heavy_scene::addBossAndRockets(*layer)) return 1;
    for (int i = 0; i < kWarmUpTicks; ++i) controller.tick();
    const int missing = bullets - heavy_scene::liveEnemyBullets(*layer);
    if (missing > 0) heavy_scene::addSyntheticBullets(*layer, missing);
    controller.tick();

    // Every loop reads its whole frame back into the same memory: a frame counts once its
    // pixels exist.
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    const auto readGles = [&] {
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    };
    LoopFigures figures;
    if (loop == Loop::Sdl) {
        figures = measureLoop([&] { controller.draw(); },
                              [&] {
                                  SDL_RenderReadPixels(sdl.getSdlRenderer(), nullptr,
                                                       SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                                                       kWidth * 4);
                                  sdl.present();
                              });
    } else {
        auto gles = std::make_unique<GlesTarget>();
        if (!gles->open()) return 1;
        BareGlesFrame bare(gles->renderer);
        controller.setRenderer(&bare);
        controller.draw();
        if (!bare.prepare()) return 1;
        controller.setRenderer(&gles->renderer);
        if (loop == Loop::Gles) {
            figures = measureLoop([&] { controller.draw(); }, readGles);
        } else {
            figures = measureLoop([&] { bare.draw(); }, readGles);
        }
        std::fprintf(stderr, "# %d live enemy bullets, %zu quads in %zu runs (%d draw calls)\n",
                     heavy_scene::liveEnemyBullets(*layer), bare.quadCount(), bare.runCount(),
                     gles->renderer.submissionsLastFrame());
    }
    std::fprintf(stderr, "# %s loop on %s, %s\n", kLoopNames[static_cast<int>(loop)],
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    controller.setRenderer(&sdl);
    std::printf("%.3f %.4f\n", figures.fps, figures.cpuMsPerFrame);
    return 0;
}

// Runs one loop in a child process of this program (its standard output read back over
// a pipe); false when it failed.
bool measureInChild(Loop loop, int bullets, LoopFigures& figures) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
    std::string self = "/proc/self/exe";
    std::string name = kLoopNames[static_cast<int>(loop)];
    std::string load = std::to_string(bullets);
    char* argv[] = {self.data(), name.data(), load.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    close(pipeEnds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return false;
    return std::sscanf(out.c_str(), "%lf %lf", &figures.fps, &figures.cpuMsPerFrame) == 2;
}

int runAll() {
    std::printf(
        "# gles draw: GL ES 2 renderer into a surfaceless Mesa pbuffer, SDL renderer "
        "opengl on the offscreen video driver, %dx%d; each loop its own process, every "
        "frame read back whole; %u cores\n",
        kWidth, kHeight, std::thread::hardware_concurrency());
    for (int bullets : kBulletLoads) {
        std::vector<double> fps[3], cpu[3], cpuVsSdl, vsBare;
        for (int round = 0; round < kRounds; ++round) {
            LoopFigures round_[3];
            for (Loop loop : {Loop::Sdl, Loop::Gles, Loop::Bare}) {
                const int at = static_cast<int>(loop);
                if (!measureInChild(loop, bullets, round_[at])) {
                    std::fprintf(stderr, "gles_bench: the %s loop failed\n", kLoopNames[at]);
                    return 1;
                }
                fps[at].push_back(round_[at].fps);
                cpu[at].push_back(round_[at].cpuMsPerFrame);
            }
            cpuVsSdl.push_back(round_[1].cpuMsPerFrame / round_[0].cpuMsPerFrame);
            vsBare.push_back(round_[1].fps / round_[2].fps);
        }
        std::printf(
            "# gles draw %d bullets: GL ES %.1f fps, %.2f CPU-ms a frame; SDL %.1f fps, "
            "%.2f CPU-ms; bare GL ES %.1f fps, %.2f CPU-ms (medians of %d rounds)\n",
            bullets, median(fps[1]), median(cpu[1]), median(fps[0]), median(cpu[0]), median(fps[2]),
            median(cpu[2]), kRounds);
        const std::string name = "gles_draw_" + std::to_string(bullets) + "_bullets";
        Figure{name + "_cpu_vs_sdl", median(cpuVsSdl), "ratio", kCpuVsSdlBudget}.print();
        Figure{name + "_vs_bare", median(vsBare), "ratio", kVsBareBudget, true}.print();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return runAll();
    for (int at = 0; argc == 3 && at < 3; ++at) {
        if (std::strcmp(argv[1], kLoopNames[at]) == 0)
            return runLoop(static_cast<Loop>(at), std::atoi(argv[2]));
    }
    std::fprintf(stderr, "usage: gles_bench [sdl|gles|bare BULLETS]\n");
    return 2;
}
