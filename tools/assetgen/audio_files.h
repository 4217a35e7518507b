#pragma once
// Encodes sound buffers as 16-bit PCM WAV or Ogg Vorbis bytes. The Vorbis
// stream has a fixed serial number, so equal sound gives equal bytes.

#include <string>

#include "tools/assetgen/synth.h"

namespace ag {

std::string encodeWav(const SoundBuffer& sound);
// quality -0.1..1 (Vorbis VBR quality).
std::string encodeOgg(const SoundBuffer& sound, float quality);

}  // namespace ag
