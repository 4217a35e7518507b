#pragma once
// Reads the text of a settings file: the members of one JSON object, each an
// integer, a text, or any other value, kept as compact JSON so that it can be
// written back as it was.
//
// A number beyond a double's range (1e400) is valid JSON that RapidJSON
// refuses to parse; it counts as such another value, kept as written.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng::settings_json {

struct OtherValue {
    std::string json;
};
using Member = std::variant<int, std::string, OtherValue>;

struct Parsed {
    // In file order; a key given twice appears twice.
    std::vector<std::pair<std::string, Member>> members;
    // Why the text is not one JSON object ("is not valid JSON (...)"); empty when it is.
    std::string problem;
};

Parsed parseObject(const std::string& text);

}  // namespace eng::settings_json
