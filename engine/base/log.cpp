/*
 * Formats printf-style messages into strings and sends them through emit to the installed sink, or
 * to stderr when there is none. The debug switch and the sink are process-wide.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {
bool g_debugEnabled = false;
LogSink g_sink;

std::string formatArgs(const char* format, va_list args) {
    // Measuring consumes an argument list, so it runs on a copy and leaves args for the real
    // write.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    // One extra byte for the terminating null, which the returned string leaves out.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

void emit(LogLevel level, const std::string& line) {
    if (g_sink) {
        // The sink gets the bare line, without prefix or newline.
        g_sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Warning ? "warning: " : "", line.c_str());
}
}  // namespace

void logDebug(const char* format, ...) {
    // Tested before formatting, so a disabled line costs little.
    if (!g_debugEnabled) return;
    va_list args;
    va_start(args, format);
    std::string line = formatArgs(format, args);
    va_end(args);
    emit(LogLevel::Debug, line);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatArgs(format, args);
    va_end(args);
    emit(LogLevel::Warning, line);
}

void setDebugLogEnabled(bool enabled) { g_debugEnabled = enabled; }
bool debugLogEnabled() { return g_debugEnabled; }
void setLogSink(LogSink sink) { g_sink = std::move(sink); }

}  // namespace eng
