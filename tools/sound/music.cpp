/*
 * Turns songs written as text into sound. renderSong adds up the bars of the sections to size one
 * buffer, then renderSection mixes each section in at its place, parsing a bar's chord and melody
 * as it gets there. Lead, bass, arpeggio and drums all go through add with wrapping on, so a note
 * that rings past the last bar sounds on over the first. Bars count from zero across the whole
 * song, and that number sets both the time and the bar named in an error.
 */
#include "music.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace synth {

namespace {

[[noreturn]] void notationError(size_t bar, const std::string& what) {
    std::fprintf(stderr, "song bar %zu: %s\n", bar + 1, what.c_str());
    std::exit(2);
}

// Semitones above C, since MIDI octaves start there: a is 9 and b is 11. The caller must first
// check that the letter lies in a to g, as it indexes the table directly.
int pitchClass(char letter) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return classes[std::tolower(letter) - 'a'];
}

struct Chord {
    int root;                // MIDI note in octave 3
    std::vector<int> notes;  // intervals above the root
};

Chord parseChord(const std::string& name, size_t bar) {
    if (name.empty() || std::tolower(name[0]) < 'a' || std::tolower(name[0]) > 'g')
        notationError(bar, "bad chord \"" + name + "\"");
    // 48 is C in octave 3, so "Am" has root 48 + 9 = 57 and "Bb" 48 + 11 - 1 = 58.
    int root = 48 + pitchClass(name[0]);
    size_t i = 1;
    if (i < name.size() && name[i] == '#') root += 1, ++i;
    if (i < name.size() && name[i] == 'b') root -= 1, ++i;
    const std::string quality = name.substr(i);
    if (quality == "m") return {root, {0, 3, 7}};
    if (quality == "7") return {root, {0, 4, 7, 10}};
    if (quality.empty()) return {root, {0, 4, 7}};
    notationError(bar, "bad chord \"" + name + "\"");
}

struct Note {
    int pitch;  // MIDI; −1 for a rest
    int steps;
};

std::vector<Note> parseBar(const std::string& text, size_t bar) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    int total = 0;
    while (in >> token) {
        const size_t slash = token.find('/');
        if (slash == std::string::npos || slash == 0)
            notationError(bar, "bad note \"" + token + "\"");
        const int steps = std::atoi(token.c_str() + slash + 1);
        if (steps <= 0) notationError(bar, "bad length in \"" + token + "\"");
        total += steps;
        const std::string pitch = token.substr(0, slash);
        if (pitch == "r") {
            notes.push_back({-1, steps});
            continue;
        }
        if (std::tolower(pitch[0]) < 'a' || std::tolower(pitch[0]) > 'g')
            notationError(bar, "bad pitch \"" + token + "\"");
        int midi = pitchClass(pitch[0]);
        size_t i = 1;
        if (i < pitch.size() && pitch[i] == '#') midi += 1, ++i;
        if (i < pitch.size() && pitch[i] == 'b' && i + 1 < pitch.size()) midi -= 1, ++i;
        if (i >= pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i])))
            notationError(bar, "no octave in \"" + token + "\"");
        // The + 1 is there because MIDI note 0 lies in octave -1: "a4" gives 9 + 12 * 5 = 69 and
        // "bb5" gives 10 + 12 * 6 = 82.
        midi += 12 * (pitch[i] - '0' + 1);
        notes.push_back({midi, steps});
    }
    // A short bar would leave a gap and a long one run into the next, since each bar starts at its
    // own fixed time.
    if (total != 16) notationError(bar, "melody adds up to " + std::to_string(total) + " steps");
    return notes;
}

Tone kick() {
    Tone t;
    t.wave = Wave::Sine;
    t.frequency = 160;
    t.slide = -6;
    t.seconds = 0.09;
    t.gain = 0.55;
    t.envelope = {0.001, 0.08, 0.4, 0.05};
    return t;
}

Tone snare() {
    Tone t;
    t.wave = Wave::Noise;
    t.frequency = 9000;
    t.seconds = 0.06;
    t.gain = 0.22;
    t.lowPass = 7000;
    t.envelope = {0.001, 0.06, 0.25, 0.06};
    return t;
}

Tone hat(bool open) {
    Tone t;
    t.wave = Wave::Noise;
    t.frequency = 30000;
    t.seconds = open ? 0.05 : 0.015;
    t.gain = open ? 0.07 : 0.05;
    t.envelope = {0.001, 0.02, 0.3, open ? 0.06 : 0.02};
    return t;
}

