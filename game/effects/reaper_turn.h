#pragma once
// A reaper turns the ring of bubbles two cells out from its centre by one cell.

class Bubble;

class ReaperTurn {
public:
    static void start(Bubble* reaper);
};
