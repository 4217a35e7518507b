#include "game/platform/sound_player.h"

#include <array>

#include "engine/audio/shared_audio.h"
#include "engine/base/log.h"

namespace {

const char* const kMusic = "GameSounds/bgmusic.ogg";
// By sound id, from sound::First.
const std::array<const char*, sound::Last - sound::First + 1> kEffects = {
    "GameSounds/hitsimplebubble.ogg", "GameSounds/starup.wav",      "GameSounds/hitsstonebubble.ogg",
    "GameSounds/levelcleared.ogg",    "GameSounds/levelfailed.ogg", "GameSounds/rescuealiensound.wav",
    "GameSounds/roweliminator.ogg",   "GameSounds/bomb.ogg",        "GameSounds/bubblepop2.ogg",
    "GameSounds/cageblast.wav",       "GameSounds/exchange.ogg",    "GameSounds/hiddenbubble.ogg",
    "GameSounds/LazyBubbleHit.ogg",   "GameSounds/portalsound.ogg", "GameSounds/shoot2.ogg",
    "GameSounds/specialobject.ogg",
};

}  // namespace

SoundPlayer soundPlayer;

SoundPlayer::SoundPlayer() = default;

void SoundPlayer::preloadAll() {
    eng::AudioPlayer& audio = eng::sharedAudio();
    // The music is streamed as it plays: decoded whole, as an effect, its
    // 32 seconds would cost megabytes and a stall.
    audio.preloadMusic(kMusic);
    for (const char* effect : kEffects) audio.preloadEffect(effect);
}

void SoundPlayer::play(int id) {
    if (!soundOn) return;
    eng::logDebug("PLaying Sound....");
    if (id < sound::First || id > sound::Last) return;
    eng::sharedAudio().playEffect(kEffects[size_t(id - sound::First)], false, 1.0f, 0.0f, 1.0f);
    played_.push_back(id);
}

void SoundPlayer::playMusic(bool on) {
    if (on)
        eng::sharedAudio().playMusic(kMusic, true);
    else
        eng::sharedAudio().stopMusic();
}

std::vector<int> SoundPlayer::takePlayedIds() {
    std::vector<int> ids;
    ids.swap(played_);
    return ids;
}
