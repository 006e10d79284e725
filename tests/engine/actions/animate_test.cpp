// Frame animations: every explosion and the ship's flutter are built this way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine_test.h"
#include "graphics/texture.h"
#include "loom.h"

namespace loom {
namespace {

// Runs animate actions on a sprite and checks which frame is showing after each tick of 1/60 s.
// Set-up cuts a 64 by 16 strip into four frames named f1 to f4 and puts a sprite showing f1 into
// the running scene. The tests build an Animation from these frames, step the clock and read the
// frame name back, once for a single run and once for an endless loop.
class AnimateAction : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Controller::instance().runWithScene(scene_);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
        texture_ = Texture::fromSurface(pixels, "strip");
        for (int i = 0; i < 4; ++i) {
            frames_.push_back(SpriteFrame::create(texture_.get(),
                                                  Rect(16.0f * static_cast<float>(i), 0, 16, 16),
                                                  false, {}, {16, 16}));
            // Names count from 1, so frames_[2], cut at x = 32, is f3.
            frames_.back()->setName("f" + std::to_string(i + 1));
        }
        sprite_ = Sprite::createWithSpriteFrame(frames_[0].get());
        scene_->addChild(sprite_);
    }

    std::string shown() const { return sprite_->getSpriteFrame()->getName(); }

    Scene* scene_ = nullptr;
    RefPtr<Texture> texture_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateAction, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    Animation* animation = Animation::create(
        {frames_[0].get(), frames_[1].get(), frames_[2].get(), frames_[3].get()}, 0.1f);
    sprite_->runAction(act::animate(animation));
    std::vector<std::string> seen;
    // Four frames of 0.1 s take 24 ticks; in the six left over, a jump back to f1 would show up as
    // a fifth entry.
    for (int t = 0; t < 30; ++t) {
        tick(1);
        if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f1", "f2", "f3", "f4"}));
    EXPECT_EQ(shown(), "f4");
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateAction, FrameChangesComeOnTheTicksTheDelaysGive) {
    Animation* animation = Animation::create({frames_[0].get(), frames_[1].get()}, 0.1f);
    sprite_->runAction(act::repeatForever(act::animate(animation)));
    std::vector<int> changes;
    std::string last = shown();
    // 0.1 s is 6 ticks, so tick 6 brings f2 and tick 12 wraps to f1, which counts as a change too.
    for (int t = 1; t <= 36; ++t) {
        tick(1);
        if (shown() != last) changes.push_back(t);
        last = shown();
    }
    EXPECT_EQ(changes, (std::vector<int>{6, 12, 18, 24, 30, 36}));
}

}  // namespace
}  // namespace loom
