#pragma once
// A hidden or question bubble flashes before it turns into a colour bubble.

class Bubble;
namespace eng {
class Node;
}

class HiddenBubbleExplode {
public:
    static void createExplosion(Bubble* hidden);
    static void onEffectEnd(eng::Node* glare);
};
