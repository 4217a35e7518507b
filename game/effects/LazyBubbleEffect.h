#pragma once
// A lazy bubble swells and disappears.

class Bubble;
namespace eng {
class Node;
}

class LazyBubbleEffect {
public:
    static void createEffect(Bubble* lazy);
    static void onEffectEnd(eng::Node* lazy);
};
