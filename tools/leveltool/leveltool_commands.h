#pragma once
// The level tool's commands; each takes the arguments after its name and
// returns the exit status (0 done, 1 problems found, 2 bad arguments).

#include <string>
#include <vector>

extern const char* const kLeveltoolUsage;

int runValidate(const std::vector<std::string>& args);
int runPreview(const std::vector<std::string>& args);
int runGenerate(const std::vector<std::string>& args);
int runCurve(const std::vector<std::string>& args);
