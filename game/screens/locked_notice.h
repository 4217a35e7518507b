#pragma once
// How a locked level or planet answers a press: its lock shakes, a knock
// sounds, and a short message says what opens it, then fades.

#include <string>

#include "engine/scene/node.h"

class ScreenFrame;
class SoundPlayer;

// What opens a locked level or planet (both counted from 1), by the
// unlocking rule: a win opens the level after it, and a planet opens with
// its first level.
std::string levelLockText(int level);
std::string planetLockText(int planet);

// Shakes the lock and shows the message on the page, in place of the one
// an earlier press left.
void answerLocked(eng::Node* page, eng::Node* lock, const std::string& message, const ScreenFrame& frame,
                  SoundPlayer& sounds);
