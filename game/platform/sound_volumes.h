#pragma once
// The music's and the effects' volumes the player chose, in percent, kept in
// the settings store and put on the audio player at every launch. They stand
// apart from the sound switches of a run (SoundPlayer): a volume of 0 is
// kept, a switch is not.

#include "engine/store/settings_store.h"

namespace sound_volumes {

constexpr const char* kMusicKey = "musicVolume";
constexpr const char* kEffectsKey = "effectsVolume";
constexpr int kFull = 100;

struct Volumes {
    int music = kFull;
    int effects = kFull;
};

// The kept volumes, each held within 0..kFull; kFull where none is kept.
Volumes load(const eng::SettingsStore& settings);
// Puts both on the shared audio player.
void apply(const Volumes& volumes);
// Keeps both in one write.
void save(eng::SettingsStore& settings, const Volumes& volumes);

}  // namespace sound_volumes
