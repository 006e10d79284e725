/*
 * Stands in for a sound engine by logging calls instead of making sound. Commands go through one
 * helper that stamps the controller's tick and appends to a shared log, and the query methods
 * filter that log by method name or file. Music commands also update a few flags, so the current
 * music state can be read without replaying the log.
 */
#include "recording_audio.h"

#include "core/controller.h"

namespace loom::test {

RecordingAudio::Call& RecordingAudio::record(std::string name, std::string file) {
    Call call;
    call.tick = Controller::instance().getTickCount();
    call.name = std::move(name);
    call.file = std::move(file);
    calls_.push_back(std::move(call));
    // The reference points into the vector, so callers fill in the remaining fields at once; the
    // next recorded call may reallocate and leave it dangling.
    return calls_.back();
}

void RecordingAudio::preloadMusic(const std::string& file) {
    record("preloadMusic", file);
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    record("playMusic", file).loop = loop;
    music_ = file;
    musicLoop_ = loop;
    musicStarted_ = true;
    // A new track starts unpaused even if the previous one was paused.
    musicPaused_ = false;
}

void RecordingAudio::stopMusic() {
    record("stopMusic");
    // The file name and loop flag stay, so the last track can still be queried after a stop.
    musicStarted_ = false;
    musicPaused_ = false;
}

void RecordingAudio::pauseMusic() {
    record("pauseMusic");
    // Pausing with nothing started is logged but leaves the flag alone.
    if (musicStarted_) musicPaused_ = true;
}

void RecordingAudio::resumeMusic() {
    record("resumeMusic");
    musicPaused_ = false;
}

bool RecordingAudio::isMusicPlaying() const {
    return musicStarted_ && !musicPaused_;
}

void RecordingAudio::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    // Ids count up from 1 and are not reused after a stop.
    const unsigned id = nextEffectId_++;
    Call& call = record("playEffect", file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = id;
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    record("stopEffect").id = id;
}

void RecordingAudio::pauseAllEffects() {
    record("pauseAllEffects");
}

void RecordingAudio::resumeAllEffects() {
    record("resumeAllEffects");
}

void RecordingAudio::stopAllEffects() {
    record("stopAllEffects");
}

void RecordingAudio::setMasterVolume(float volume) {
    record("setMasterVolume").gain = volume;
}

std::vector<RecordingAudio::Call> RecordingAudio::callsOf(const std::string& name) const {
    std::vector<Call> result;
    for (const Call& call : calls_) {
        if (call.name == name) result.push_back(call);
    }
    return result;
}

size_t RecordingAudio::countEffect(const std::string& file) const {
    return effectTicks(file).size();
}

std::vector<uint64_t> RecordingAudio::effectTicks(const std::string& file) const {
    std::vector<uint64_t> ticks;
    for (const Call& call : calls_) {
        if (call.name == "playEffect" && call.file == file) ticks.push_back(call.tick);
    }
    return ticks;
}

void RecordingAudio::clear() {
    // Only the log is emptied: music state and the effect id counter carry on.
    calls_.clear();
}

}  // namespace loom::test
