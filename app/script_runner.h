#pragma once
// Plays a parsed script against the headless form.

#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/backend/headless_runner.h"

struct GameContext;

// Runs frames until the board has been idle for a moment (at most 20 s).
void settle(eng::HeadlessRunner& runner);
// Runs every command in order; state lines go to `out`. Returns the exit
// status: 2, with a message "NAME:LINE: ..." on stderr, when a screenshot
// cannot be written whole or a state line cannot be written at all.
int runScript(eng::HeadlessRunner& runner, GameContext& context, const std::vector<ScriptCommand>& commands,
              std::ostream& out, const std::string& scriptName = "script");
