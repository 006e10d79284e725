/*
 * Puts two saved mute flags, one for effects and one for music, in front of the engine's audio.
 * Calls that start or resume playback check their flag first, while pause and stop calls go
 * through regardless. The flags are loaded on the first getInstance and saved on every change.
 */
#include "Utils/SoundManager.h"

#include "core/controller.h"
#include "data/store.h"
#include "media/audio.h"

namespace {

// Persisted as "switched off" (true = muted), so an absent key means on.
constexpr const char* kSoundStateKey = "sound_state";
constexpr const char* kMusicStateKey = "music_state";

loom::Audio& audio() {
    return loom::Controller::instance().getAudio();
}

}  // namespace

SoundManager* SoundManager::getInstance() {
    // The initialiser runs once, so the saved flags are in place before any caller gets the
    // manager.
    static SoundManager* instance = [] {
        static SoundManager manager;
        manager.loadState();
        return &manager;
    }();
    return instance;
}

bool SoundManager::loadState() {
    // Without a store both flags fall back to false, so sound and music are on.
    const loom::Store* store = loom::Controller::instance().getStore();
    soundMuted = store ? store->getBool(kSoundStateKey, false) : false;
    musicMuted = store ? store->getBool(kMusicStateKey, false) : false;
    starts.clear();  // a restarted engine counts its ticks from 0 again
    return true;
}

int SoundManager::playSound(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    if (soundMuted) return 0;
    // Looping effects skip the merging below: each call starts its own loop and returns its own
    // id.
    if (loop) return static_cast<int>(audio().playEffect(file, loop, pitch, pan, gain));
    const uint64_t tick = loom::Controller::instance().getTickCount();
    // One-shots are merged per tick: three requests for the same file in one tick start one effect
    // and all return its id, with the pitch, pan and gain of the first. A new tick empties the
    // list.
    if (tick != startsTick) {
        startsTick = tick;
        starts.clear();
    }
    for (const auto& [started, id] : starts) {
        if (started == file) return id;
    }
    const int id = static_cast<int>(audio().playEffect(file, loop, pitch, pan, gain));
    starts.emplace_back(file, id);
    return id;
}

void SoundManager::pauseAllSound() {
    audio().pauseAllEffects();
}

void SoundManager::resumeAllSound() {
    // Keeps a general resume, as in resumeAll, from bringing effects back while they are muted.
    if (soundMuted) return;
    audio().resumeAllEffects();
}

void SoundManager::stopAllSound() {
    audio().stopAllEffects();
}

void SoundManager::playBackgroundMusic(const std::string& file, bool loop) {
    if (musicMuted) return;
    audio().playMusic(file, loop);
}

void SoundManager::pauseBackgroundMusic() {
    audio().pauseMusic();
}

void SoundManager::resumeBackgroundMusic() {
    if (musicMuted) return;
    audio().resumeMusic();
}

void SoundManager::stopBackgroundMusic() {
    audio().stopMusic();
}

bool SoundManager::isBackgroundMusicPlaying() {
    return audio().isMusicPlaying();
}

void SoundManager::pauseAll() {
    pauseBackgroundMusic();
    pauseAllSound();
}

void SoundManager::resumeAll() {
    resumeAllSound();
    resumeBackgroundMusic();
}

void SoundManager::setSoundEnable(bool on) {
    soundMuted = !on;
    saveSoundState();
    // Effects are stopped, not paused, so turning sound on again does not bring them back.
    if (!on) stopAllSound();
}

// Music is paused when switched off so that switching on can resume it. The result tells whether
// music is playing afterwards, so it can be false even when switching on, for instance if no track
// was started.
bool SoundManager::setBackgroundMusicEnable(bool on) {
    musicMuted = !on;
    saveBackgroundMusicState();
    if (on) {
        resumeBackgroundMusic();
        return isBackgroundMusicPlaying();
    }
    if (isBackgroundMusicPlaying()) pauseBackgroundMusic();
    return false;
}

void SoundManager::saveSoundState() {
    if (loom::Store* store = loom::Controller::instance().getStore()) {
        store->setBool(kSoundStateKey, soundMuted);
    }
}

void SoundManager::saveBackgroundMusicState() {
    if (loom::Store* store = loom::Controller::instance().getStore()) {
        store->setBool(kMusicStateKey, musicMuted);
    }
}
