#pragma once
// The bot's commands; each returns the program's exit status.

#include "tools/bot/bot_options.h"

namespace bot {

int runCommand(const BotOptions& options);

int runPlay(const BotOptions& options);
int runSolve(const BotOptions& options);
int runCurve(const BotOptions& options);
int runCalibrate(const BotOptions& options);

}  // namespace bot
