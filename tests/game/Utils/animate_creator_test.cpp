// Numbered frame animations: order both ways, missing names, the last frame kept.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Utils/AnimateCreator.h"
#include "engine_test.h"
#include "graphics/texture.h"
#include "loom.h"

namespace {

// Fills the frame cache with a few named frames before each test. The pictures themselves do not
// matter, so the tests follow the frames by name.
class AnimateCreatorTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        // The base class has to run first, because the frame cache used below belongs to the
        // engine's controller.
        EngineTest::SetUp();
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        texture_ = loom::Texture::fromSurface(pixels, "strip");
        // Frames 1..4 exist; 5 is missing on purpose.
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "boom_" + std::to_string(i) + ".png";
            // All the frames cut the same 16 x 16 area from one texture; only their names differ.
            loom::SpriteFrame* frame =
                loom::SpriteFrame::create(texture_.get(), {0, 0, 16, 16}, false, {}, {16, 16});
            frame->setName(name);
            controller().getFrameCache().addFrame(name, frame);
        }
    }

    static std::vector<std::string> names(const loom::Animation* animation) {
        std::vector<std::string> out;
        for (const auto& frame : animation->getFrames()) out.push_back(frame->getName());
        return out;
    }

    // Holds a reference to the shared texture for as long as the fixture lives.
    loom::RefPtr<loom::Texture> texture_;
};

// A `from` greater than `to` asks for the frames in falling order; both ends are included.
struct OrderCase {
    int from;
    int to;
    std::vector<std::string> frames;
};

TEST_F(AnimateCreatorTest, FramesRunFromFirstToLastInEitherDirection) {
    const OrderCase cases[] = {
        {1, 4, {"boom_1.png", "boom_2.png", "boom_3.png", "boom_4.png"}},
        {3, 1, {"boom_3.png", "boom_2.png", "boom_1.png"}},
        {2, 2, {"boom_2.png"}},
        {3, 5, {"boom_3.png", "boom_4.png"}},  // unknown names are left out
        {7, 9, {}},
    };
    for (const OrderCase& c : cases) {
        // For 7 to 9 none of the names exist, and the result must still be an animation, with an
        // empty frame list, because names() reads through the pointer.
        loom::Animation* animation =
            AnimateCreator::createAnimation("boom_%d.png", c.from, c.to, 0.1f);
        EXPECT_EQ(names(animation), c.frames) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(animation->getDelayPerFrame(), 0.1f);
        EXPECT_EQ(animation->getLoops(), 1u);
        EXPECT_FALSE(animation->getRestoreOriginalFrame());
    }
}

TEST_F(AnimateCreatorTest, PlaysOnceOnASpriteAndKeepsTheLastFrame) {
    // The sprite must be in a running scene for the ticks to advance its action.
    loom::Scene* scene = runEmptyScene();
    // Starts on a frame outside the 3 to 1 run, so the change to the first animation frame can be
    // seen.
    loom::Sprite* sprite = loom::Sprite::createWithSpriteFrameName("boom_4.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    sprite->runAction(AnimateCreator::createAnimate("boom_%d.png", 3, 1, 0.15f));
    std::vector<std::string> seen;
    // Three frames of 0.15 s take 0.45 s, or 27 ticks at 60 per second, so 40 ticks run past the
    // end.
    for (int t = 0; t < 40; ++t) {
        tick();
        const std::string shown = sprite->getSpriteFrame()->getName();
        // Notes a name only when it changes. A return to boom_4.png after the end would therefore
        // appear as a fourth entry.
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"boom_3.png", "boom_2.png", "boom_1.png"}));
    // The finished action has to be gone from the sprite, while the last frame stays on it.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
