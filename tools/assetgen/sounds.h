#pragma once
// The game's sounds: sixteen short effects and the looping music.

#include "tools/assetgen/output.h"

namespace ag {

void makeSoundEffects(Output& out);
void makeMusic(Output& out);

}  // namespace ag
