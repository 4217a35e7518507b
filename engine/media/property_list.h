#pragma once
// XML property lists (.plist): the format of sprite sheets, frame
// animations and particle systems. A list is a tree of dictionaries, arrays,
// strings, numbers and booleans.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

struct PlistValue {
    enum class Type { Dict, Array, String, Real, Integer, Bool };

    // Defined out of line: clang cannot settle an implicit constructor while
    // the dictionary's pairs still name this incomplete type.
    PlistValue();

    Type type = Type::String;
    std::vector<std::pair<std::string, PlistValue>> dict;  // in file order
    std::vector<PlistValue> array;
    std::string text;
    double number = 0;
    bool flag = false;

    // The member with this key, or null (also when this is no dictionary).
    const PlistValue* find(std::string_view key) const;
    // Number (real, integer or numeric string) of a member, or the fallback.
    double numberOr(std::string_view key, double fallback) const;
    std::string textOr(std::string_view key, const std::string& fallback) const;
    bool flagOr(std::string_view key, bool fallback) const;
};

// The root value, or nothing with `error` saying what is wrong.
std::optional<PlistValue> parsePropertyList(std::string_view xml, std::string& error);

// "{x,y}" and "{{x,y},{w,h}}" as property lists write points and rectangles.
std::optional<Vec2> parsePlistPoint(std::string_view text);
std::optional<Rect> parsePlistRect(std::string_view text);

}  // namespace eng
