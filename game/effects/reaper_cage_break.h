#pragma once
// A reaper's cage breaks: the reaper and its six cover cells go, the bubbles
// around are shaken, and the target moves on.

class Bubble;

class ReaperCageBreak {
public:
    static void start(Bubble* reaper);
};
