#pragma once
// A level made busy for frame benchmarks: bubbles cut loose from the bottom
// rows fall into the portals while a group waits to pop.

class HelloWorld;

// Cuts bubbles from the bottom rows loose until 100 are falling, and queues
// a group of ten to pop.
void stirLevel(HelloWorld* hw);
