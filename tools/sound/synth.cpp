/*
 * Renders tones into a stereo buffer, then levels, fades and writes it as 16-bit WAV. A tone's
 * sample comes from an oscillator on a running phase, passes a one-pole low-pass and an envelope,
 * and is added to what the buffer already holds. The caller sizes the buffer first, since adding a
 * tone never lengthens it: a tail past the end is cut or, when wrapping, carried round to the
 * start. Phase, filter and noise state belong to one tone, so tones do not disturb each other.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Straight-line attack to 1, decay to the sustain level, then release once t passes `held`. With
// attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 gives 1 - 0.5 * 0.05 / 0.1 = 0.75.
double envelopeAt(const Envelope& e, double t, double held) {
    double level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    // The inner call passes a later `held`, so it skips this branch and the recursion ends after
    // one step.
    if (t > held) {
        // Release from whatever level the note had reached when it was let go.
        const double atRelease = envelopeAt(e, held, held + 1);
        const double r = (t - held) / e.release;
        level = r >= 1 ? 0 : atRelease * (1 - r);
    }
    return level;
}

// A 15-bit linear-feedback shift register, as the old sound chips had.
class NoiseRegister {
public:
    double next() {
        const uint16_t bit = static_cast<uint16_t>((state_ ^ (state_ >> 1)) & 1);
        state_ = static_cast<uint16_t>((state_ >> 1) | (bit << 14));
        return (state_ & 1) ? 1.0 : -1.0;
    }

private:
    // Must not be zero: the feedback would then yield zeros for good.
    uint16_t state_ = 1;
};

// Smooths the jump of a pulse or saw edge over one sample on each side, which keeps
// high notes free of the aliasing whistle of naive square waves.
double polyBlep(double t, double dt) {
    // `t` is the phase from 0 to 1 and `dt` its step per sample. The correction climbs from 0 to 1
    // just before the wrap and from -1 back to 0 just after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

double midiToHz(double note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

void add(Stereo& out, double start, const Tone& tone, bool wrap) {
    const size_t frames = out.frames();
    if (frames == 0) return;
    const double total = tone.seconds + tone.envelope.release;
    const long first = std::lround(start * kRate);
    const long count = std::lround(total * kRate);
    // Square roots keep the summed power of both sides constant across the pan: 0 gives each about
    // 0.707 of the gain, -1 gives all of it to the left.
    const double leftGain = tone.gain * std::sqrt(0.5 * (1 - tone.pan));
    const double rightGain = tone.gain * std::sqrt(0.5 * (1 + tone.pan));
    // An alpha of 1 passes the wave through unfiltered.
    const double alpha = tone.lowPass > 0 ? 1 - std::exp(-kTwoPi * tone.lowPass / kRate) : 1.0;

    double phase = 0, filtered = 0, noise = 0;
    NoiseRegister reg;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The slide is in octaves per second: -1 halves the frequency after one second.
        double freq = tone.frequency * std::pow(2.0, tone.slide * t);
        if (tone.vibratoDepth > 0 && t > tone.vibratoDelay)
            freq *=
                std::pow(2.0, tone.vibratoDepth / 12 *
                                  std::sin(kTwoPi * tone.vibratoRate * (t - tone.vibratoDelay)));
        const double before = phase;
        // Summing steps, rather than multiplying frequency by time, keeps the wave unbroken while
        // the pitch moves.
        phase += freq / kRate;
        double v = 0;
        switch (tone.wave) {
            case Wave::Pulse: {
                const double p = std::fmod(phase, 1.0), dt = freq / kRate;
                // The second correction is shifted by the duty so that it falls on the pulse's
                // downward edge.
                v = (p < tone.duty ? 1 : -1) + polyBlep(p, dt) -
                    polyBlep(std::fmod(p + 1 - tone.duty, 1.0), dt);
                break;
            }
            case Wave::Triangle: {
                const double p = std::fmod(phase, 1.0);
                v = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
                break;
            }
            case Wave::Saw: {
                const double p = std::fmod(phase, 1.0);
                v = 2 * p - 1 - polyBlep(p, freq / kRate);
                break;
            }
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Noise:
                // A new noise value is drawn when the phase passes a whole number, so the
                // frequency sets how often the noise changes.
                if (std::floor(phase) != std::floor(before) || i == 0) noise = reg.next();
                v = noise;
                break;
        }
        filtered += alpha * (v - filtered);
        const double s = filtered * envelopeAt(tone.envelope, t, tone.seconds);
        long at = first + i;
        if (at >= static_cast<long>(frames)) {
            if (!wrap) break;
            at %= static_cast<long>(frames);
        }
        // The part of a tone before the buffer's start is dropped, while its phase and envelope
        // still advance.
        if (at < 0) continue;
        out.left[static_cast<size_t>(at)] += static_cast<float>(s * leftGain);
        out.right[static_cast<size_t>(at)] += static_cast<float>(s * rightGain);
    }
}

void level(Stereo& buffer, double rmsDb, double peakDb) {
    double sum = 0, peak = 0;
    for (size_t i = 0; i < buffer.frames(); ++i) {
        for (float v : {buffer.left[i], buffer.right[i]}) {
            sum += static_cast<double>(v) * static_cast<double>(v);
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
        }
    }
    // Silence or an empty buffer would divide by zero below.
    if (peak == 0) return;
    const double rms = std::sqrt(sum / (2.0 * static_cast<double>(buffer.frames())));
    // The smaller gain wins, so the peak limit holds even if the RMS target is missed. With RMS
    // 0.05, peak 0.8 and targets of -20 and 0 dB, the choice is between 2 and 1.25, and 1.25 is
    // used.
    const double gain =
        std::min(std::pow(10.0, rmsDb / 20) / rms, std::pow(10.0, peakDb / 20) / peak);
    for (size_t i = 0; i < buffer.frames(); ++i) {
        buffer.left[i] = static_cast<float>(static_cast<double>(buffer.left[i]) * gain);
        buffer.right[i] = static_cast<float>(static_cast<double>(buffer.right[i]) * gain);
    }
}

void fadeEnds(Stereo& buffer, double seconds) {
    // Capping at half the buffer keeps the two fades from overlapping.
    const size_t n = std::min(buffer.frames() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        const size_t j = buffer.frames() - 1 - i;
        buffer.left[i] *= g;
        buffer.right[i] *= g;
        buffer.left[j] *= g;
        buffer.right[j] *= g;
    }
}

std::string writeWav(const std::string& path, const Stereo& buffer, bool mono) {
    const uint16_t channels = mono ? 1 : 2;
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.frames() * channels * 2);
    std::ofstream out(path, std::ios::binary);
    // Bytes go out lowest first, as WAV requires, whatever the machine's own order.
    auto u32 = [&out](uint32_t v) {
        for (int b = 0; b < 4; ++b) out.put(static_cast<char>(v >> (8 * b)));
    };
    auto u16 = [&out](uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    auto sample = [&](double v) {
        // Without the clamp, a sample beyond full scale would not fit in 16 bits.
        const double clamped = std::clamp(v, -1.0, 1.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767))));
    };
    out.write("RIFF", 4);
    // The size counts what follows the first 8 bytes: 36 bytes of header, then the data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(kRate);
    u32(kRate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (size_t i = 0; i < buffer.frames(); ++i) {
        if (mono) {
            sample(0.5 * static_cast<double>(buffer.left[i] + buffer.right[i]));
        } else {
            sample(buffer.left[i]);
            sample(buffer.right[i]);
        }
    }
    if (!out) return path + ": cannot write";
    return {};
}

}  // namespace synth
