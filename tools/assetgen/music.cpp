// The background music: a calm, dreamy 32-second loop in F major at 90
// beats a minute (twelve bars). Notes that ring past the end continue at
// the start, and the echo wraps too, so the loop has no seam.

#include <vector>

#include "tools/assetgen/audio_files.h"
#include "tools/assetgen/sounds.h"

namespace ag {
namespace {

constexpr float kBeat = 60.0f / 90.0f;
constexpr int kBars = 12;
constexpr float kLength = kBars * 4 * kBeat;  // 32 s

struct Chord {
    int root;                // bass note (MIDI)
    std::vector<int> tones;  // pad and arpeggio notes
};

// Fmaj7 | Am7 | Bbmaj7 | C6, three times round.
const Chord kChords[4] = {
    {41, {65, 69, 72, 76}}, {45, {64, 67, 69, 72}}, {46, {65, 69, 70, 74}}, {48, {64, 67, 69, 72}}};

// Melody per bar: (beat, length in beats, MIDI note); pentatonic, with rests.
struct Note {
    float beat, beats;
    int midi;
};
const std::vector<Note> kMelody[kBars] = {
    {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 2, 77}},
    {{0, 1, 76}, {1, 1, 74}, {2, 2, 72}},
    {{0.5f, 0.5f, 74}, {1, 1, 77}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
    {{0, 3, 79}},
    {{0, 1.5f, 84}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 1, 77}},
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 81}},
    {{0, 1, 82}, {1, 1, 81}, {2, 1, 77}, {3, 1, 74}},
    {{0, 2, 76}, {2, 2, 79}},
    {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 77}, {3, 1, 79}},
    {{0, 1, 81}, {1, 1, 84}, {2, 2, 88}},
    {{0, 1, 86}, {1, 1, 84}, {2, 1, 81}, {3, 1, 77}},
    {{0, 2, 79}, {2, 1, 76}, {3, 1, 72}},
};

}  // namespace

void makeMusic(Output& out) {
    SoundBuffer s(kLength, 2, true);
    Rng rng(2024);
    const int arpOrder[8] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar % 4];
        const float t0 = float(bar) * 4 * kBeat;
        // Pad: soft detuned triangles, slow swell.
        for (int n : c.tones)
            for (float detune : {0.997f, 1.003f}) {
                const float f = noteFrequency(n - 12) * detune;
                s.add({t0,
                       4 * kBeat,
                       f,
                       f,
                       Wave::Triangle,
                       0.035f,
                       {0.5f, 0, 1, 0.8f},
                       0.004f,
                       4.5f,
                       0,
                       0,
                       detune < 1 ? -0.4f : 0.4f});
            }
        // Bass on beats 1 and 3, with a pickup.
        for (float b : {0.0f, 2.0f, 3.5f}) {
            const int n = b == 3.5f ? c.root + 7 : c.root;
            s.add({t0 + b * kBeat,
                   kBeat * (b == 3.5f ? 0.4f : 1.4f),
                   noteFrequency(n),
                   noteFrequency(n),
                   Wave::Sine,
                   0.22f,
                   {0.01f, 0.5f, 0.3f, 0.15f}});
        }
        // Arpeggio: marimba-like plucks on eighths, alternating sides.
        for (int e = 0; e < 8; ++e) {
            const int n = c.tones[size_t(arpOrder[e])] + 12;
            s.add({t0 + float(e) * kBeat / 2,
                   0.15f,
                   noteFrequency(n),
                   noteFrequency(n),
                   Wave::Sine,
                   0.06f,
                   {0.002f, 0.12f, 0, 0.05f},
                   0,
                   5,
                   4,
                   0.7f,
                   e % 2 ? 0.5f : -0.5f});
        }
        // Melody: a gentle bell.
        for (const Note& m : kMelody[bar])
            s.add({t0 + m.beat * kBeat,
                   m.beats * kBeat,
                   noteFrequency(m.midi),
                   noteFrequency(m.midi),
                   Wave::Sine,
                   0.11f,
                   {0.01f, 0.6f, 0.35f, 0.3f},
                   0.004f,
                   5.5f,
                   2,
                   0.5f,
                   0.1f});
        // Percussion: a soft kick, shaker on eighths, a light snap on 2 and 4.
        for (float b : {0.0f, 2.0f})
            s.add({t0 + b * kBeat, 0.12f, 130, 48, Wave::Sine, 0.3f, {0.002f, 0.08f, 0, 0.04f}});
        for (int e = 0; e < 8; ++e)
            s.addNoise(t0 + float(e) * kBeat / 2, 0.04f, e % 2 ? 0.025f : 0.04f, {0.002f, 0.02f, 0, 0.02f}, 5000, 12000,
                       rng, e % 2 ? 0.3f : -0.3f);
        for (float b : {1.0f, 3.0f})
            s.addNoise(t0 + b * kBeat, 0.08f, 0.06f, {0.002f, 0.04f, 0, 0.03f}, 1200, 5000, rng);
    }
    s.echo(kBeat * 0.75f, 0.35f, 0.35f);
    s.normalise(0.75f);
    out.writeFile("GameSounds/bgmusic.ogg", encodeOgg(s, 0.4f));
}

}  // namespace ag
