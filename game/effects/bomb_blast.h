#pragma once
// A bomb bursts: everything in the six cells around it pops, breaks or
// chains, the bubbles further out are pushed away and back, and the bomb
// leaves its cell once its animations have played.

class Bubble;
namespace eng {
class Node;
}

class BombBlast {
public:
    // Marks the bomb popped; a bomb already popped is left alone, so each
    // bomb explodes once however many things set it off.
    static void start(Bubble* bomb);
    // The ring around the bomb; the explosion sprite is the bomb's child.
    static void strikeNeighbours(eng::Node* explosion);
};
