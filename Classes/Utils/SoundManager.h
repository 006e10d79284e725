#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The one way the game plays effects and music, with the player's two switches
// persisted in the store ("sound_state", "music_state"; true means switched off).
class SoundManager {
public:
    static SoundManager* getInstance();
    virtual ~SoundManager() = default;

    // Returns the effect id, or 0 while effects are switched off. The same one-shot
    // effect started again in the same tick is not started twice: the two copies would
    // play in phase, one sound at twice the level (ships that die together, shots that
    // hit together). The second call gets the first one's id.
    int playSound(const std::string& file, bool loop, float pitch, float pan, float gain);
    void pauseAllSound();
    void resumeAllSound();
    void stopAllSound();

    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying();

    // Music first, then effects.
    void pauseAll();
    // Effects first, then music, each behind its own switch.
    void resumeAll();

    void setSoundEnable(bool on);
    // Returns whether music plays after the switch.
    bool setBackgroundMusicEnable(bool on);
    bool isSoundEnable() const { return !soundMuted; }
    bool isBackgroundMusicEnable() const { return !musicMuted; }
    void saveSoundState();
    void saveBackgroundMusicState();

    // Reads both switches from the store again (tests that swap the store).
    bool loadState();

private:
    SoundManager() = default;

    bool musicMuted = false;
    bool soundMuted = false;
    uint64_t startsTick = 0;                          // the tick of the starts below
    std::vector<std::pair<std::string, int>> starts;  // one-shot effects started then, with ids
};
