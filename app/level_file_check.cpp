#include "app/level_file_check.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <map>

#include "game/board/level_file.h"

namespace {

// The stream the game's reader parses from: every byte counts, a NUL too.
using LevelStream = rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream>;

// Walks the text only to learn where things are: whether the top value is an
// object and where each of its members first appears (the game reads the first).
class MemberFinder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, MemberFinder> {
public:
    explicit MemberFinder(const LevelStream& stream) : stream_(stream) {}

    bool Default() { return true; }
    bool StartObject() {
        if (depth_ == 0) rootIsObject = true;
        ++depth_;
        return true;
    }
    bool StartArray() {
        ++depth_;
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (depth_ == 1) memberAt.emplace(std::string(text, length), stream_.Tell());
        return true;
    }

    bool rootIsObject = false;
    std::map<std::string, size_t> memberAt;

private:
    bool close() {
        --depth_;
        return true;
    }

    const LevelStream& stream_;
    int depth_ = 0;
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
    const std::string kept = text.substr(0, brace + 1);

    rapidjson::MemoryStream bytes(kept.data(), kept.size());
    LevelStream stream(bytes);
    MemberFinder finder(stream);
    rapidjson::Reader reader;
    // Iterative, as the game parses: a file nested absurdly deep costs heap, not stack.
    const rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseIterativeFlag>(stream, finder);
    if (parsed.IsError())
        return problem(parsed.Offset(), std::string("not valid JSON: ") + rapidjson::GetParseError_En(parsed.Code()));
    if (!finder.rootIsObject) return problem(start, "a level is one JSON object, this is a single value");

    const LevelFileReading reading = readLevelText(text);
    if (reading.problem.empty()) return std::nullopt;
    // A missing member, or one the text does not hold, is the object's fault.
    const auto member = finder.memberAt.find(reading.problemMember);
    return problem(member != finder.memberAt.end() ? member->second : kept.find('{'), reading.problem);
}
