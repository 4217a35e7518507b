#pragma once
// One sound a RecordingAudio was asked to make, kept for tests to inspect.

#include <string>
#include <utility>

namespace eng {

enum class AudioEventKind {
    EffectPlayed,
    AllEffectsStopped,
    MusicStarted,
    MusicStopped,
    MusicVolumeSet,
    EffectsVolumeSet
};

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::EffectPlayed;
    // The effect or track; empty for AllEffectsStopped.
    std::string name;
    // Effects and tracks; false for the stop events.
    bool loop = false;
    // Effects only, as clamped by AudioPlayer::playEffect; defaults otherwise.
    float pitch = 1.0f;
    float pan = 0.0f;
    // An effect's gain, or the volume set, as clamped.
    float gain = 1.0f;

    static AudioEvent effectPlayed(std::string name, bool loop, float pitch, float pan, float gain) {
        return {AudioEventKind::EffectPlayed, std::move(name), loop, pitch, pan, gain};
    }
    static AudioEvent allEffectsStopped() { return {AudioEventKind::AllEffectsStopped, {}, false, 1.0f, 0.0f, 1.0f}; }
    static AudioEvent musicStarted(std::string name, bool loop) {
        return {AudioEventKind::MusicStarted, std::move(name), loop, 1.0f, 0.0f, 1.0f};
    }
    static AudioEvent musicStopped(std::string name) {
        return {AudioEventKind::MusicStopped, std::move(name), false, 1.0f, 0.0f, 1.0f};
    }

    static AudioEvent musicVolumeSet(float volume) {
        return {AudioEventKind::MusicVolumeSet, {}, false, 1.0f, 0.0f, volume};
    }
    static AudioEvent effectsVolumeSet(float volume) {
        return {AudioEventKind::EffectsVolumeSet, {}, false, 1.0f, 0.0f, volume};
    }

    bool operator==(const AudioEvent&) const = default;
};

}  // namespace eng
