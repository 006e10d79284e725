// Drawing through the software renderer into a surface: the probe scene's
// colours, batching, letterboxing, screenshots and the nodes' geometry.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/scene.h"
#include "engine_test.h"
#include "graphics/frame_cache.h"
#include "graphics/sdl_renderer.h"
#include "graphics/sprite_frame.h"
#include "graphics/texture.h"
#include "log_capture.h"
#include "probe_checks.h"
#include "probe_scene.h"
#include "render/bar_gauge.h"
#include "render/color_rect.h"
#include "render/sprite.h"
#include "render/text_label.h"
#include "temp_folder.h"

namespace {

using loom::Color4B;

constexpr Color4B kGreen{0, 200, 0, 255};
constexpr Color4B kBlue{0, 0, 200, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
// The same grey as the probe scene's background. Some tests that build their own scene lay it
// under the node, so that a see-through pixel can be told from a cleared, black one.
constexpr Color4B kBackground{40, 40, 40, 255};

class RenderTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        probe::writeFixtures(dir_.path());
        useRenderer(loom::SdlRenderer::createOffscreen(640, 1136));
    }
    void TearDown() override {
        // The controller holds a bare pointer to the renderer, so the engine is taken down first
        // and the renderer destroyed after it.
        EngineTest::TearDown();
        renderer_.reset();
    }

    void useRenderer(std::unique_ptr<loom::SdlRenderer> renderer) {
        renderer_ = std::move(renderer);
        ASSERT_TRUE(renderer_);
        controller().setRenderer(renderer_.get());
    }

    // Gives null, with the failure recorded, when a fixture does not load, so a test that uses the
    // scene has to check it. EXPECT is used because ASSERT cannot leave a function that returns a
    // value.
    loom::Scene* runProbeScene() {
        loom::Scene* scene = probe::buildScene(dir_.path(), probe::kFont);
        EXPECT_TRUE(scene);
        if (scene) controller().runWithScene(scene);
        return scene;
    }

    // Takes design points: (160, 284) reads the frame pixel (320, 567), as y is turned over to
    // count from the top.
    Color4B at(loom::Vec2 point) {
        return renderer_->readPixel(probe::pixelX(point), probe::pixelY(point));
    }

    void expectProbes() { probe::expectProbes(*renderer_); }
    void expectProbesInScreenshot() {
        probe::expectProbesInScreenshot(*renderer_, dir_.path() + "/shot.png");
    }

    loom::test::TempFolder dir_;
    std::unique_ptr<loom::SdlRenderer> renderer_;
};

TEST_F(RenderTest, ProbeSceneShowsEachNodeWhereItStands) {
    runProbeScene();
    controller().draw();
    expectProbes();
    expectProbesInScreenshot();
}

// The desktop program's renderer lets the pixels go after uploading them: later frames draw
// from the uploads, and sizes (which layouts read) stay true.
TEST_F(RenderTest, PicturesReleasedAfterUploadStillDrawAndKeepTheirSize) {
    // Has to come before the first draw, which is when the pictures are uploaded.
    renderer_->releasePixelsOnUpload();
    runProbeScene();
    controller().draw();
    loom::SpriteFrame* frame = controller().getFrameCache().getFrame("plain.png");
    ASSERT_NE(frame, nullptr);
    loom::Texture* texture = frame->getTexture();
    // The pixels are gone after the upload, so the second draw below has nothing but the uploaded
    // copy to work from. The sizes stay those of the 256 × 128 sheet.
    EXPECT_EQ(texture->getSurface(), nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 256);
    EXPECT_EQ(texture->getPixelsHigh(), 128);
    controller().draw();
    expectProbes();
}

