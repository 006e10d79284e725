// The two switches: what each gates, what always reaches the engine, and how they persist.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Utils/SoundManager.h"
#include "data/store.h"
#include "engine_test.h"

namespace {

// Checks how the effects switch and the music switch of SoundManager gate calls on their way to
// the audio engine, and how both are kept in the store. The manager is a singleton, so the fixture
// reloads its switches once the base fixture has set up the engine. The tests compare the engine
// calls recorded by audio() with the expected ones, and clear that record after changing a switch,
// because the change itself can reach the engine.
class SoundManagerTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound()->loadState();  // the singleton outlives each test's store
    }
    SoundManager* sound() { return SoundManager::getInstance(); }
    loom::Store& store() { return *controller().getStore(); }

    // Lists the recorded calls in the order they were made, so comparing the whole list checks the
    // order and also that nothing else reached the engine.
    std::vector<std::string> callNames() {
        std::vector<std::string> names;
        for (const auto& call : audio().calls()) {
            names.push_back(call.name);
        }
        return names;
    }
};

TEST_F(SoundManagerTest, FirstRunHasBothSwitchesOn) {
    EXPECT_TRUE(sound()->isSoundEnable());
    EXPECT_TRUE(sound()->isBackgroundMusicEnable());
    // A started effect returns a non-zero id; 0 is what a gated one returns.
    EXPECT_NE(sound()->playSound("SE_Enter.mp3", false, 1.0f, 0.0f, 1.0f), 0);
    const auto played = audio().callsOf("playEffect");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "SE_Enter.mp3");
    EXPECT_FALSE(played[0].loop);
}

TEST_F(SoundManagerTest, AnEffectStartedTwiceInOneTickPlaysOnce) {
    const int first = sound()->playSound("SE_ExploS.mp3", false, 1, 0, 1);
    // The repeat gets the id of the effect already started in this tick, so a caller still holds a
    // usable id although nothing new was played.
    EXPECT_EQ(sound()->playSound("SE_ExploS.mp3", false, 1, 0, 1), first);
    sound()->playSound("SE_Shot.mp3", false, 1, 0, 1);  // another effect still starts
    sound()->playSound("BGM_Loop.mp3", true, 1, 0, 1);  // looping ones are not merged
    sound()->playSound("BGM_Loop.mp3", true, 1, 0, 1);
    tick();
    EXPECT_NE(sound()->playSound("SE_ExploS.mp3", false, 1, 0, 1), first);  // the next tick
    // Three requests give two plays: the first two merged into one, and the one after the tick.
    EXPECT_EQ(audio().countEffect("SE_ExploS.mp3"), 2u);
    EXPECT_EQ(audio().countEffect("SE_Shot.mp3"), 1u);
    EXPECT_EQ(audio().countEffect("BGM_Loop.mp3"), 2u);
}

struct GateCase {
    const char* name;
    bool soundOn;
    bool musicOn;
    // Makes the call under test. It may also check the returned id, since the loop compares only
    // the engine calls.
    std::function<void(SoundManager*)> call;
    std::vector<std::string> reaches;  // engine calls expected (empty: gated)
};

