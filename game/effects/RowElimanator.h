#pragma once
// The electric row eliminator: a lightning bolt across its row that clears
// the row's special bubbles at once and hands the rest to the pop queue (in
// the scrolling levels).

class Bubble;

class RowElimanator {
public:
    static void createExplosion(Bubble* eliminator);
    static void onEffectEnd(Bubble* eliminator);
};
