#pragma once
// Sound synthesis: sample buffers, oscillators with pitch glides, envelopes,
// noise and simple filters. Everything is plain arithmetic on floats with a
// seeded noise source, so a sound comes out the same on every run.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/assetgen/noise.h"

namespace ag {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack / decay to sustain / release, in seconds; the note lasts `length`.
struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.0f, release = 0.05f;
    // Gain at time t of a note of this length (release runs after length).
    float at(float t, float length) const;
};

struct Tone {
    float start = 0, length = 0.2f;      // seconds
    float freqFrom = 440, freqTo = 440;  // exponential glide over the length
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    Envelope env;
    float vibratoDepth = 0, vibratoRate = 5;  // fraction of frequency, Hz
    float fmRatio = 0, fmIndex = 0;           // frequency modulation for bells
    float pan = 0;                            // -1 left .. 1 right (stereo buffers)
};

class SoundBuffer {
public:
    SoundBuffer(float seconds, int channels, bool wrap = false);

    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    std::vector<float>& samples() { return data_; }
    const std::vector<float>& samples() const { return data_; }

    // Adds a tone; in a wrapping buffer notes past the end continue at the start.
    void add(const Tone& t);
    // Adds noise shaped by an envelope and a band (one-pole low/high cuts, Hz).
    void addNoise(float start, float length, float gain, const Envelope& env, float lowCut, float highCut, Rng& rng,
                  float pan = 0);
    // Peak absolute sample.
    float peak() const;
    // Scales so the peak is exactly this (below 1: never clips).
    void normalise(float targetPeak);
    // Short fades at both ends so a one-shot sound starts and stops cleanly.
    void fadeEnds(float seconds);
    // A stereo echo (feedback delay); in a wrapping buffer the tail wraps too.
    void echo(float delaySeconds, float feedback, float mix);

private:
    float& at(size_t frame, int channel);
    int channels_;
    size_t frames_;
    bool wrap_;
    std::vector<float> data_;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteFrequency(int midi);

}  // namespace ag
