#pragma once
// The game's audio player: one for the whole process. Until one is set it is
// a RecordingAudio, so headless runs and tests make no sound.

#include <memory>

#include "engine/audio/audio_player.h"

namespace eng {

AudioPlayer& sharedAudio();
// Replaces the shared player, destroying the previous one after the new one
// is in place; an empty pointer puts a fresh RecordingAudio back. Only one
// MixerAudio may exist at a time, so clear a shared MixerAudio before
// creating another, and before SDL_Quit().
void setSharedAudio(std::unique_ptr<AudioPlayer> player);

}  // namespace eng
