#pragma once
// The darkening backdrop behind bomb, lightning and final effects. One is
// shared by overlapping effects: it is added only when missing.

class LevelLayer;

namespace backdrop {

void add(LevelLayer* level);
void remove(LevelLayer* level);

}  // namespace backdrop
