// The GL ES 2 renderer drawing the probe scene into a surfaceless Mesa pbuffer:
// the same colours as the software renderer, read back with readPixel and in a
// screenshot, letterboxed in a wider surface, and again after a new context.
#include <gtest/gtest.h>

#include "core/scene.h"
#include "egl_surface.h"
#include "engine_test.h"
#include "graphics/gles_renderer.h"
#include "probe_checks.h"
#include "probe_scene.h"
#include "temp_folder.h"

namespace {

class GlesRenderTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        probe::writeFixtures(dir_.path());
        renderer_.setFrameSize(640, 1136);
    }
    void TearDown() override {
        EngineTest::TearDown();
        surface_.destroy();
    }

    void openSurface(int width, int height) {
        ASSERT_EQ(surface_.create(width, height), "");
        renderer_.setSurfaceSize(width, height);
        ASSERT_TRUE(renderer_.contextCreated());
        controller().setRenderer(&renderer_);
    }
    void drawProbeScene() {
        loom::Scene* scene = probe::buildScene(dir_.path(), probe::kFont);
        ASSERT_TRUE(scene);
        controller().runWithScene(scene);
        controller().draw();
    }

    loom::test::TempFolder dir_;
    bridge_test::EglSurface surface_;
    loom::GlesRenderer renderer_;
};

TEST_F(GlesRenderTest, ProbeSceneShowsEachNodeInPixelsAndInAScreenshot) {
    openSurface(640, 1136);
    drawProbeScene();
    probe::expectProbes(renderer_);
    probe::expectProbesInScreenshot(renderer_, dir_.path() + "/shot.png");
}

TEST_F(GlesRenderTest, AWiderSurfaceLetterboxesTheFrameAndShotsTakeOnlyTheFrame) {
    openSurface(800, 1136);
    EXPECT_EQ(renderer_.getViewport(), (loom::PixelRect{80, 0, 640, 1136}));
    drawProbeScene();
    probe::expectProbes(renderer_);  // readPixel is frame-relative
    probe::expectProbesInScreenshot(renderer_, dir_.path() + "/shot.png");
}

TEST_F(GlesRenderTest, ANewContextUploadsEveryTextureAgain) {
    openSurface(640, 1136);
    drawProbeScene();
    const size_t uploaded = renderer_.uploadCount();
    ASSERT_GT(uploaded, 0u);
    surface_.destroy();
    openSurface(640, 1136);
    EXPECT_EQ(renderer_.uploadCount(), 0u) << "names of the old context kept";
    controller().draw();
    EXPECT_EQ(renderer_.uploadCount(), uploaded);
    probe::expectProbes(renderer_);
}

}  // namespace
