/*
 * Keeps the one player in a function-local static, built on first use, so even code running during
 * static initialisation can ask for it.
 */
#include "engine/audio/shared_audio.h"

#include <utility>

#include "engine/audio/recording_audio.h"

namespace eng {
namespace {
std::unique_ptr<AudioPlayer>& instance() {
    static std::unique_ptr<AudioPlayer> player = std::make_unique<RecordingAudio>();
    return player;
}
}  // namespace

AudioPlayer& sharedAudio() { return *instance(); }

void setSharedAudio(std::unique_ptr<AudioPlayer> player) {
    if (!player) player = std::make_unique<RecordingAudio>();
    // References taken earlier from sharedAudio() dangle once this assignment destroys the old
    // player.
    instance() = std::move(player);
}

}  // namespace eng
