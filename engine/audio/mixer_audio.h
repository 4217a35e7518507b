#pragma once
// The audio player that makes sound, through SDL_mixer. Creating it opens the
// audio device (44.1 kHz stereo); when no device can be opened it logs a
// warning and stays silent, every call still safe. Effects are decoded once
// and kept by name; each play takes a free mixer channel, and more channels
// are allocated when all are busy, so overlapping plays never cut each other
// off. Pitch is not supported by SDL_mixer and is ignored. A WAV file whose
// header claims more than the file holds, no channels or a rate beyond
// 384 kHz is refused undecoded, like any file that cannot be used. Only one
// MixerAudio may exist at a time: SDL_mixer's channels and music are
// process-wide.

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_player.h"
#include "engine/audio/sound_file_lookup.h"

namespace eng {

class MixerAudio final : public AudioPlayer {
public:
    // Effects that can sound at once before more channels are allocated.
    static constexpr int kInitialChannels = 16;

    MixerAudio();
    // Stops everything, frees all decoded sound and closes the device.
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False when no device could be opened and the player is silent.
    bool hasDevice() const { return hasDevice_; }

    void preloadEffect(const std::string& name) override;
    void stopAllEffects() override;
    void preloadMusic(const std::string& name) override;
    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

protected:
    void startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    // The effects' volume is the mixer's master volume over every channel.
    void applyMusicVolume(float volume) override;
    void applyEffectsVolume(float volume) override;

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct FreeMusic {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    // The decoded effect or track for name, loading it on first use; null
    // when it cannot be played (already warned about) or there is no device.
    Mix_Chunk* effect(const std::string& name);
    Mix_Music* track(const std::string& name);
    // A channel with nothing on it, allocating more when every one is busy;
    // -1 when more cannot be allocated.
    int freeChannel();

    bool hasDevice_ = false;
    bool oggDecoder_ = false;
    // One frame of the device's output: SDL_mixer refuses to play a shorter chunk.
    Uint32 frameBytes_ = 0;
    SoundFileLookup files_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> effects_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Music, FreeMusic>> tracks_;
};

}  // namespace eng
