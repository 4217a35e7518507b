#pragma once
// A colour bubble's turn in the pop queue, which spelled bubbles take too.

class Bubble;
class LevelLayer;

// Its neighbours react to it (a hidden or question bubble takes a colour),
// then it bursts.
void popAsColour(LevelLayer& level, Bubble& self);
