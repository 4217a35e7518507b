/*
 * Converts lists of numbers to comma-separated text and back, with decodeInto overwriting a list
 * the caller has already sized and filled with defaults.
 */
#include "game/screens/PlayerProgress.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace PlayerProgress {

std::string encode(const std::vector<int>& values, int count) {
    std::string text;
    // A list shorter than count simply ends the text early.
    for (int i = 0; i < count && i < int(values.size()); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[size_t(i)]);
    }
    return text;
}

void decodeInto(const std::string& text, std::vector<int>& values) {
    size_t at = 0;
    size_t index = 0;
    // A trailing comma adds no entry: "5," sets index 0 and leaves index 1 alone, whereas "5,,7"
    // sets 5, 0, 7.
    while (at < text.size() && index < values.size()) {
        size_t comma = text.find(',', at);
        const std::string piece = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        errno = 0;
        const long v = std::strtol(piece.c_str(), nullptr, 10);
        // A damaged number too large for an int is held at the nearest limit.
        values[index] = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
        ++index;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
}

}  // namespace PlayerProgress
