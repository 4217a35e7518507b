/*
 * Converts XML property lists into a tree of PlistValue and reads typed members back out of it.
 * parsePropertyList lets pugixml parse the text, finds the first element under <plist> and passes
 * it to convert, which calls itself for nested dictionaries and arrays. The lookup methods fall
 * back when a member is absent or has the wrong type. parsePlistPoint and parsePlistRect work on
 * text alone and share the pair and number helpers with the rest.
 */
#include "engine/media/property_list.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>

#include "engine/base/decimal.h"

namespace eng {
namespace {

// The number must fill the whole text apart from blanks around it: " 12 " passes, "12px" and an
// empty text do not.
bool parseNumber(std::string_view s, double& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    if (s.empty()) return false;
    auto [ptr, ec] = decimalFromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Fills out from one element and its children. On failure error is set and out may be half filled,
// so callers drop it.
bool convert(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
    // Bounds the recursion, so a deeply nested file gives an error instead of exhausting the
    // stack. The top value has depth 0 and depth 64 is the last one accepted.
    if (depth > 64) {
        error = "nested too deeply";
        return false;
    }
    const std::string_view name = node.name();
    if (name == "dict") {
        out.type = PlistValue::Type::Dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Comments and stray text between the entries are nodes as well and are passed over.
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != "key") {
                error = "a <dict> entry without its <key>";
                return false;
            }
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) {
                error = std::string("key '") + child.text().get() + "' has no value";
                return false;
            }
            PlistValue v;
            if (!convert(value, v, error, depth + 1)) return false;
            // Repeated keys are all kept; find() returns the first of them.
            out.dict.emplace_back(child.text().get(), std::move(v));
            // Jumps to the value just read, so that the loop's own step lands on the next key.
            child = value;
        }
    } else if (name == "array") {
        out.type = PlistValue::Type::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue v;
            if (!convert(child, v, error, depth + 1)) return false;
            out.array.push_back(std::move(v));
        }
    } else if (name == "string") {
        out.type = PlistValue::Type::String;
        out.text = node.text().get();
    } else if (name == "real" || name == "integer") {
        out.type = name == "real" ? PlistValue::Type::Real : PlistValue::Type::Integer;
        if (!parseNumber(node.text().get(), out.number)) {
            error = std::string("<") + node.name() + "> holds no number: '" + node.text().get() + "'";
            return false;
        }
    } else if (name == "true" || name == "false") {
        out.type = PlistValue::Type::Bool;
        out.flag = name == "true";
    } else {
        error = "unknown element <" + std::string(name) + ">";
        return false;
    }
    return true;
}

// Splits "{a,b}" into its two numbers.
std::optional<std::pair<double, double>> pair(std::string_view s) {
    // A failed search hands npos on to the next one, so the single test of close covers all three
    // marks. Text before the brace and after the closing one is ignored.
    const size_t open = s.find('{');
    const size_t comma = open == std::string_view::npos ? open : s.find(',', open);
    const size_t close = comma == std::string_view::npos ? comma : s.find('}', comma);
    if (close == std::string_view::npos) return std::nullopt;
    double a = 0, b = 0;
    if (!parseNumber(s.substr(open + 1, comma - open - 1), a) ||
        !parseNumber(s.substr(comma + 1, close - comma - 1), b))
        return std::nullopt;
    return std::make_pair(a, b);
}

}  // namespace

PlistValue::PlistValue() = default;

// A linear search. The pointer leads into dict and stays good only while dict is not changed.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

double PlistValue::numberOr(std::string_view key, double fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    if (v->type == Type::Real || v->type == Type::Integer) return v->number;
    double n = 0;
    // Files may write numbers as <string>; text that is not wholly numeric gives the fallback.
    if (v->type == Type::String && parseNumber(v->text, n)) return n;
    return fallback;
}

std::string PlistValue::textOr(std::string_view key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v && v->type == Type::String ? v->text : fallback;
}

// Only <true/> and <false/> count; a number such as 1 gives the fallback.
bool PlistValue::flagOr(std::string_view key, bool fallback) const {
    const PlistValue* v = find(key);
    return v && v->type == Type::Bool ? v->flag : fallback;
}

std::optional<PlistValue> parsePropertyList(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> element";
        return std::nullopt;
    }
    // Comments may come before the value. Elements after the first are not looked at.
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        error = "the <plist> is empty";
        return std::nullopt;
    }
    PlistValue value;
    if (!convert(top, value, error, 0)) return std::nullopt;
    return value;
}

std::optional<Vec2> parsePlistPoint(std::string_view text) {
    auto p = pair(text);
    if (!p) return std::nullopt;
    return Vec2(float(p->first), float(p->second));
}

std::optional<Rect> parsePlistRect(std::string_view text) {
    // {{x,y},{w,h}}
    size_t outer = text.find('{');
    if (outer == std::string_view::npos) return std::nullopt;
    // For "{{1,2},{3,4}}" inner is "{1,2},{3,4}}" and split is 4: the origin is read from "{1,2}"
    // and the size from ",{3,4}}", where pair() skips the leading comma.
    std::string_view inner = text.substr(outer + 1);
    size_t split = inner.find('}');
    if (split == std::string_view::npos) return std::nullopt;
    auto origin = pair(inner.substr(0, split + 1));
    auto size = pair(inner.substr(split + 1));
    // A size of zero passes and the origin may be negative; only negative sizes are refused.
    if (!origin || !size || size->first < 0 || size->second < 0) return std::nullopt;
    return Rect(float(origin->first), float(origin->second), float(size->first), float(size->second));
}

}  // namespace eng
