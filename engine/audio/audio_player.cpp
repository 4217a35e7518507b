/*
 * Checks and limits sound settings before handing them to the subclass that makes the sound. Pan,
 * gain and volumes are clamped, while pitch is only asserted. Volumes are stored first, so the
 * getters return the clamped value: setting 1.3 reads back as 1.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

void AudioPlayer::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    // Computed pans and gains may overshoot a little; NaN is a caller's bug.
    assert(pitch > 0.0f && std::isfinite(pitch) && "pitch is a playback-rate factor above zero");
    // Clamping does not remove NaN, since its comparisons are all false.
    assert(std::isfinite(pan) && std::isfinite(gain) && "pan and gain must be numbers");
    startEffect(name, loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
}

void AudioPlayer::setMusicVolume(float volume) {
    assert(std::isfinite(volume) && "a volume must be a number");
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume(musicVolume_);
}

void AudioPlayer::setEffectsVolume(float volume) {
    assert(std::isfinite(volume) && "a volume must be a number");
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyEffectsVolume(effectsVolume_);
}

}  // namespace eng
