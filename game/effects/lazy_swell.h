#pragma once
// A lazy bubble swells and disappears.

class Bubble;
namespace eng {
class Node;
}

class LazySwell {
public:
    static void start(Bubble* lazy);
    static void finish(eng::Node* lazy);
};
