#pragma once
// Where F12 puts a screenshot: the user's pictures folder as
// `xdg-user-dir PICTURES` names it, under a name no earlier shot holds.

#include <ctime>
#include <string>

namespace eng {

// The folder `xdg-user-dir PICTURES` answers when that program runs and
// answers a folder that exists; else `fallback` when it is a folder; else
// the working folder ("."). The program is started without a shell and is
// given two seconds.
std::string picturesFolder(const std::string& fallback);

// "<folder>/<prefix>-YYYYMMDD-HHMMSS.png" for the local time `when`, with
// "-2", "-3"... before ".png" while a file of that name exists.
std::string freeScreenshotPath(const std::string& folder, const std::string& prefix, std::time_t when);

}  // namespace eng
