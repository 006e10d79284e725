// The SDL_mixer engine under SDL's dummy audio driver: the real mixer and
// decoders, in real time, with no sound card.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "core/controller.h"
#include "data/search_paths.h"
#include "engine_test.h"
#include "log_capture.h"
#include "media/sdl_audio.h"

namespace {

// Polls `done` for up to `seconds` of real time.
bool within(double seconds, const std::function<bool()>& done) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks64() < end) {
        if (done()) return true;
        SDL_Delay(10);
    }
    // One last look after the deadline, so a condition that came true during the final 10 ms sleep
    // still counts.
    return done();
}

class SdlAudioTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The driver is chosen when the device is opened, so this has to be set before create();
        // the 1 overwrites a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = loom::SdlAudio::create(loom::Controller::instance().getSearchPaths());
        ASSERT_TRUE(audio_) << "the dummy audio driver should always open";
    }
    void TearDown() override {
        // The audio engine was made with the controller's search paths, so it goes before the base
        // fixture is taken down.
        audio_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<loom::SdlAudio> audio_;
};

TEST_F(SdlAudioTest, MusicPausesResumesAndStopsAsTheEngineAnswers) {
    audio_->preloadMusic("BGM_Title.mp3");
    audio_->playMusic("BGM_Title.mp3", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->pauseMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    // Stopping kept the decoded music: it plays again at once.
    audio_->playMusic("BGM_Title.mp3", false);
    EXPECT_TRUE(audio_->isMusicPlaying());
}

TEST_F(SdlAudioTest, MusicPlayedOnceEndsAndLoopedMusicGoesOn) {
    audio_->playMusic("SE_Enter.mp3", false);
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_TRUE(within(5.0, [&] { return !audio_->isMusicPlaying(); }));

    audio_->playMusic("SE_Enter.mp3", true);
    // The wait shows looping only if it is longer than the clip, so a longer clip would need a
    // longer wait.
    SDL_Delay(1500);
    EXPECT_TRUE(audio_->isMusicPlaying());
}

TEST_F(SdlAudioTest, EffectsHaveIdsAndAnswerToPauseResumeAndStop) {
    // Both effects loop, so neither can end by itself between the checks, and a change of state
    // comes from the call being tested.
    const unsigned shot = audio_->playEffect("SE_Shot.mp3", true, 1.0f, -0.5f, 0.8f);
    const unsigned boom = audio_->playEffect("SE_ExploL.mp3", true, 1.0f, 0.0f, 1.0f);
    // Zero is the answer for an effect that did not start, as with the missing file below.
    ASSERT_NE(shot, 0u);
    ASSERT_NE(boom, 0u);
    EXPECT_NE(shot, boom);
    EXPECT_TRUE(audio_->isEffectPlaying(shot));

    audio_->pauseAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(shot));
    audio_->resumeAllEffects();
    EXPECT_TRUE(audio_->isEffectPlaying(shot));

    audio_->stopEffect(shot);
    EXPECT_FALSE(audio_->isEffectPlaying(shot));
    EXPECT_TRUE(audio_->isEffectPlaying(boom));
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(boom));

    // A one-shot effect ends by itself and its id goes quiet.
    const unsigned once = audio_->playEffect("SE_Enter.mp3", false, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(within(5.0, [&] { return !audio_->isEffectPlaying(once); }));
}

TEST_F(SdlAudioTest, MissingFilePlaysNothingAndWarnsOnceWithItsName) {
    loom::test::LogCapture log;
    EXPECT_EQ(audio_->playEffect("SE_Nothing.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio_->playEffect("SE_Nothing.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    audio_->playMusic("BGM_Nothing.mp3", true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    // Two failed plays of the same file leave one warning, while the music file, being another
    // name, gets its own.
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "SE_Nothing.mp3"), 1u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "BGM_Nothing.mp3"), 1u) << log.dump();
}

// A plain test without the fixture, whose SetUp requires a device that opens.
TEST(SdlAudioWithoutDevice, CreateGivesNullAfterOneWarning) {
    loom::test::LogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    loom::SearchPaths paths;
    EXPECT_EQ(loom::SdlAudio::create(paths), nullptr);
    // Put back so that later tests in this process do not inherit the bad driver name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "silent"), 1u) << log.dump();
}

}  // namespace

TEST_F(SdlAudioTest, MasterVolumeScalesTheEffectsAndTheMusicAlike) {
    audio_->playMusic("BGM_Title.mp3", true);
    const struct {
        float volume;
        int level;  // of the mixer's 128
    } cases[] = {{0.5f, 64}, {0.0f, 0}, {-1.0f, 0}, {3.0f, MIX_MAX_VOLUME}, {0.7f, 90}};
    for (const auto& c : cases) {
        audio_->setMasterVolume(c.volume);
        EXPECT_EQ(Mix_MasterVolume(-1), c.level) << c.volume;
        EXPECT_EQ(Mix_VolumeMusic(-1), c.level) << c.volume;
    }
    audio_->setMasterVolume(1.0f);
}
