/*
 * Moves the two volumes between the settings store, as whole percents, and the audio player, as
 * fractions.
 */
#include "game/platform/sound_volumes.h"

#include <algorithm>

#include "engine/audio/shared_audio.h"

namespace sound_volumes {

Volumes load(const eng::SettingsStore& settings) {
    // Clamping covers a damaged setting: 250 reads as 100, -5 as 0.
    return {std::clamp(settings.getInt(kMusicKey, kFull), 0, kFull),
            std::clamp(settings.getInt(kEffectsKey, kFull), 0, kFull)};
}

void apply(const Volumes& volumes) {
    eng::AudioPlayer& audio = eng::sharedAudio();
    // The cast comes first, since integer division would turn 70 / 100 into 0.
    audio.setMusicVolume(float(volumes.music) / kFull);
    audio.setEffectsVolume(float(volumes.effects) / kFull);
}

void save(eng::SettingsStore& settings, const Volumes& volumes) {
    settings.set({{kMusicKey, volumes.music}, {kEffectsKey, volumes.effects}});
}

}  // namespace sound_volumes
