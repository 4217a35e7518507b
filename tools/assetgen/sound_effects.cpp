// Sixteen short effects, each shaped for its moment in play.

#include <string>

#include "tools/assetgen/audio_files.h"
#include "tools/assetgen/sounds.h"

namespace ag {
namespace {

Envelope pluck(float decay, float attack = 0.003f) { return {attack, decay, 0, 0.03f}; }

void write(Output& out, const std::string& name, SoundBuffer& s) {
    s.fadeEnds(0.004f);
    // Lossy coding can overshoot a little: Ogg files keep more headroom.
    const bool wav = name.size() > 4 && name.substr(name.size() - 4) == ".wav";
    s.normalise(wav ? 0.89f : 0.8f);
    out.writeFile("GameSounds/" + name, wav ? encodeWav(s) : encodeOgg(s, 0.5f));
}

// A soft knock of a shot touching a plain bubble.
SoundBuffer hitSimple() {
    SoundBuffer s(0.15f, 1);
    Rng rng(1);
    s.add({0, 0.08f, 620, 400, Wave::Sine, 0.8f, pluck(0.035f)});
    s.addNoise(0, 0.02f, 0.3f, pluck(0.008f), 800, 5000, rng);
    return s;
}

// A star on the score bar: a bright rising arpeggio with shimmer.
SoundBuffer starUp() {
    SoundBuffer s(0.8f, 1);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        s.add({float(i) * 0.07f, 0.3f, noteFrequency(notes[i]), noteFrequency(notes[i]), Wave::Sine, 0.45f,
               pluck(0.18f), 0, 5, 3.5f, 1.2f});
    s.add({0.28f, 0.4f, noteFrequency(103), noteFrequency(103), Wave::Sine, 0.2f, pluck(0.25f), 0.01f, 9});
    return s;
}

// A shot bouncing off stone: a dull thud with grit.
SoundBuffer hitStone() {
    SoundBuffer s(0.3f, 1);
    Rng rng(3);
    s.add({0, 0.2f, 170, 90, Wave::Sine, 0.9f, pluck(0.07f)});
    s.addNoise(0, 0.12f, 0.7f, pluck(0.04f), 300, 2500, rng);
    return s;
}

// Level cleared: a cheerful run up to a held major chord.
SoundBuffer levelCleared() {
    SoundBuffer s(2.4f, 1);
    const int run[] = {72, 76, 79, 84, 79, 84};
    for (int i = 0; i < 6; ++i)
        s.add({float(i) * 0.12f, 0.2f, noteFrequency(run[i]), noteFrequency(run[i]), Wave::Triangle, 0.35f,
               pluck(0.15f), 0, 5, 2, 0.8f});
    for (int n : {72, 76, 79, 84})
        s.add({0.75f,
               1.1f,
               noteFrequency(n),
               noteFrequency(n),
               Wave::Triangle,
               0.22f,
               {0.02f, 0.6f, 0.4f, 0.5f},
               0.006f,
               5.5f});
    s.add({0.75f, 1.2f, noteFrequency(96), noteFrequency(96), Wave::Sine, 0.15f, pluck(0.5f), 0, 5, 3.5f, 1.5f});
    return s;
}

// Level failed: a slow, sagging "wah-wah" downwards.
SoundBuffer levelFailed() {
    SoundBuffer s(2.0f, 1);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        s.add({float(i) * 0.38f,
               0.32f,
               noteFrequency(notes[i]),
               noteFrequency(notes[i]) * 0.98f,
               Wave::Square,
               0.25f,
               {0.03f, 0.3f, 0.5f, 0.08f},
               0.012f,
               5});
    s.add(
        {1.14f, 0.7f, noteFrequency(64), noteFrequency(61), Wave::Square, 0.25f, {0.03f, 0.6f, 0.6f, 0.15f}, 0.02f, 6});
    return s;
}

// A freed bunny: happy little chirps up.
SoundBuffer rescue() {
    SoundBuffer s(0.7f, 1);
    s.add({0, 0.12f, 700, 1400, Wave::Sine, 0.5f, pluck(0.1f), 0, 5, 2, 1});
    s.add({0.14f, 0.12f, 900, 1800, Wave::Sine, 0.5f, pluck(0.1f), 0, 5, 2, 1});
    s.add({0.3f, 0.3f, noteFrequency(88), noteFrequency(88), Wave::Sine, 0.4f, pluck(0.2f), 0.015f, 8, 3, 1.4f});
    return s;
}

// The row eliminator: an electric zap sweeping across.
SoundBuffer rowEliminator() {
    SoundBuffer s(0.6f, 1);
    Rng rng(7);
    s.add({0, 0.5f, 180, 1200, Wave::Saw, 0.35f, {0.005f, 0.3f, 0.3f, 0.05f}, 0.08f, 37});
    s.add({0, 0.5f, 90, 600, Wave::Square, 0.2f, {0.005f, 0.3f, 0.3f, 0.05f}, 0.1f, 23});
    s.addNoise(0, 0.45f, 0.5f, {0.002f, 0.2f, 0.2f, 0.05f}, 2500, 9000, rng);
    return s;
}

// The bomb: a deep boom with a roaring tail.
SoundBuffer bomb() {
    SoundBuffer s(1.2f, 1);
    Rng rng(8);
    s.add({0, 0.6f, 110, 38, Wave::Sine, 1.0f, {0.002f, 0.25f, 0, 0.1f}});
    s.addNoise(0, 0.9f, 1.0f, {0.002f, 0.3f, 0, 0.2f}, 40, 1200, rng);
    s.addNoise(0, 0.08f, 0.5f, pluck(0.03f), 1000, 8000, rng);
    return s;
}

// A bubble popping: a quick bright blip.
SoundBuffer pop() {
    SoundBuffer s(0.12f, 1);
    Rng rng(9);
    s.add({0, 0.05f, 500, 1500, Wave::Sine, 0.8f, pluck(0.025f, 0.001f)});
    s.addNoise(0, 0.015f, 0.2f, pluck(0.005f), 2000, 9000, rng);
    return s;
}

// A cage breaking: metal clang and shattering glass.
SoundBuffer cageBlast() {
    SoundBuffer s(0.9f, 1);
    Rng rng(10);
    for (float f : {320.0f, 817.0f, 1263.0f, 2011.0f})
        s.add({0, 0.6f, f, f, Wave::Sine, 0.3f * 320 / f + 0.1f, pluck(0.25f)});
    s.addNoise(0, 0.4f, 0.6f, pluck(0.12f), 3000, 12000, rng);
    return s;
}

// Swapping the cannon's bubbles: a swoosh with two blips.
SoundBuffer exchange() {
    SoundBuffer s(0.35f, 1);
    Rng rng(11);
    s.addNoise(0, 0.25f, 0.6f, {0.08f, 0.1f, 0.2f, 0.05f}, 600, 3000, rng);
    s.add({0.02f, 0.06f, noteFrequency(76), noteFrequency(76), Wave::Triangle, 0.4f, pluck(0.05f)});
    s.add({0.14f, 0.06f, noteFrequency(81), noteFrequency(81), Wave::Triangle, 0.4f, pluck(0.05f)});
    return s;
}

// A hidden bubble revealed: a magic shimmer rising.
SoundBuffer hidden() {
    SoundBuffer s(0.7f, 1);
    for (int i = 0; i < 6; ++i) {
        const float f = noteFrequency(79 + i * 3);
        s.add({float(i) * 0.05f, 0.25f, f, f * 1.06f, Wave::Sine, 0.3f, pluck(0.15f), 0.01f, 11, 2, 0.6f});
    }
    return s;
}

// The lazy bubble: a sleepy sagging boing.
SoundBuffer lazy() {
    SoundBuffer s(0.55f, 1);
    s.add({0, 0.4f, 320, 140, Wave::Triangle, 0.7f, {0.01f, 0.3f, 0.3f, 0.08f}, 0.05f, 9});
    return s;
}

// A bubble falling into a portal: a whoosh up into a chime.
SoundBuffer portal() {
    SoundBuffer s(0.8f, 1);
    Rng rng(13);
    s.addNoise(0, 0.3f, 0.4f, {0.15f, 0.1f, 0.3f, 0.05f}, 400, 2500, rng);
    s.add({0, 0.3f, 300, 900, Wave::Sine, 0.3f, {0.2f, 0.1f, 0.5f, 0.05f}});
    s.add({0.28f, 0.4f, noteFrequency(91), noteFrequency(91), Wave::Sine, 0.45f, pluck(0.3f), 0, 5, 3.5f, 1.3f});
    return s;
}

// Firing the cannon: a soft thump and a quick falling chirp.
SoundBuffer shoot() {
    SoundBuffer s(0.2f, 1);
    Rng rng(15);
    s.add({0, 0.12f, 900, 260, Wave::Sine, 0.7f, pluck(0.06f)});
    s.addNoise(0, 0.05f, 0.4f, pluck(0.02f), 200, 3000, rng);
    return s;
}

// An atom set free: a sparkling two-note chime.
SoundBuffer specialObject() {
    SoundBuffer s(0.8f, 1);
    s.add({0, 0.3f, noteFrequency(88), noteFrequency(88), Wave::Sine, 0.45f, pluck(0.25f), 0, 5, 3.5f, 1.2f});
    s.add({0.1f, 0.5f, noteFrequency(95), noteFrequency(95), Wave::Sine, 0.45f, pluck(0.35f), 0.008f, 7, 3.5f, 1.2f});
    return s;
}

}  // namespace

void makeSoundEffects(Output& out) {
    struct Effect {
        const char* name;
        SoundBuffer (*make)();
    };
    const Effect effects[] = {
        {"hitsimplebubble.ogg", hitSimple},
        {"starup.wav", starUp},
        {"hitsstonebubble.ogg", hitStone},
        {"levelcleared.ogg", levelCleared},
        {"levelfailed.ogg", levelFailed},
        {"rescuealiensound.wav", rescue},
        {"roweliminator.ogg", rowEliminator},
        {"bomb.ogg", bomb},
        {"bubblepop2.ogg", pop},
        {"cageblast.wav", cageBlast},
        {"exchange.ogg", exchange},
        {"hiddenbubble.ogg", hidden},
        {"LazyBubbleHit.ogg", lazy},
        {"portalsound.ogg", portal},
        {"shoot2.ogg", shoot},
        {"specialobject.ogg", specialObject},
    };
    for (const Effect& e : effects) {
        SoundBuffer s = e.make();
        write(out, e.name, s);
    }
}

}  // namespace ag