void renderSection(Stereo& out, const SongSpec& song, const Section& section, size_t firstBar) {
    const size_t bars = section.chords.size();
    if (bars == 0 || section.melody.size() != bars)
        notationError(firstBar, "chords and melody differ in bars");
    const double step = 60.0 / song.bpm / 4;

    for (size_t b = 0; b < bars; ++b) {
        const size_t bar = firstBar + b;
        // Worked out from the bar number rather than summed, so rounding does not build up over
        // the song.
        const double barStart = static_cast<double>(bar * 16) * step;
        const Chord chord = parseChord(section.chords[b], bar);

        // Lead: the melody with a touch of vibrato, slightly right.
        double at = barStart;
        for (const Note& n : parseBar(section.melody[b], bar)) {
            if (n.pitch >= 0) {
                Tone t;
                t.wave = section.leadWave;
                t.duty = section.leadDuty;
                t.frequency = midiToHz(n.pitch);
                t.seconds = n.steps * step * 0.85;
                t.gain = section.leadWave == Wave::Saw ? 0.11 : 0.16;
                t.pan = 0.2;
                t.vibratoDepth = n.steps >= 4 ? 0.25 : 0;
                t.lowPass = section.leadWave == Wave::Saw ? 3200 : 6000;
                t.envelope = {0.004, 0.1, 0.65, 0.04};
                add(out, at, t, true);
                // A quiet echo an eighth later, to the left, widens the lead.
                t.gain *= 0.3;
                t.pan = -0.6;
                add(out, at + 2 * step, t, true);
                if (section.harmony) {
                    // The copy is taken after the echo's changes, so gain and pan must be set
                    // anew; length, vibrato, low-pass and envelope carry over. It sounds with the
                    // lead, not with the echo.
                    Tone h = t;
                    h.wave = Wave::Triangle;
                    h.frequency = midiToHz(n.pitch - 12);
                    h.gain = 0.14;
                    h.pan = -0.1;
                    add(out, at, h, true);
                }
            }
            at += n.steps * step;
        }

        for (int s = 0; s < 16; ++s) {
            const double t0 = barStart + s * step;
            // Chord roots lie in octave 3, so a bassOctave of 2 lowers C from 48 to 36.
            const int root = chord.root - 12 * (3 - song.bassOctave);
            if (section.bass == BassLine::Octaves && s % 2 == 0) {
                Tone bass;
                bass.wave = Wave::Triangle;
                // Steps 0, 4, 8 and 12 take the root, the eighths between them the octave above.
                bass.frequency = midiToHz(root + ((s / 2) % 2 == 0 ? 0 : 12));
                bass.seconds = step * 1.6;
                bass.gain = 0.38;
                bass.envelope = {0.003, 0.05, 0.8, 0.03};
                add(out, t0, bass, true);
            } else if (section.bass == BassLine::Roots && s % 4 == 0) {
                Tone bass;
                bass.wave = Wave::Triangle;
                bass.frequency = midiToHz(root);
                bass.seconds = step * 3.4;
                bass.gain = 0.36;
                bass.envelope = {0.004, 0.2, 0.6, 0.05};
                add(out, t0, bass, true);
            }
            // Arpeggio: the chord's tones cycling every sixteenth, slightly left.
            if (section.arpeggio) {
                Tone a;
                a.wave = Wave::Pulse;
                a.duty = section.arpDuty;
                // The cycle restarts with each bar: a triad is back on its root at step 15 (15 % 3
                // = 0), and the next bar opens on a root again.
                const int interval = chord.notes[static_cast<size_t>(s) % chord.notes.size()];
                a.frequency = midiToHz(chord.root + 12 + interval + (s >= 8 ? 12 : 0));
                a.seconds = step * 0.6;
                a.gain = 0.06;
                a.pan = -0.35;
                a.lowPass = 5000;
                a.envelope = {0.002, 0.05, 0.5, 0.03};
                add(out, t0, a, true);
            }
            const size_t k = static_cast<size_t>(s);
            if (k < section.kick.size() && section.kick[k] == 'x') add(out, t0, kick(), true);
            // The section's last four steps get a snare whatever the pattern says; sharing one
            // test with the pattern keeps a step from being hit twice.
            const bool roll = b + 1 == bars && s >= 12;
            if (roll || (k < section.snare.size() && section.snare[k] == 'x'))
                add(out, t0, snare(), true);
            // Anything but a dot is a hit, and steps past the end of a short pattern stay silent.
            if (k < section.hat.size() && section.hat[k] != '.')
                add(out, t0, hat(section.hat[k] == 'o'), true);
        }
    }
}

}  // namespace

Stereo renderSong(const SongSpec& song) {
    size_t bars = 0;
    for (const Section& section : song.sections) bars += section.chords.size();
    if (bars == 0) notationError(0, "the song has no bars");
    const double step = 60.0 / song.bpm / 4;
    // The length must match the whole bars, because add wraps at the end of the buffer; the + 0.5
    // rounds to the nearest frame.
    Stereo out(static_cast<size_t>(static_cast<double>(bars * 16) * step * kRate + 0.5));
    size_t first = 0;
    for (const Section& section : song.sections) {
        renderSection(out, song, section, first);
        first += section.chords.size();
    }
    return out;
}

}  // namespace synth
