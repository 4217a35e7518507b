#pragma once
// The large level of the frame benchmarks, and a way to make it busy:
// bubbles cut loose from the bottom rows fall into the portals while a group
// waits to pop.

#include <string>

class LevelScreen;

// A level of 11 columns and `rows` rows of colours 1 to 6 in short runs,
// with a bunny cage in the top corner that keeps the level going.
std::string bigLevel(int rows);

// Cuts bubbles from the bottom rows loose until 100 are falling, and queues
// a group of ten to pop.
void stirLevel(LevelScreen* levelScreen);
