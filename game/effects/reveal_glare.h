#pragma once
// A hidden or question bubble flashes before it turns into a colour bubble.

class Bubble;
namespace eng {
class Node;
}

class RevealGlare {
public:
    static void start(Bubble* hidden);
    static void finish(eng::Node* glare);
};
