#pragma once
// The electric row eliminator: a lightning bolt across its row that clears
// the row's special bubbles at once and hands the rest to the pop queue (in
// the scrolling levels).

class Bubble;

class RowLightning {
public:
    static void start(Bubble* eliminator);
    static void strikeRow(Bubble* eliminator);
};
