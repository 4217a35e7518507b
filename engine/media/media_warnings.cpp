#include "engine/media/media_warnings.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "engine/base/log.h"

namespace eng {
namespace {

// Enough for every file of a game; a run that makes endless distinct
// warnings (a fuzzer) starts over rather than grow without end.
constexpr size_t kMaxTold = 4096;

std::unordered_set<std::string>& told() {
    static std::unordered_set<std::string> lines;
    return lines;
}

}  // namespace

void warnOnce(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    if (told().size() >= kMaxTold) told().clear();
    if (told().insert(text).second) logWarning("%s", text.c_str());
}

void forgetToldWarnings() { told().clear(); }

}  // namespace eng
