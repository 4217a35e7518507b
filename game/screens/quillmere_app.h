#pragma once
// The game's start-up hook and its background and foreground hooks.

#include "engine/backend/app_hooks.h"

class QuillmereApp : public eng::AppHooks {
public:
    void launched() override;
    void enteredBackground() override;
    void enteredForeground() override;
};
