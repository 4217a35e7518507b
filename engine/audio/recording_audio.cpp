/*
 * Turns playback, stop and volume calls into one list of events, dropping sounds whose file the
 * lookup cannot find. The stored track name doubles as the playing flag.
 */
#include "engine/audio/recording_audio.h"

namespace eng {

void RecordingAudio::preloadEffect(const std::string& name) {
    // A name preloaded twice is listed twice.
    if (!files_.find(name, "effect").empty()) preloadedEffects_.push_back(name);
}

void RecordingAudio::startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (files_.find(name, "effect").empty()) return;
    events_.push_back(AudioEvent::effectPlayed(name, loop, pitch, pan, gain));
}

void RecordingAudio::stopAllEffects() { events_.push_back(AudioEvent::allEffectsStopped()); }

void RecordingAudio::preloadMusic(const std::string& name) {
    if (!files_.find(name, "music").empty()) preloadedMusic_.push_back(name);
}

void RecordingAudio::playMusic(const std::string& name, bool loop) {
    // A missing track leaves the current one playing.
    if (files_.find(name, "music").empty()) return;
    // Replacing a track records no stop for the old one.
    music_ = name;
    events_.push_back(AudioEvent::musicStarted(name, loop));
}

void RecordingAudio::stopMusic() {
    if (music_.empty()) return;
    // The event needs the name, so it is made before the clear.
    events_.push_back(AudioEvent::musicStopped(music_));
    music_.clear();
}

void RecordingAudio::applyMusicVolume(float volume) { events_.push_back(AudioEvent::musicVolumeSet(volume)); }

void RecordingAudio::applyEffectsVolume(float volume) { events_.push_back(AudioEvent::effectsVolumeSet(volume)); }

}  // namespace eng