// Play and resume are held back when their switch is off, while pause and stop go through
// regardless, so silence can be asked for in any state. The combined calls have a fixed order as
// well: pauseAll takes music first, resumeAll takes effects first.
TEST_F(SoundManagerTest, EachCallIsGatedByItsOwnSwitchOnly) {
    const std::vector<GateCase> cases = {
        {"effect, effects off",
         false,
         true,
         [](SoundManager* s) { EXPECT_EQ(s->playSound("SE_Shot.mp3", false, 1, 0, 1), 0); },
         {}},
        {"resume effects, effects off",
         false,
         true,
         [](SoundManager* s) { s->resumeAllSound(); },
         {}},
        {"pause effects, effects off",
         false,
         true,
         [](SoundManager* s) { s->pauseAllSound(); },
         {"pauseAllEffects"}},
        {"stop effects, effects off",
         false,
         true,
         [](SoundManager* s) { s->stopAllSound(); },
         {"stopAllEffects"}},
        {"music, music off",
         true,
         false,
         [](SoundManager* s) { s->playBackgroundMusic("BGM_Title.mp3", true); },
         {}},
        {"resume music, music off",
         true,
         false,
         [](SoundManager* s) { s->resumeBackgroundMusic(); },
         {}},
        {"pause music, music off",
         true,
         false,
         [](SoundManager* s) { s->pauseBackgroundMusic(); },
         {"pauseMusic"}},
        {"stop music, music off",
         true,
         false,
         [](SoundManager* s) { s->stopBackgroundMusic(); },
         {"stopMusic"}},
        {"effect, music off",
         true,
         false,
         [](SoundManager* s) { EXPECT_NE(s->playSound("SE_Shot.mp3", false, 1, 0, 1), 0); },
         {"playEffect"}},
        {"music, effects off",
         false,
         true,
         [](SoundManager* s) { s->playBackgroundMusic("BGM_Title.mp3", true); },
         {"playMusic"}},
        {"pauseAll, both off",
         false,
         false,
         [](SoundManager* s) { s->pauseAll(); },
         {"pauseMusic", "pauseAllEffects"}},
        {"resumeAll, both on",
         true,
         true,
         [](SoundManager* s) { s->resumeAll(); },
         {"resumeAllEffects", "resumeMusic"}},
        {"resumeAll, effects off",
         false,
         true,
         [](SoundManager* s) { s->resumeAll(); },
         {"resumeMusic"}},
        {"resumeAll, both off", false, false, [](SoundManager* s) { s->resumeAll(); }, {}},
    };
    for (const GateCase& c : cases) {
        // Both switches are set for each case, because the manager keeps whatever the case before
        // left.
        sound()->setSoundEnable(c.soundOn);
        sound()->setBackgroundMusicEnable(c.musicOn);
        // Switching effects off sends stopAllEffects by itself, which would otherwise be counted
        // as part of the call under test.
        audio().clear();
        c.call(sound());
        EXPECT_EQ(callNames(), c.reaches) << c.name;
    }
}

TEST_F(SoundManagerTest, SwitchingEffectsOffStopsThemAndOnStartsNothing) {
    sound()->playSound("SE_Shot.mp3", false, 1, 0, 1);
    audio().clear();
    sound()->setSoundEnable(false);
    EXPECT_EQ(callNames(), std::vector<std::string>{"stopAllEffects"});
    audio().clear();
    sound()->setSoundEnable(true);
    // Effects were stopped rather than paused, so there is nothing to bring back when the switch
    // goes on again.
    EXPECT_TRUE(callNames().empty());
}

// The returned flag says whether music is playing after the change: false when no track was
// started, false when switching off, true when a paused track goes on.
TEST_F(SoundManagerTest, SwitchingMusicBackOnResumesItAndSaysWhetherItPlays) {
    // Never started: switching on plays nothing.
    EXPECT_FALSE(sound()->setBackgroundMusicEnable(true));
    EXPECT_FALSE(audio().isMusicStarted());

    sound()->playBackgroundMusic("BGM_Title.mp3", true);
    EXPECT_FALSE(sound()->setBackgroundMusicEnable(false));
    // The track is paused, not stopped, which is what lets switching on continue it without being
    // told the file again.
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_TRUE(sound()->setBackgroundMusicEnable(true));
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_EQ(audio().currentMusic(), "BGM_Title.mp3");
}

TEST_F(SoundManagerTest, SwitchesPersistAsMutedFlags) {
    sound()->setSoundEnable(false);
    // The stored flag has the opposite sense of the getter: switching effects off writes true. The
    // default passed is the opposite of the expected value, so a missing key fails here, and
    // likewise in the check after switching back on.
    EXPECT_TRUE(store().getBool("sound_state", false));
    EXPECT_FALSE(store().getBool("music_state", false));
    sound()->setBackgroundMusicEnable(false);
    EXPECT_TRUE(store().getBool("music_state", false));
    sound()->setSoundEnable(true);
    EXPECT_FALSE(store().getBool("sound_state", true));

    // A later start reads them back with the same meaning.
    store().setBool("sound_state", true);
    store().setBool("music_state", false);
    // Writing to the store does not touch the manager's switches; they change only once it loads
    // them again. Opposite values in the two keys would reveal a mix-up between them.
    sound()->loadState();
    EXPECT_FALSE(sound()->isSoundEnable());
    EXPECT_TRUE(sound()->isBackgroundMusicEnable());
}

}  // namespace
