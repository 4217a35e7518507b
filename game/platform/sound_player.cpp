/*
 * Maps sounds to files and passes them to the shared audio player, noting each effect played for
 * takePlayed. Music may still be in a pack that is downloading; then playMusic only stores the
 * wish, and musicArrived acts on it later.
 */
#include "game/platform/sound_player.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/shared_audio.h"
#include "engine/media/file_packs.h"

namespace {

const char* const kMusic = "GameSounds/bgmusic.ogg";
// By sound, from kFirstSound.
const std::array<const char*, size_t(int(kLastSound) - int(kFirstSound) + 1)> kEffects = {
    "GameSounds/hitsimplebubble.ogg", "GameSounds/starup.wav",      "GameSounds/hitsstonebubble.ogg",
    "GameSounds/levelcleared.ogg",    "GameSounds/levelfailed.ogg", "GameSounds/rescuealiensound.wav",
    "GameSounds/roweliminator.ogg",   "GameSounds/bomb.ogg",        "GameSounds/bubblepop2.ogg",
    "GameSounds/cageblast.wav",       "GameSounds/exchange.ogg",    "GameSounds/hiddenbubble.ogg",
    "GameSounds/LazyBubbleHit.ogg",   "GameSounds/portalsound.ogg", "GameSounds/shoot2.ogg",
    "GameSounds/specialobject.ogg",
};

}  // namespace

SoundPlayer::SoundPlayer() = default;

void SoundPlayer::preloadAll() {
    eng::AudioPlayer& audio = eng::sharedAudio();
    // The music is streamed as it plays: decoded whole, as an effect, its
    // 32 seconds would cost megabytes and a stall.
    if (!eng::sharedPacks().packBringing(kMusic)) audio.preloadMusic(kMusic);
    for (const char* effect : kEffects) audio.preloadEffect(effect);
}

void SoundPlayer::play(Sound sound) {
    if (!soundOn) return;
    // The enum starts at 1 and the table at 0: Portal, 14, gives index 13, portalsound.ogg. The
    // table's order must therefore follow the enum's.
    const int index = int(sound) - int(kFirstSound);
    if (index < 0 || index >= int(kEffects.size())) return;
    eng::sharedAudio().playEffect(kEffects[size_t(index)], false, 1.0f, 0.0f, 1.0f);
    // Reached only past both checks, so sounds muted by the switch are not reported.
    played_.push_back(sound);
}

void SoundPlayer::playMusic(bool on) {
    // Stored before the pack is looked at, so the last call wins: on, then off, during the
    // download leaves the music silent on arrival.
    musicWanted_ = on;
    if (const std::optional<std::string> pack = eng::sharedPacks().packBringing(kMusic)) {
        // One callback is enough however often this is called while waiting. It captures this, so
        // the player must still exist when the pack arrives.
        if (!awaitingMusic_) eng::sharedPacks().whenArrived(*pack, [this] { musicArrived(); });
        awaitingMusic_ = true;
        return;
    }
    if (on)
        eng::sharedAudio().playMusic(kMusic, true);
    else
        eng::sharedAudio().stopMusic();
}

void SoundPlayer::musicArrived() {
    awaitingMusic_ = false;
    eng::sharedAudio().preloadMusic(kMusic);
    if (musicWanted_) playMusic(true);
}

std::vector<Sound> SoundPlayer::takePlayed() { return std::exchange(played_, {}); }
