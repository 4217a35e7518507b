/*
 * Cuts a level text after its last "}", streams the rest through an event parser and turns the
 * first problem found into a message with a line number. The handler builds no document: it tracks
 * nesting depth and records what the top-level "leveltype" holds. Its findings are read only once
 * the parse has succeeded, so syntax errors are reported ahead of a missing or wrong type.
 */
#include "app/level_file_check.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cmath>

namespace {

// The stream the game's reader parses from: every byte counts, a NUL too.
using LevelStream = rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream>;

// Walks the top object's members, noting where the first "leveltype" is and
// what it holds (the game reads the first one).
class LevelHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, LevelHandler> {
public:
    explicit LevelHandler(const LevelStream& stream) : stream_(stream) {}

    // Null, booleans, strings and 64-bit integers have no handler of their own here; the base
    // class sends them to this one, so they count as not whole.
    bool Default() { return value(false, 0); }
    bool Int(int v) { return value(true, v); }
    // Anything above 3 becomes 4, which the range check refuses, so the conversion to int cannot
    // overflow.
    bool Uint(unsigned v) { return value(true, int(std::min(v, 4u))); }
    // The game reads 2.0 as 2, as it would 2.
    bool Double(double v) { return value(v == std::floor(v) && v >= 0 && v <= 3, int(v >= 0 && v <= 3 ? v : 4)); }
    bool StartObject() {
        if (depth_ == 0) rootIsObject = true;
        return open();
    }
    bool StartArray() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // Only depth 1 counts: a "leveltype" inside a nested object is ignored, and so is a second
        // one at the top.
        expectingType_ = depth_ == 1 && !typeSeen && std::string(text, length) == "leveltype";
        // The position just past the key, so a bad value is reported on the key's line even if it
        // stands on a later one.
        if (expectingType_) typeAt = stream_.Tell();
        return true;
    }

    bool rootIsObject = false;
    bool typeSeen = false;
    bool typeIsWhole = false;
    int type = 0;
    size_t typeAt = 0;

private:
    bool value(bool whole, int v) {
        if (expectingType_) {
            typeSeen = true;
            typeIsWhole = whole;
            type = v;
            expectingType_ = false;
        }
        return true;
    }
    bool open() {
        // The container itself is the awaited value. For "leveltype": [2] this clears the
        // expectation before the 2 arrives, so the type stays not whole.
        value(false, 0);
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    const LevelStream& stream_;
    int depth_ = 0;
    bool expectingType_ = false;
};

int lineAt(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + long(offset), '\n'));
}

}  // namespace

std::optional<std::string> levelFileProblem(const std::string& text, const std::string& name) {
    auto problem = [&](size_t offset, const std::string& why) {
        return name + ":" + std::to_string(lineAt(text, offset)) + ": not a level: " + why;
    };
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return problem(0, "the file is empty");
    if (text[start] == '[') return problem(start, "a level is one JSON object, this is an array");
    // The game reads up to the last "}" and ignores the rest.
    const size_t brace = text.rfind('}');
    if (brace == std::string::npos)
        return problem(text.find_last_not_of(" \t\r\n"), "no JSON object is closed in it (no \"}\")");
    // A prefix of the text, so the parser's offsets can be used in the text unchanged. Trailing
    // words that contain a "}" are kept too, and fail the parse.
    const std::string kept = text.substr(0, brace + 1);

    rapidjson::MemoryStream bytes(kept.data(), kept.size());
    LevelStream stream(bytes);
    LevelHandler handler(stream);
    rapidjson::Reader reader;
    // Iterative, as the game parses: a file nested absurdly deep costs heap, not stack.
    const rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    if (parsed.IsError())
        return problem(parsed.Offset(), std::string("not valid JSON: ") + rapidjson::GetParseError_En(parsed.Code()));
    // A quoted string with a "}" inside gets this far.
    if (!handler.rootIsObject) return problem(start, "a level is one JSON object, this is a single value");
    if (!handler.typeSeen) return problem(kept.find('{'), "it has no \"leveltype\"");
    if (!handler.typeIsWhole || handler.type < 1 || handler.type > 3)
        return problem(handler.typeAt, "unknown \"leveltype\", a level is of type 1, 2 or 3");
    return std::nullopt;
}
