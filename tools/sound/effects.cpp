#include "effects.h"

namespace synth {

namespace {

// The cast drops any fraction of a sample.
Stereo silence(double seconds) {
    return Stereo(static_cast<size_t>(seconds * kRate));
}

Tone note(Wave wave, double midi, double seconds, double gain) {
    Tone t;
    t.wave = wave;
    t.frequency = midiToHz(midi);
    t.seconds = seconds;
    t.gain = gain;
    return t;
}

// For noise the frequency field carries the noise rate instead of a note's pitch.
Tone noiseBurst(double rate, double seconds, double gain, double lowPass, Envelope e) {
    Tone t;
    t.wave = Wave::Noise;
    t.frequency = rate;
    t.seconds = seconds;
    t.gain = gain;
    t.lowPass = lowPass;
    t.envelope = e;
    return t;
}

Tone thump(double from, double slide, double seconds, double gain) {
    Tone t;
    t.wave = Wave::Sine;
    t.frequency = from;
    t.slide = slide;
    t.seconds = seconds;
    t.gain = gain;
    // Two of the envelope's values follow the length, so a longer thump also fades more slowly.
    t.envelope = {0.002, seconds, 0.3, seconds};
    return t;
}

}  // namespace

Stereo enterEffect() {
    Stereo out = silence(0.22);
    Tone a = note(Wave::Pulse, 88, 0.045, 0.3);  // E6
    a.duty = 0.25;
    a.lowPass = 7000;
    a.envelope = {0.002, 0.04, 0.6, 0.03};
    add(out, 0, a);
    // Copied once a is complete, so it keeps the wave, duty and filter. It sounds 7 semitones
    // higher, and 0.06 + 0.08 + 0.08 of release comes to the buffer's 0.22 seconds.
    Tone b = a;
    b.frequency = midiToHz(95);  // B6
    b.seconds = 0.08;
    b.envelope.release = 0.08;
    add(out, 0.06, b);
    return out;
}

Stereo clearEffect() {
    // The game plays this 1.75 s after the boss falls; 4.55 s later the change to the result
    // screen stops every effect and its music starts 0.3 s after that. So after the fanfare a
    // soft glow of the same chord rings on and has all but faded when the change cuts it.
    Stereo out = silence(4.65);
    const int rise[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        Tone t = note(Wave::Pulse, rise[i], 0.08, 0.2);
        t.envelope = {0.003, 0.05, 0.7, 0.04};
        add(out, 0.09 * i, t);
    }
    for (int midi : {84, 88, 91, 96}) {
        Tone t = note(Wave::Pulse, midi, 1.3, 0.13);
        t.duty = midi == 96 ? 0.5 : 0.25;
        t.vibratoDepth = 0.2;
        t.vibratoDelay = 0.3;
        t.lowPass = 6500;
        t.envelope = {0.005, 0.3, 0.6, 0.6};
        add(out, 0.6, t);
    }
    Tone bass = note(Wave::Triangle, 48, 1.3, 0.4);
    bass.envelope = {0.005, 0.2, 0.7, 0.6};
    add(out, 0.6, bass);
    int voice = 0;
    for (int midi : {72, 79, 84, 88}) {
        Tone glow = note(Wave::Triangle, midi, 2.4, 0.09);
        glow.pan = voice++ % 2 ? 0.3 : -0.3;
        glow.vibratoDepth = 0.1;
        glow.vibratoRate = 4;
        glow.vibratoDelay = 0.5;
        glow.envelope = {0.5, 0.6, 0.6, 0.95};
        add(out, 1.3, glow);
    }
    return out;
}

Stereo explosionSmall() {
    // Small ships die in quick runs: a short crack whose tail is gone before the next one,
    // so a run of them patters instead of piling up into one loud roar.
    Stereo out = silence(0.16);
    // Length plus the last envelope time is 0.15 seconds for both bursts (0.05 + 0.1 and 0.04 +
    // 0.11), just within the 0.16 of the buffer.
    add(out, 0, noiseBurst(12000, 0.05, 0.6, 5000, {0.001, 0.05, 0.6, 0.1}));
    add(out, 0, noiseBurst(3000, 0.04, 0.4, 2000, {0.001, 0.04, 0.7, 0.11}));
    return out;
}

Stereo explosionMedium() {
    Stereo out = silence(0.75);
    add(out, 0, noiseBurst(8000, 0.08, 0.55, 3500, {0.001, 0.08, 0.55, 0.5}));
    add(out, 0, noiseBurst(1800, 0.1, 0.45, 1200, {0.001, 0.1, 0.6, 0.5}));
    add(out, 0, thump(120, -3, 0.18, 0.6));
    return out;
}

Stereo explosionLarge() {
    Stereo out = silence(1.5);
    add(out, 0, noiseBurst(6000, 0.15, 0.5, 2500, {0.001, 0.15, 0.6, 1.1}));
    add(out, 0, noiseBurst(900, 0.25, 0.55, 700, {0.002, 0.2, 0.7, 1.0}));
    add(out, 0, thump(90, -2.2, 0.35, 0.75));
    // A second, quieter crack follows 0.12 seconds after the main blast.
    add(out, 0.12, noiseBurst(4000, 0.05, 0.3, 3000, {0.001, 0.05, 0.5, 0.3}));
    return out;
}

Stereo shotEffect() {
    // A fast falling sweep, not a note: it passes through every band for the same short
    // time, so ten a second patter without a pitch that rings through the whole stage.
    Stereo out = silence(0.07);
    Tone t;
    t.wave = Wave::Sine;
    t.frequency = 20000;
    t.slide = -90;  // under 300 Hz by the end, loudest near 2 kHz as the attack peaks
    t.seconds = 0.04;
    t.gain = 0.35;
    t.envelope = {0.034, 0.006, 0.7, 0.028};
    add(out, 0, t);
    return out;
}

Stereo warningEffect() {
    Stereo out = silence(1.7);
    for (int i = 0; i < 4; ++i) {
        // Even steps take the high note and odd ones the low. Steps are 0.4 seconds apart and
        // notes last 0.34, which leaves 0.06 for the 0.04 release.
        Tone t = note(Wave::Pulse, i % 2 ? 74 : 81, 0.34, 0.2);
        t.duty = 0.5;
        t.lowPass = 4500;
        t.envelope = {0.01, 0.05, 0.85, 0.04};
        add(out, 0.4 * i, t);
        // Doubles the note an octave lower, since halving the frequency is one octave. The copy
        // keeps the length, filter and envelope.
        Tone low = t;
        low.frequency /= 2;
        low.wave = Wave::Saw;
        low.gain = 0.12;
        add(out, 0.4 * i, low);
    }
    return out;
}

Stereo gameOverEffect() {
    Stereo out = silence(2.6);
    const int fall[] = {76, 75, 74, 73};
    for (int i = 0; i < 4; ++i) {
        // Three short semitone steps lead to a fourth note that is held for a full second with
        // vibrato.
        Tone t = note(Wave::Pulse, fall[i], i == 3 ? 1.0 : 0.28, 0.2);
        t.duty = 0.25;
        t.lowPass = 5000;
        t.vibratoDepth = i == 3 ? 0.3 : 0;
        t.envelope = {0.005, 0.1, 0.7, i == 3 ? 0.8 : 0.05};
        add(out, 0.36 * i, t);
    }
    Tone bass = note(Wave::Triangle, 45, 1.0, 0.4);
    bass.envelope = {0.005, 0.3, 0.6, 0.8};
    // 1.08 is 0.36 * 3, the start of the held note, so the two must move together.
    add(out, 1.08, bass);
    return out;
}

}  // namespace synth
