#pragma once
// The headless audio player: opens no device and makes no sound, but keeps,
// in call order, every sound it was asked to make so tests can check them.
// Files are only looked up, never decoded: a missing name is warned about
// and left out of the record, an existing file counts as playable. With no
// clock, a started track counts as playing until stopMusic() or another
// track replaces it.

#include <string>
#include <vector>

#include "engine/audio/audio_event.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sound_file_lookup.h"

namespace eng {

class RecordingAudio final : public AudioPlayer {
public:
    void preloadEffect(const std::string& name) override;
    // Records AllEffectsStopped.
    void stopAllEffects() override;

    void preloadMusic(const std::string& name) override;
    // Records MusicStarted when name is found.
    void playMusic(const std::string& name, bool loop) override;
    // Records MusicStopped with the track's name when one was playing.
    void stopMusic() override;
    bool isMusicPlaying() const override { return !music_.empty(); }

    // The names found and preloaded as effects and as music, in call order;
    // clear() keeps them.
    const std::vector<std::string>& preloadedEffects() const { return preloadedEffects_; }
    const std::vector<std::string>& preloadedMusic() const { return preloadedMusic_; }

    // Everything recorded since creation or the last clear(), oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    // Forgets the record; the playing track and the names already warned
    // about are kept.
    void clear() { events_.clear(); }

protected:
    // Records EffectPlayed when name is found.
    void startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    // Record MusicVolumeSet and EffectsVolumeSet.
    void applyMusicVolume(float volume) override;
    void applyEffectsVolume(float volume) override;

private:
    SoundFileLookup files_;
    std::vector<AudioEvent> events_;
    std::vector<std::string> preloadedEffects_;
    std::vector<std::string> preloadedMusic_;
    std::string music_;
};

}  // namespace eng
