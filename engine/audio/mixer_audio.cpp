#include "engine/audio/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that effects answer a tap at once.
constexpr int kChunkFrames = 1024;

bool g_mixerAlive = false;

// Rates a WAV may give; beyond them SDL's converter overflows.
constexpr uint32_t kLowestRate = 1;
constexpr uint32_t kHighestRate = 384000;

uint32_t littleEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + size_t(i)]);
    return v;
}

// What is wrong with a WAV file's header that SDL acts on before it reads a
// sample: it sets aside the size a chunk claims, and divides by the channel
// count. Any RIFF file counts (SDL_mixer plays one as WAV music whatever its
// form says). Empty when the header holds, or the file is no RIFF file (its
// own decoder judges it).
std::string wavHeaderFault(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF") return {};
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t length = littleEndian(b, at + 4, 4);
        if (length > b.size() - at - 8) return "a chunk claims more than the file holds";
        if (b.substr(at, 4) == "fmt " && length >= 16) {
            const uint32_t channels = littleEndian(b, at + 10, 2), rate = littleEndian(b, at + 12, 4);
            if (channels < 1 || channels > 8) return "it has " + std::to_string(channels) + " channels";
            if (rate < kLowestRate || rate > kHighestRate) return "its rate is " + std::to_string(rate) + " Hz";
        }
        at += 8 + size_t(length) + (length & 1);
    }
    return {};
}

// Why the file at path cannot be handed to SDL_mixer; empty when it can.
std::string unusableFile(const std::string& path) {
    const std::optional<std::string> bytes = sharedFiles().readText(path);
    return bytes ? wavHeaderFault(*bytes) : "it cannot be read";
}

// Balance rather than constant power: centre keeps both sides at full level,
// which also lets SDL_mixer drop the panning effect altogether there.
Uint8 sideLevel(float towardsOtherSide) {
    return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - towardsOtherSide)));
}

}  // namespace

MixerAudio::MixerAudio() {
    assert(!g_mixerAlive && "SDL_mixer state is process-wide: destroy the other MixerAudio first");
    g_mixerAlive = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("audio: no sound, cannot start SDL audio: %s", SDL_GetError());
        return;
    }
    oggDecoder_ = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    if (!oggDecoder_) logWarning("audio: Ogg Vorbis files cannot be decoded: %s", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        logWarning("audio: no sound, cannot open an audio device: %s", Mix_GetError());
        if (oggDecoder_) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kInitialChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frameBytes_ = Uint32(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    hasDevice_ = true;
}

MixerAudio::~MixerAudio() {
    if (hasDevice_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Sound data goes back while the mixer that may be reading it is
        // still open and can be locked.
        effects_.clear();
        tracks_.clear();
        Mix_CloseAudio();
        if (oggDecoder_) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_mixerAlive = false;
}

void MixerAudio::preloadEffect(const std::string& name) { effect(name); }

void MixerAudio::startEffect(const std::string& name, bool loop, float /*pitch: unsupported*/, float pan, float gain) {
    Mix_Chunk* chunk = effect(name);
    if (!chunk) return;
    // Volume and panning stay with a channel from one play to the next, so
    // every play sets both, and before it starts so no sample goes out at
    // the previous play's settings.
    const int channel = freeChannel();
    if (channel < 0) {
        logWarning("audio: cannot play effect '%s': no channel free and no more could be allocated", name.c_str());
        return;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    Mix_SetPanning(channel, sideLevel(pan), sideLevel(-pan));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        logWarning("audio: cannot play effect '%s': %s", name.c_str(), Mix_GetError());
}

void MixerAudio::stopAllEffects() {
    if (hasDevice_) Mix_HaltChannel(-1);
}

void MixerAudio::preloadMusic(const std::string& name) { track(name); }

void MixerAudio::playMusic(const std::string& name, bool loop) {
    Mix_Music* music = track(name);
    if (!music) return;
    // SDL_mixer counts plays, not repeats: 1 is once, -1 forever.
    // A track that opens may still refuse to start (one whose sound is all
    // damaged cannot seek to its start): said once, like any unusable file.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        const std::string reason = Mix_GetError();
        files_.reportUnusable(name, "music", files_.find(name, "music"), reason);
    }
}

void MixerAudio::stopMusic() {
    if (hasDevice_) Mix_HaltMusic();
}

void MixerAudio::applyMusicVolume(float volume) {
    if (hasDevice_) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerAudio::applyEffectsVolume(float volume) {
    if (hasDevice_) Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool MixerAudio::isMusicPlaying() const { return hasDevice_ && Mix_PlayingMusic() != 0; }

Mix_Chunk* MixerAudio::effect(const std::string& name) {
    if (auto found = effects_.find(name); found != effects_.end()) return found->second.get();
    // Looked up even when silent, so missing files are still reported.
    const std::string path = files_.find(name, "effect");
    if (path.empty() || !hasDevice_) return nullptr;
    if (const std::string fault = unusableFile(path); !fault.empty()) {
        files_.reportUnusable(name, "effect", path, fault);
        return nullptr;
    }
    // The file is closed here, not by SDL_mixer: it leaves a file too short
    // to tell its kind open.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk(file ? Mix_LoadWAV_RW(file, 0) : nullptr);
    if (file) SDL_RWclose(file);
    if (!chunk) {
        files_.reportUnusable(name, "effect", path, Mix_GetError());
        return nullptr;
    }
    if (chunk->alen < frameBytes_) {
        files_.reportUnusable(name, "effect", path, "it holds no sound");
        return nullptr;
    }
    return effects_.emplace(name, std::move(chunk)).first->second.get();
}

Mix_Music* MixerAudio::track(const std::string& name) {
    if (auto found = tracks_.find(name); found != tracks_.end()) return found->second.get();
    const std::string path = files_.find(name, "music");
    if (path.empty() || !hasDevice_) return nullptr;
    if (const std::string fault = unusableFile(path); !fault.empty()) {
        files_.reportUnusable(name, "music", path, fault);
        return nullptr;
    }
    std::unique_ptr<Mix_Music, FreeMusic> music(Mix_LoadMUS(path.c_str()));
    if (!music) {
        files_.reportUnusable(name, "music", path, Mix_GetError());
        return nullptr;
    }
    return tracks_.emplace(name, std::move(music)).first->second.get();
}

int MixerAudio::freeChannel() {
    // Only this thread starts plays, so a channel seen idle here is still
    // idle when the play begins.
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel)) return channel;
    return Mix_AllocateChannels(count * 2) > count ? count : -1;
}

}  // namespace eng
