#pragma once
// A cage breaks: the blast, and for a bunny cage the freed bunny and a step
// toward the target. Big cages and bases count toward the target as well.

class Bubble;
namespace eng {
class Node;
}

class CageBreak {
public:
    static void start(Bubble* cage);
    static void finish(eng::Node* bunny);
};
