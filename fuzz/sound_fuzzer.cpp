// Sound files through the audio player the window form uses (MixerAudio over
// SDL_mixer, libvorbisfile and the other decoders it picks by content), on
// SDL's dummy audio driver, which needs no sound card. As the game's sound
// manager does, each file is preloaded as an effect (decoded whole, in this
// thread) and as music (opened for streaming), then both are played.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/mixer_audio.h"
#include "fuzz/fuzz_support.h"

namespace {

// The player keeps every sound it decoded by name; a fresh one now and then
// lets them go.
constexpr int kInputsPerPlayer = 64;

int g_warnings = 0;
int g_inputs = 0;
std::unique_ptr<eng::MixerAudio> g_player;

void freshPlayer() {
    g_player.reset();
    g_player = std::make_unique<eng::MixerAudio>();
    fuzz::expect(g_player->hasDevice(), "the dummy audio driver opens a device");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("sound");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    freshPlayer();
    std::atexit([] { g_player.reset(); });
    fuzz::countWarnings(&g_warnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_inputs++ % kInputsPerPlayer == kInputsPerPlayer - 1) freshPlayer();
    const std::string_view bytes = fuzz::bytesOf(data, size);
    // Named as the game names its sounds; a name of its own each time, as the
    // player keeps what it decoded by name. The extension chooses the music
    // decoder, the content the effect decoder.
    const bool riff = bytes.substr(0, 4) == "RIFF";
    const std::string name = "GameSounds/s" + std::to_string(g_inputs) + (riff ? ".wav" : ".ogg");
    fuzz::writeFile(name, bytes);

    g_warnings = 0;
    g_player->preloadEffect(name);
    g_player->preloadMusic(name);
    g_player->playEffect(name, false, 1.0f, -0.5f, 0.8f);
    g_player->playMusic(name, true);
    g_player->playEffect(name, true);
    fuzz::expect(g_warnings <= 1, "a sound that cannot be used warns once");
    g_player->stopAllEffects();
    g_player->stopMusic();
    fuzz::expect(!g_player->isMusicPlaying(), "stopped music is not playing");
    std::filesystem::remove(fuzz::root() / name);
    return 0;
}
