#pragma once
// Stone, wood and ice shatter into six falling pieces; with remove the
// bubble also leaves the grid.

class Bubble;

class Shatter {
public:
    static void start(Bubble* bubble, bool remove);
    static void finish(Bubble* bubble);
};
