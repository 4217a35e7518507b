/*
 * Builds sounds by summing tones and filtered noise into a buffer of interleaved float samples,
 * then shaping the buffer as a whole with fades, echo and peak scaling. Tones and noise add to
 * what is already there, so layers can go in one after another. Peak scaling belongs last, because
 * later additions, echo or fades can move the peak away from its target. Noise draws from the
 * caller's generator, so reordering calls that share one changes the sound.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ag {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Triangle starts at its top: phase 0 gives 1, phase 0.5 gives -1. The sine taken off the saw is
// small enough that the ramp keeps rising and stays within -1..1.
float waveAt(Wave w, float phase) {  // phase in turns, 0..1
    switch (w) {
        case Wave::Sine: return std::sin(kTau * phase);
        case Wave::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
        // Softened edges keep square and saw from buzzing too harshly.
        case Wave::Square: return std::tanh(4 * std::sin(kTau * phase));
        case Wave::Saw: return 2 * phase - 1 - 0.3f * std::sin(kTau * phase);
    }
    return 0;
}

}  // namespace

// Rises linearly, decays exponentially towards sustain, then fades linearly from the level reached
// at length. With attack 0.01, decay 0.1, sustain 0 and length 0.11, that level is exp(-1), about
// 0.37, and halfway through the release it is 0.18. A decay of 0 holds full level and ignores
// sustain. Length should be no shorter than attack.
float Envelope::at(float t, float length) const {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < length) {
        const float d = t - attack;
        return decay > 0 ? sustain + (1 - sustain) * std::exp(-d / decay) : 1.0f;
    }
    const float held = decay > 0 ? sustain + (1 - sustain) * std::exp(-(length - attack) / decay) : 1.0f;
    const float r = t - length;
    return r < release ? held * (1 - r / release) : 0;
}

SoundBuffer::SoundBuffer(float seconds, int channels, bool wrap)
    : channels_(channels),
      frames_(size_t(std::lround(seconds * kSampleRate))),
      wrap_(wrap),
      data_(frames_ * size_t(channels)) {}

// The modulo is what carries wrapping notes back to the start, and it needs a buffer of at least
// one frame. Buffers that don't wrap stop their loops before reaching it.
float& SoundBuffer::at(size_t frame, int channel) {
    return data_[(frame % frames_) * size_t(channels_) + size_t(channel)];
}

// Needs a start of zero or later and a non-zero freqFrom, which the glide divides by.
void SoundBuffer::add(const Tone& t) {
    const size_t first = size_t(std::lround(t.start * kSampleRate));
    const size_t count = size_t((t.length + t.env.release) * kSampleRate);
    const float ratio = t.freqTo / t.freqFrom;
    float phase = 0, modPhase = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t frame = first + i;
        if (!wrap_ && frame >= frames_) break;
        const float time = float(i) / kSampleRate;
        // Stops at 1 so the release keeps the final pitch. The glide is even in ratio: from 500 to
        // 1500 Hz, the halfway point is about 866 Hz.
        const float glide = std::min(1.0f, time / t.length);
        float f = t.freqFrom * std::pow(ratio, glide);
        if (t.vibratoDepth > 0) f *= 1 + t.vibratoDepth * std::sin(kTau * t.vibratoRate * time);
        float ph = phase;
        if (t.fmIndex > 0) {
            // The index is in radians while phases count turns, hence the division.
            ph += t.fmIndex * std::sin(kTau * modPhase) / kTau;
            modPhase += f * t.fmRatio / kSampleRate;
            modPhase -= std::floor(modPhase);
        }
        // Modulation can push the phase outside one turn; -0.2 becomes 0.8, the range waveAt
        // expects.
        ph -= std::floor(ph);
        const float v = waveAt(t.wave, ph) * t.gain * t.env.at(time, t.length);
        // Phase is summed step by step because the frequency changes; multiplying time by the
        // current frequency would bend the pitch wrongly. Dropping whole turns keeps the float
        // precise in long notes.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        if (channels_ == 1) {
            at(frame, 0) += v;
        } else {
            // Equal-power panning: the squared gains add up to 1, so the centre gives each side
            // about 0.71. Pan must stay within -1..1 to keep the roots real.
            at(frame, 0) += v * std::sqrt(0.5f * (1 - t.pan));
            at(frame, 1) += v * std::sqrt(0.5f * (1 + t.pan));
        }
    }
}

void SoundBuffer::addNoise(float start, float length, float gain, const Envelope& env, float lowCut, float highCut,
                           Rng& rng, float pan) {
    const size_t first = size_t(std::lround(start * kSampleRate));
    const size_t count = size_t((length + env.release) * kSampleRate);
    // One-pole filters: high cut smooths, low cut removes the rumble.
    const float aHigh = 1 - std::exp(-kTau * highCut / kSampleRate);
    const float aLow = 1 - std::exp(-kTau * lowCut / kSampleRate);
    float smooth = 0, rumble = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t frame = first + i;
        if (!wrap_ && frame >= frames_) break;
        const float white = rng.unit() * 2 - 1;
        // Each sample moves a fixed share towards the input, about 13% for a 1000 Hz cut.
        // Subtracting the slower follower then leaves the band between the cuts.
        smooth += aHigh * (white - smooth);
        rumble += aLow * (smooth - rumble);
        const float v = (smooth - rumble) * gain * env.at(float(i) / kSampleRate, length);
        if (channels_ == 1) {
            at(frame, 0) += v;
        } else {
            at(frame, 0) += v * std::sqrt(0.5f * (1 - pan));
            at(frame, 1) += v * std::sqrt(0.5f * (1 + pan));
        }
    }
}

float SoundBuffer::peak() const {
    float p = 0;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

void SoundBuffer::normalise(float targetPeak) {
    const float p = peak();
    // Silence has no peak to scale by, and dividing by zero would fill the buffer with invalid
    // samples.
    if (p <= 0) return;
    for (float& s : data_) s *= targetPeak / p;
}

void SoundBuffer::fadeEnds(float seconds) {
    // Capped at half the buffer so the two fades never overlap. 0.004 s gives 176 frames, with
    // gain 0 on the very first and last.
    const size_t n = std::min(frames_ / 2, size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        for (int c = 0; c < channels_; ++c) {
            at(i, c) *= g;
            at(frames_ - 1 - i, c) *= g;
        }
    }
}

// The delay must come to at least one frame, since the line is a ring of that many. In mono, a
// single sample of 1 with feedback 0.4 returns as 0.5, 0.2 and 0.08, each times mix.
void SoundBuffer::echo(float delaySeconds, float feedback, float mix) {
    const size_t d = size_t(delaySeconds * kSampleRate);
    // Output overwrites data_, so the input is kept aside.
    const std::vector<float> dry = data_;
    std::vector<float> line(d * size_t(channels_), 0.0f);
    // A wrapping buffer runs twice so the echo tail of the end reaches the start.
    const size_t passes = wrap_ ? 2 : 1;
    size_t pos = 0;
    for (size_t pass = 0; pass < passes; ++pass)
        for (size_t f = 0; f < frames_; ++f) {
            for (int c = 0; c < channels_; ++c) {
                // Ping-pong: each channel's echo feeds the other one.
                const int other = channels_ == 2 ? 1 - c : c;
                float& slot = line[pos * size_t(channels_) + size_t(c)];
                const float delayed = slot;
                slot = dry[f * size_t(channels_) + size_t(c)] * 0.5f +
                       line[pos * size_t(channels_) + size_t(other)] * feedback;
                // With two passes, the first only fills the delay line.
                if (pass + 1 == passes)
                    data_[f * size_t(channels_) + size_t(c)] = dry[f * size_t(channels_) + size_t(c)] + delayed * mix;
            }
            pos = (pos + 1) % d;
        }
}

// Twelve steps double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float noteFrequency(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

}  // namespace ag
