/*
 * Turns range text into a pair of ints by splitting at the first dash and requiring each side to
 * be wholly a number.
 */
#include "tools/leveltool/tool_args.h"

#include <charconv>

namespace {

bool toLong(const std::string& text, long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::optional<std::pair<int, int>> parseLevelRange(const std::string& text, int lo, int hi) {
    const size_t dash = text.find('-');
    long a = 0, b = 0;
    // A lone "7" becomes 7-7; "-5" fails because nothing stands before its dash.
    const bool ok = dash == std::string::npos ? toLong(text, a) && (b = a, true)
                                              : toLong(text.substr(0, dash), a) && toLong(text.substr(dash + 1), b);
    if (!ok || a < lo || b > hi || a > b) return std::nullopt;
    return std::pair<int, int>{int(a), int(b)};
}
