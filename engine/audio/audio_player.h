#pragma once
// What the game asks of its sound: short effects that may overlap freely, and
// one background music track at a time. Sounds are resource names, found
// through sharedFiles(); Ogg Vorbis and WAV files are understood. A name that
// is missing or cannot be decoded logs one warning per player and plays
// nothing. Main thread only.

#include <string>

namespace eng {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Loads the effect now, so its first play does not wait on the disk.
    virtual void preloadEffect(const std::string& name) = 0;
    // Starts the effect alongside everything already sounding. pitch is a
    // playback-rate factor (> 0, 1 = as recorded), pan runs from -1 (left)
    // through 0 (centre) to 1 (right), gain from 0 (silent) to 1 (as recorded);
    // pan and gain outside their ranges are clamped. A looping effect plays
    // until stopAllEffects().
    void playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);
    // Silences every effect at once.
    virtual void stopAllEffects() = 0;

    // Loads the track now, so starting it later does not wait on the disk.
    virtual void preloadMusic(const std::string& name) = 0;
    // Starts the track from its beginning in place of whatever track was
    // playing. When name cannot be played, the current track carries on.
    virtual void playMusic(const std::string& name, bool loop) = 0;
    // Stops the track; it stays loaded, so playing it again is immediate.
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // The loudness of the music and of every effect, from 0 (silent) to 1
    // (as recorded; the start), clamped. Applied at once, to what is
    // sounding too; an effect's own gain is on top of it.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

protected:
    // playEffect() with its settings already checked and clamped.
    virtual void startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) = 0;
    // The volumes, already clamped, to apply.
    virtual void applyMusicVolume(float volume) = 0;
    virtual void applyEffectsVolume(float volume) = 0;

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
