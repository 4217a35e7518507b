#pragma once
// Popping a grid bubble with the effect of its kind, the end of a burst
// (score, atoms, centre release, floating processing), and bursting the
// bonus bubbles of a won grid.

class Bubble;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

class BubblePop {
public:
    static void start(Bubble* b);
    static void finish(eng::Node* burst);
    static void burstBonus(eng::Sprite* bonus);
};
