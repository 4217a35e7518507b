#pragma once
// The darkening backdrop behind bomb, lightning and final effects. One is
// shared by overlapping effects: it is added only when missing.

class HelloWorld;

namespace backdrop {

void add(HelloWorld* hw);
void remove(HelloWorld* hw);

}  // namespace backdrop