TEST_F(RenderTest, LabelOutlineSurroundsTheGlyphs) {
    loom::Scene* scene = runProbeScene();
    ASSERT_TRUE(scene);
    // The cast relies on buildScene giving tag 1 to its label.
    auto* label = static_cast<loom::TextLabel*>(scene->getChildByTag(1));
    const loom::Rect box = label->getBoundingBox();
    // Content size is in points: the rendered picture's pixels over the content scale.
    EXPECT_GT(box.size.width, 20.0f);
    EXPECT_GT(box.size.height, 40.0f);
    controller().draw();
    // The outline is 3 points wide; 1.5 points inside the box's left edge is outline.
    EXPECT_TRUE(probe::near(at({box.minX() + 1.5f, box.midY()}), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(probe::near(at({box.midX(), box.midY()}), {255, 255, 255, 255}, 2));
}

TEST_F(RenderTest, SpriteLookFollowsFlipsRotationTintAndOpacity) {
    struct Case {
        const char* name;
        const char* frame;
        bool flipX;
        float rotation;
        loom::Color3B tint;
        uint8_t opacity;
        Color4B left;   // at (-5, 0) from the sprite's centre, or (0, 5) when turned
        Color4B right;  // at (+5, 0), or (0, -5)
    };
    // A flip or half a turn swaps the two colours at fixed points; a quarter turn moves the points
    // instead. Tinting multiplies each channel, so red (255, 0, 0) takes both green (0, 200, 0)
    // and blue (0, 0, 200) to black.
    const Case cases[] = {
        {"plain", "plain.png", false, 0, {255, 255, 255}, 255, kGreen, kBlue},
        {"flipped", "plain.png", true, 0, {255, 255, 255}, 255, kBlue, kGreen},
        {"rotated frame flipped", "turned.png", true, 0, {255, 255, 255}, 255, kBlue, kGreen},
        {"half a turn", "turned.png", false, 180, {255, 255, 255}, 255, kBlue, kGreen},
        {"quarter turn", "plain.png", false, 90, {255, 255, 255}, 255, kGreen, kBlue},
        {"rotated frame, quarter turn",
         "turned.png",
         false,
         90,
         {255, 255, 255},
         255,
         kGreen,
         kBlue},
        {"three quarters, flipped", "plain.png", true, 270, {255, 255, 255}, 255, kBlue, kGreen},
        {"rotated frame, three quarters",
         "turned.png",
         false,
         270,
         {255, 255, 255},
         255,
         kGreen,
         kBlue},
        {"a slant", "plain.png", false, 30, {255, 255, 255}, 255, kGreen, kBlue},
        {"tinted red: green and blue go black",
         "plain.png",
         false,
         0,
         {255, 0, 0},
         255,
         kBlack,
         kBlack},
        {"invisible", "plain.png", false, 0, {255, 255, 255}, 0, kBackground, kBackground},
    };
    // Added once for all the cases, so the loop relies on the frame cache surviving reset().
    ASSERT_TRUE(controller().getFrameCache().addSheet(dir_.path() + "/probe_sheet.plist"));
    for (const Case& c : cases) {
        loom::Scene* scene = loom::Scene::create();
        scene->addChild(loom::ColorRect::create(kBackground, 320, 568));
        loom::Sprite* sprite = loom::Sprite::createWithSpriteFrameName(c.frame);
        sprite->setFlippedX(c.flipX);
        sprite->setRotation(c.rotation);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setPosition(160, 284);
        scene->addChild(sprite);
        controller().runWithScene(scene);
        controller().draw();
        // A quarter turn either way puts the picture's left and right at top and bottom.
        const bool upright = static_cast<int>(c.rotation) % 180 == 0 || c.rotation == 30;
        // Turned clockwise, the picture's left edge points up, so left is read at y 289; at 270
        // degrees it points down and is read at 279. The sprite is 40 × 20 points, so 5 points
        // from the centre stay inside it at each angle used.
        const bool clockwise = c.rotation == 90;
        const loom::Vec2 left =
            upright ? loom::Vec2{155, 284} : loom::Vec2{160, clockwise ? 289.0f : 279.0f};
        const loom::Vec2 right =
            upright ? loom::Vec2{165, 284} : loom::Vec2{160, clockwise ? 279.0f : 289.0f};
        EXPECT_TRUE(probe::near(at(left), c.left, 2)) << c.name << ", left";
        EXPECT_TRUE(probe::near(at(right), c.right, 2)) << c.name << ", right";
        controller().reset();
    }
}

TEST_F(RenderTest, BarShowsTheLeftPartOfItsPictureClampedTo0To100) {
    struct Case {
        float percent;
        // What getPercentage() gives back: values are held to 0 to 100, so -20 reads 0 and 140
        // reads 100.
        float stored;
        bool filledAt25;  // a quarter of the way along
        bool filledAt75;
    };
    const Case cases[] = {{50, 50, true, false},  {0, 0, false, false},   {-20, 0, false, false},
                          {100, 100, true, true}, {140, 100, true, true}, {80, 80, true, true}};
    ASSERT_TRUE(controller().getFrameCache().addSheet(dir_.path() + "/probe_sheet.plist"));
    for (const Case& c : cases) {
        loom::Scene* scene = loom::Scene::create();
        loom::BarGauge* bar =
            loom::BarGauge::create(loom::Sprite::createWithSpriteFrameName("bar.png"));
        bar->setPercentage(c.percent);
        bar->setPosition(160, 284);  // 100 × 10 points: x 110..210
        scene->addChild(bar);
        controller().runWithScene(scene);
        controller().draw();
        EXPECT_EQ(bar->getPercentage(), c.stored);
        // The bar's yellow has 255 in red and the cleared frame behind it has 0, so the red
        // channel alone tells shown from empty. x 135 and 185 are a quarter and three quarters of
        // the way from 110 to 210; at 80 % the fill ends at 190, just past the second.
        EXPECT_EQ(at({135, 284}).r == 255, c.filledAt25) << c.percent << " %";
        EXPECT_EQ(at({185, 284}).r == 255, c.filledAt75) << c.percent << " %";
        controller().reset();
    }
}

TEST_F(RenderTest, BarGrowsFromItsMidpointAlongItsChangeRate) {
    struct Case {
        const char* name;
        // Where growth starts, as a fraction of the picture: x 1 is its right edge, y 0 its
        // bottom.
        loom::Vec2 midpoint;
        // How far each axis follows the percentage; an axis at 0 keeps its full length.
        loom::Vec2 rate;
        float percent;
        std::vector<std::pair<loom::Vec2, bool>> filled;  // offset from the centre, shown?
    };
    // On a bar from x 110 to 210, 25 % from the right shows 185 to 210 and 50 % from the middle
    // shows 135 to 185, so offsets of 40 (x 120 and 200) fall on the expected sides. Upwards at 50
    // %, the lower 5 of 10 points show, so -2.5 is filled and +2.5 is not.
    const Case cases[] = {
        {"from the right", {1, 0.5f}, {1, 0}, 25, {{{-40, 0}, false}, {{40, 0}, true}}},
        {"from the middle",
         {0.5f, 0.5f},
         {1, 0},
         50,
         {{{0, 0}, true}, {{-40, 0}, false}, {{40, 0}, false}}},
        {"upwards, the width whole",
         {0.5f, 0},
         {0, 1},
         50,
         {{{-40, -2.5f}, true}, {{40, -2.5f}, true}, {{0, 2.5f}, false}}},
    };
    ASSERT_TRUE(controller().getFrameCache().addSheet(dir_.path() + "/probe_sheet.plist"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loom::Scene* scene = loom::Scene::create();
        loom::BarGauge* bar =
            loom::BarGauge::create(loom::Sprite::createWithSpriteFrameName("bar.png"));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        bar->setPosition(160, 284);  // 100 × 10 points
        scene->addChild(bar);
        controller().runWithScene(scene);
        controller().draw();
        for (const auto& [offset, shown] : c.filled) {
            EXPECT_EQ(at({160 + offset.x, 284 + offset.y}).r == 255, shown)
                << "at " << offset.x << ", " << offset.y;
        }
        controller().reset();
    }
}

TEST_F(RenderTest, QuadsOfOneTextureInARowAreOneSubmission) {
    ASSERT_TRUE(controller().getFrameCache().addSheet(dir_.path() + "/probe_sheet.plist"));
    struct Case {
        const char* layout;  // s: sheet sprite, r: colour rectangle
        int submissions;
    };
    // Neighbouring quads with the same texture are joined, and a change of texture starts a new
    // submission: "sssrsss" is three runs, so 3, though two of them use the sheet. An empty scene
    // submits nothing.
    const Case cases[] = {{"ssssssssssssssssssssssssssssssssssssssssssssssss", 1},
                          {"rrrrrrrr", 1},
                          {"sssrsss", 3},
                          {"srsrs", 5},
                          {"", 0}};
    for (const Case& c : cases) {
        loom::Scene* scene = loom::Scene::create();
        float x = 20;
        for (const char* k = c.layout; *k; ++k, x += 5) {
            loom::Node* node =
                *k == 's'
                    ? static_cast<loom::Node*>(loom::Sprite::createWithSpriteFrameName("plain.png"))
                    : loom::ColorRect::create({1, 2, 3, 255}, 4, 4);
            node->setPosition(x, 100);
            scene->addChild(node);
        }
        controller().runWithScene(scene);
        controller().draw();
        EXPECT_EQ(renderer_->submissionsLastFrame(), c.submissions) << c.layout;
        controller().reset();
    }
}

// A window keeps showing its last frame until the next present, so a frame that repeats it
// is left undrawn; any change to what is drawn, or a window that lost its picture, draws.
TEST_F(RenderTest, AFrameThatRepeatsTheLastIsNotDrawnAndAnyChangeIs) {
    renderer_->skipUnchangedFrames();
    loom::Scene* scene = runProbeScene();
    ASSERT_TRUE(scene);
    loom::ColorRect* mark = loom::ColorRect::create(kGreen, 10, 10);
    mark->setPosition(290, 530);
    scene->addChild(mark);
    // Glyphs of one size: a new text is a new picture on the same corners.
    loom::TextLabel* word = loom::TextLabel::create("A", probe::kFont, 20);
    ASSERT_TRUE(word);
    word->setPosition(30, 530);
    scene->addChild(word);
    controller().draw();
    EXPECT_TRUE(renderer_->drewLastFrame());

    struct Case {
        const char* change;
        std::function<void()> make;
        bool draws;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a node moved", [&] { mark->setPosition(291, 530); }, true},
        {"a tint",
         [&] {
             mark->setColor({0, 0, 200});
         },
         true},
        {"an opacity", [&] { mark->setOpacity(100); }, true},
        {"a node hidden", [&] { mark->setVisible(false); }, true},
        {"a text of the same size", [&] { word->setString("B"); }, true},
        {"the window lost its picture", [&] { renderer_->redrawNextFrame(); }, true},
        {"the frame moved in the window",
         [&] {
             renderer_->setViewport({0, 0, 640, 1136});
         },
         true},
    };
    for (const Case& c : cases) {
        c.make();
        controller().draw();
        EXPECT_EQ(renderer_->drewLastFrame(), c.draws) << c.change;
        EXPECT_EQ(renderer_->submissionsLastFrame() > 0, c.draws) << c.change;
        controller().draw();
        EXPECT_FALSE(renderer_->drewLastFrame()) << c.change << ", then nothing";
    }
    // Pixels read after a skipped frame are that frame's (a window's back buffer holds
    // nothing defined once presented, so the frame is drawn for them after all).
    controller().draw();
    EXPECT_FALSE(renderer_->drewLastFrame());
    expectProbesInScreenshot();
    EXPECT_TRUE(renderer_->drewLastFrame());
    // A fade's veil darkens a little every tick, over the same quads.
    controller().replaceScene(loom::Scene::create(), 1.0f);
    for (int tick = 0; tick < 3; ++tick) {
        controller().tick();
        controller().draw();
        EXPECT_TRUE(renderer_->drewLastFrame()) << "fade tick " << tick;
    }
}

TEST_F(RenderTest, LetterboxedFrameDrawsInsideItsViewportAndShotsTakeOnlyTheFrame) {
    // An 800-pixel-wide output with the 640-pixel frame in the middle.
    auto wide = loom::SdlRenderer::createOffscreen(800, 1136);
    // (800 - 640) / 2 leaves 80 pixels on each side. The viewport is set before the move, after
    // which wide is empty.
    wide->setViewport({80, 0, 640, 1136});
    useRenderer(std::move(wide));
    runProbeScene();
    controller().draw();
    expectProbes();  // readPixel is frame-relative
    expectProbesInScreenshot();
}

TEST_F(RenderTest, BigPictureStoredTurnedAndPartlyAboveTheFrameDraws) {
    // A full-window background stored turned low in a big sheet (as the game's
    // backgrounds are), scrolled part way up: SDL's software filler overflows
    // on triangles this big and crashes.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 1924, 1778, 32, SDL_PIXELFORMAT_RGBA32);
    // Turned clockwise, the picture's bottom goes to the left of its sheet area and its top to the
    // right, so the halves lie side by side, each 568 wide and 640 high.
    const SDL_Rect lower{0, 1138, 568, 640};    // the picture's bottom half, turned
    const SDL_Rect upper{568, 1138, 568, 640};  // its top half
    SDL_FillRect(pixels, &lower, SDL_MapRGBA(pixels->format, 0, 200, 0, 255));
    SDL_FillRect(pixels, &upper, SDL_MapRGBA(pixels->format, 200, 0, 0, 255));
    loom::RefPtr<loom::Texture> sheet = loom::Texture::fromSurface(pixels, "big sheet");
    // The rectangle gives the unturned size, 640 × 1136; on the sheet the frame takes 1136 × 640,
    // from y 1138 down to the sheet's bottom edge at 1778.
    loom::Sprite* back = loom::Sprite::createWithSpriteFrame(loom::SpriteFrame::create(
        sheet.get(), loom::Rect(0, 1138, 640, 1136), true, {}, {640, 1136}));
    // The position now names the bottom-left corner, so the picture covers y 200 to 768 and its
    // halves meet at 200 + 284 = 484. The points read at 205 and 300 are in the green half, those
    // at 530 and 565 in the red one.
    back->setAnchorPoint({0, 0});
    back->setPosition(0, 200);  // 200 of its 568 points are above the frame
    loom::Scene* scene = loom::Scene::create();
    scene->addChild(back);
    controller().runWithScene(scene);
    controller().draw();
    EXPECT_TRUE(probe::near(at({160, 300}), {0, 200, 0, 255}, 2));
    EXPECT_TRUE(probe::near(at({5, 205}), {0, 200, 0, 255}, 2));
    EXPECT_TRUE(probe::near(at({160, 530}), {200, 0, 0, 255}, 2));
    EXPECT_TRUE(probe::near(at({315, 565}), {200, 0, 0, 255}, 2));
    EXPECT_TRUE(probe::near(at({160, 100}), {0, 0, 0, 255}, 2));  // below it: cleared black
}

TEST_F(RenderTest, LabelTextSitsInItsBoxAsAligned) {
    struct Case {
        const char* name;
        loom::TextHAlign h;
        loom::TextVAlign v;
        loom::Vec2 inside;   // a point of the text, from the box's centre
        loom::Vec2 outside;  // a point of the box the text leaves empty
    };
    // A 200 × 80 box around (160, 284); the text is one block about 12 × 23 points.
    const Case cases[] = {
        {"left, top", loom::TextHAlign::Left, loom::TextVAlign::Top, {-95, 30}, {95, -30}},
        {"centre, centre", loom::TextHAlign::Center, loom::TextVAlign::Center, {0, 0}, {-95, 30}},
        {"right, bottom", loom::TextHAlign::Right, loom::TextVAlign::Bottom, {95, -30}, {-95, 30}},
    };
    // The box spans x 60 to 260 and y 244 to 324. Text at the left top takes about x 60 to 72 and
    // y 301 to 324, so (65, 314) is text and (255, 254) is empty; the other cases work out the
    // same way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loom::Scene* scene = loom::Scene::create();
        scene->addChild(loom::ColorRect::create(kBackground, 320, 568));
        loom::TextLabel* label =
            loom::TextLabel::create("\u2588", probe::kFont, 20, {200, 80}, c.h, c.v);
        ASSERT_TRUE(label);
        label->setTextColor({255, 255, 255, 255});
        label->setPosition(160, 284);
        scene->addChild(label);
        controller().runWithScene(scene);
        controller().draw();
        EXPECT_TRUE(probe::near(at({160 + c.inside.x, 284 + c.inside.y}), {255, 255, 255, 255}, 2));
        EXPECT_TRUE(probe::near(at({160 + c.outside.x, 284 + c.outside.y}), kBackground, 2));
        controller().reset();
    }
}

TEST_F(RenderTest, MissingFontGivesNullAndNamesTheFile) {
    loom::test::LogCapture log;
    EXPECT_EQ(loom::TextLabel::create("x", "NoSuchFont.ttf", 12), nullptr);
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "NoSuchFont.ttf"), 1u) << log.dump();
}

TEST_F(RenderTest, LabelSizeIsKnownWithoutDrawingAndFollowsTheText) {
    loom::TextLabel* label = loom::TextLabel::create("Hi", probe::kFont, 20);
    ASSERT_TRUE(label);
    const loom::Size two = label->getContentSize();
    // Changing the text updates the size with no draw in between. The height stays, as both texts
    // are one line of the same font.
    label->setString("Hi there");
    const loom::Size more = label->getContentSize();
    EXPECT_GT(more.width, two.width);
    EXPECT_EQ(more.height, two.height);
    // 20-point text is about 20 points high, not 40 (pixels are halved).
    EXPECT_GT(two.height, 18.0f);
    EXPECT_LT(two.height, 30.0f);
    // An empty label loses its width but keeps the height of a line, so a layout that reads the
    // height does not shift when the text is cleared.
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0.0f);
    EXPECT_EQ(label->getContentSize().height, two.height);
}

}  // namespace
