// Screen-shape tests the screens lay themselves out by, and the cached background scale.
#include <gtest/gtest.h>

#include "Utils/GameViewHelper.h"
#include "engine_test.h"

namespace {

class GameViewHelperTest : public loom::test::EngineTest {
protected:
    void TearDown() override {
        GameViewHelper::resetBGScaleRate();
        EngineTest::TearDown();
    }
};

struct FrameCase {
    float width;
    float height;
    bool iphone4s;
    bool widePortrait;
};

TEST_F(GameViewHelperTest, FrameShapeThresholds) {
    const FrameCase cases[] = {
        {640, 960, true, false},     // exactly 2:3: two thirds is not above the threshold
        {640, 1136, false, false},   // tall phone
        {768, 1024, false, true},    // 3:4 tablet
        {1024, 768, false, true},    // the same tablet turned: same answer
        {960, 640, false, false},    // 2:3 turned: ratio 0.667 is not 1.5
        {1080, 1920, false, false},  // 9:16
        {1000, 1000, false, true},   // square
    };
    for (const FrameCase& c : cases) {
        controller().setFrameSize({c.width, c.height});
        EXPECT_EQ(GameViewHelper::isIphone4s(), c.iphone4s) << c.width << "x" << c.height;
        EXPECT_EQ(GameViewHelper::isAspectRatioWidePortrait(), c.widePortrait)
            << c.width << "x" << c.height;
    }
}

TEST_F(GameViewHelperTest, OrientationFollowsTheVisibleArea) {
    controller().setFrameSize({640, 1136});
    controller().setDesignSizeFixedWidth({320, 480});
    EXPECT_TRUE(GameViewHelper::isOrientationPortrait());
    controller().setFrameSize({1136, 640});
    controller().setDesignSizeFixedWidth({480, 320});
    EXPECT_FALSE(GameViewHelper::isOrientationPortrait());
}

TEST_F(GameViewHelperTest, BackgroundScaleIsComputedOnceThenKept) {
    // A 640 × 1136 point window (frame 1280 × 2272 at a 640 design width).
    controller().setFrameSize({1280, 2272});
    controller().setDesignSizeFixedWidth({640, 960});
    ASSERT_EQ(controller().getWinSize(), (loom::Size{640, 1136}));
    const loom::Vec2 rate = GameViewHelper::getBGScaleRate();
    EXPECT_FLOAT_EQ(rate.x, 2.0f);
    EXPECT_FLOAT_EQ(rate.y, 2.3666667f);

    controller().setFrameSize({640, 1136});
    controller().setDesignSizeFixedWidth({320, 480});
    EXPECT_EQ(GameViewHelper::getBGScaleRate(), rate) << "recomputed after the window changed";

    // Landscape windows are measured against the 480 × 320 base.
    GameViewHelper::resetBGScaleRate();
    controller().setFrameSize({1136, 640});
    controller().setDesignSizeFixedWidth({1136, 640});
    const loom::Vec2 landscape = GameViewHelper::getBGScaleRate();
    EXPECT_FLOAT_EQ(landscape.x, 1136.0f / 480.0f);
    EXPECT_FLOAT_EQ(landscape.y, 2.0f);
}

}  // namespace
