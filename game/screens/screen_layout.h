#pragma once
// Placement helpers the screens share.

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

class ScreenFrame;

// A background image covering the screen, centred on the layer.
eng::Sprite* addBackground(eng::Node* layer, const ScreenFrame& frame, const std::string& file, int z);
// "%i" of a number.
std::string numberText(int value);
// The number with its thousands set apart by commas: "12,345".
std::string groupedNumber(int value);
// Puts the level number of the intro and result panels centred at `at`,
// or as little further right as keeps it clear of the panel's caption.
void placeLevelNumber(eng::Label* number, eng::Vec2 at);
