#pragma once
// Placement helpers the screens share.

#include <functional>
#include <string>

#include "engine/input/input_events.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/push_button.h"

class ScreenFrame;

// The menus' words: captions, questions and the words on text buttons.
constexpr const char* kMenuTextFont = "Panel/newFont/targetpanel.fnt";

// A background image covering the screen, centred on the layer.
eng::Sprite* addBackground(eng::Node* layer, const ScreenFrame& frame, const std::string& file, int z);
// "%i" of a number.
std::string numberText(int value);
// The number with its thousands set apart by commas: "12,345".
std::string groupedNumber(int value);
// Puts the level number of the intro and result panels centred at `at`,
// or as little further right as keeps it clear of the panel's caption.
void placeLevelNumber(eng::Label* number, eng::Vec2 at);
// A line (or lines) of the menus' words centred at `at`, added to parent.
eng::Label* addMenuText(eng::Node* parent, const std::string& text, eng::Vec2 at, int z = 3);
// A wide button with these words on it, centred at `at`, swallowing its touches.
eng::PushButton* addTextButton(eng::Node* parent, const std::string& text, const std::string& name, eng::Vec2 at,
                               eng::PushButton::Callback onClick);
// A shade over everything under `layer` (a panel laid over a screen) with a
// touch listener that keeps every touch, the pointer and the key focus from
// what lies behind; the panel's own controls answer above it.
eng::TouchListener* addModalVeil(eng::Node* layer);
// The back key (Escape, Backspace, a controller's B, the browser's back)
// calls `back` while `layer` is on screen, and goes no further.
void onBackKey(eng::Node* layer, std::function<void()> back);
