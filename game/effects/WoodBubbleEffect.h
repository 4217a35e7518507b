#pragma once
// Stone, wood and ice shatter into six falling pieces; with remove the
// bubble also leaves the grid.

class Bubble;

class WoodBubbleEffect {
public:
    static void createEffect(Bubble* bubble, bool remove);
    static void onEffectEnd(Bubble* bubble);
};
