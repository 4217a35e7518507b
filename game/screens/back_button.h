#pragma once
// The round back button of the menu pages, in the top-left corner of the
// visible screen, doing what the page's back key does.

#include <functional>

#include "engine/ui/push_button.h"

class ScreenFrame;

eng::PushButton* addBackButton(eng::Node* page, const ScreenFrame& frame, std::function<void()> goBack);
