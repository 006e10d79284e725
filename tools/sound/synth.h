#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A small chiptune synthesiser: pulse, triangle, saw, sine and noise voices with
// envelopes, rendered into a stereo buffer at 44.1 kHz. Everything is deterministic.
namespace synth {

constexpr int kRate = 44100;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
};

enum class Wave { Pulse, Triangle, Saw, Sine, Noise };

struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0.08;
    double sustain = 0.7;  // level 0..1
    double release = 0.05;
};

// One sounding note.
struct Tone {
    Wave wave = Wave::Pulse;
    double frequency = 440;  // Hz; for noise, the rate the noise register is clocked at
    double seconds = 0.2;    // held time, before the release
    double gain = 0.3;
    double pan = 0;  // −1 left … +1 right
    double duty = 0.5;
    double slide = 0;            // pitch change in octaves per second
    double vibratoDepth = 0;     // semitones
    double vibratoRate = 5.5;    // Hz
    double vibratoDelay = 0.12;  // seconds before vibrato starts
    double lowPass = 0;          // cut-off in Hz; 0 for none
    Envelope envelope;
};

// Adds the tone at `start` seconds. With `wrap`, what runs past the end continues at the
// start, so a buffer that is played in a loop has no seam.
void add(Stereo& out, double start, const Tone& tone, bool wrap = false);

double midiToHz(double note);

// Scales the buffer so its RMS is `rmsDb` dBFS without its peak passing `peakDb` dBFS.
void level(Stereo& buffer, double rmsDb, double peakDb);

// Fades in and out over `seconds` at both ends (for one-shot effects).
void fadeEnds(Stereo& buffer, double seconds);

// 16-bit PCM WAV; returns an empty string or the reason.
std::string writeWav(const std::string& path, const Stereo& buffer, bool mono);

}  // namespace synth
