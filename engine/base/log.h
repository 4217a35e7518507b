#pragma once
// printf-style logging. Debug lines are off unless enabled; warnings always
// go out. A sink replaces stderr (tests use it to see warnings).

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Warning };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

void setDebugLogEnabled(bool enabled);
bool debugLogEnabled();
// An empty sink restores stderr.
void setLogSink(LogSink sink);

}  // namespace eng
