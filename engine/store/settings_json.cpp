/*
 * Turns a JSON text into the list of its root object's members: strings and numbers that fit an
 * int as such, everything else as compact JSON text. Numbers too big for the parser are first
 * swapped for null at the same length; the parser then drives MemberCollector, which recognises
 * those nulls by their offset and writes the original digits back. A failure comes back as a
 * phrase in the result, with no members.
 */
#include "engine/store/settings_json.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace eng::settings_json {
namespace {

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view text) {
    size_t at = 0;
    // Steps over a run of digits and tells whether there was at least one.
    auto digits = [&] {
        const size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        return at > from;
    };
    if (at < text.size() && text[at] == '-') ++at;
    // A leading zero stands alone: in "01" the 1 is left over and the last check fails.
    if (at < text.size() && text[at] == '0')
        ++at;
    else if (!digits())
        return false;
    // The comma steps over the point before digits are asked for, so "1." fails.
    if (at < text.size() && text[at] == '.' && (++at, !digits())) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digits()) return false;
    }
    return at == text.size();
}

bool isBeyondParserRange(const std::string& number) {
    // The grammar comes first because the parser can report a number as too big before it reaches
    // what follows: "1e309-" would be swapped for null and its syntax error lost.
    if (!isJsonNumber(number)) return false;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(number.c_str());
    rapidjson::BaseReaderHandler<> ignored;
    // A trial run of the parser itself, so its limit is not repeated here.
    reader.Parse(stream, ignored);
    return reader.GetParseErrorCode() == rapidjson::kParseErrorNumberTooBig;
}

// The text with each number beyond the parser's range replaced by "null" and
// blanks to its length (every other byte keeps its offset, so errors name
// the right byte), and each such number's text by the offset just past its
// "null". Strings are skipped as the parser reads them; a number is a run of
// number characters outside them.
struct Swapped {
    std::string text;
    std::map<size_t, std::string> numbers;
};

Swapped swapHugeNumbers(const std::string& text) {
    Swapped swapped{text, {}};
    const auto inNumber = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. An unclosed string runs to the end of the text and is left for the parser to
            // report.
            for (++at; at < text.size() && text[at] != '"'; ++at)
                if (text[at] == '\\') ++at;
            ++at;
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = at;
            while (end < text.size() && inNumber(text[end])) ++end;
            std::string number = text.substr(at, end - at);
            // Always longer than "null": the shortest is 1e309.
            if (isBeyondParserRange(number)) {
                // In {"a":1e400} the number starts at offset 5: the text becomes {"a":null } and
                // the digits are filed under 9. The replacing needs number.size(), so it goes
                // before the move.
                swapped.text.replace(at, number.size(), "null" + std::string(number.size() - 4, ' '));
                swapped.numbers.emplace(at + 4, std::move(number));
            }
            at = end;
        } else {
            ++at;
        }
    }
    return swapped;
}

// Collects the root object's members as the parser reads them; a member of
// another kind is written out compactly as it goes, so no depth of nesting
// costs stack. Its functions bear the names the parser calls them by.
class MemberCollector : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, MemberCollector> {
public:
    // Both are kept by reference and must outlive the collector. The stream has to be the one the
    // parser reads from, since its position identifies a swapped number.
    MemberCollector(const rapidjson::MemoryStream& stream, const std::map<size_t, std::string>& hugeNumbers)
        : stream_(stream), hugeNumbers_(hugeNumbers) {}

    bool Null() {
        // The parser calls this just after reading the word, so Tell() is the offset past "null",
        // the key swapHugeNumbers filed. A null that was in the text finds no entry.
        if (auto huge = hugeNumbers_.find(stream_.Tell()); huge != hugeNumbers_.end())
            return other([&] { writer_.RawValue(huge->second.data(), huge->second.size(), rapidjson::kNumberType); });
        return other([&] { writer_.Null(); });
    }
    bool Bool(bool b) {
        return other([&] { writer_.Bool(b); });
    }
    bool Int(int i) {
        return integer(i, [&] { writer_.Int(i); });
    }
    bool Uint(unsigned u) {
        return integer(u, [&] { writer_.Uint(u); });
    }
    bool Int64(int64_t i) {
        return integer(i, [&] { writer_.Int64(i); });
    }
    bool Uint64(uint64_t u) {
        return integer(u, [&] { writer_.Uint64(u); });
    }
    // The spelling becomes the writer's own: 1.50 is kept as 1.5.
    bool Double(double d) {
        return other([&] { writer_.Double(d); });
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (notObject_ || depth_ == 0) return scalarRoot();
        if (depth_ == 1)
            members_.emplace_back(key_, std::string(text, length));
        else
            writer_.String(text, length);
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (notObject_) return true;
        // A root key waits in key_ until its value is complete; deeper keys belong to the value
        // being written.
        if (depth_ == 1)
            key_.assign(text, length);
        else
            writer_.Key(text, length);
        return true;
    }
    // The root's own brace is not written, it only raises the depth to 1. An object met at depth 1
    // is a member's value and starts a fresh buffer.
    bool StartObject() {
        if (notObject_) return true;
        if (depth_ == 1) beginOther();
        if (depth_ >= 1) writer_.StartObject();
        ++depth_;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        return end([&] { writer_.EndObject(); });
    }
    bool StartArray() {
        if (notObject_ || depth_ == 0) return scalarRoot();
        if (depth_ == 1) beginOther();
        writer_.StartArray();
        ++depth_;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        return end([&] { writer_.EndArray(); });
    }

    bool isObject() const { return !notObject_; }
    std::vector<std::pair<std::string, Member>>& members() { return members_; }

private:
    // Returns true so that the parser reads on: a syntax error further along is then still
    // reported as such, ahead of the missing object.
    bool scalarRoot() {
        notObject_ = true;
        return true;
    }
    void beginOther() {
        buffer_.Clear();
        // The writer takes one root value per run, so it is reset for each member.
        writer_.Reset(buffer_);
    }
    void endOther() { members_.emplace_back(key_, OtherValue{std::string(buffer_.GetString(), buffer_.GetSize())}); }
    // At depth 1 the value is a whole member, with a buffer of its own; deeper it is one more
    // piece of the value being written.
    template <typename Write>
    bool other(Write write) {
        if (notObject_ || depth_ == 0) return scalarRoot();
        if (depth_ == 1) beginOther();
        write();
        if (depth_ == 1) endOther();
        return true;
    }
    template <typename Number, typename Write>
    bool integer(Number number, Write write) {
        // 3000000000 does not fit an int and is kept as text; so is an integer inside an array or
        // inner object, as part of its member.
        if (notObject_ || depth_ != 1 || !std::in_range<int>(number)) return other(write);
        members_.emplace_back(key_, int(number));
        return true;
    }
    template <typename Write>
    bool end(Write write) {
        if (notObject_) return true;
        // Lowered before the tests, so they see the level outside the bracket. In {"a":{"b":[1]}}
        // the ] goes from 3 to 2 and is only written, the next } reaches 1 and also files the
        // member, and the last reaches 0 and does neither.
        --depth_;
        if (depth_ >= 1) write();
        if (depth_ == 1) endOther();
        return true;
    }

    const rapidjson::MemoryStream& stream_;
    const std::map<size_t, std::string>& hugeNumbers_;
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
    // In the order of the text; a key that occurs twice gives two entries.
    std::vector<std::pair<std::string, Member>> members_;
    std::string key_;
    int depth_ = 0;  // 1 inside the root object, more inside a member's value
    bool notObject_ = false;
};

}  // namespace

Parsed parseObject(const std::string& text) {
    Parsed parsed;
    const Swapped swapped = swapHugeNumbers(text);
    rapidjson::MemoryStream memory(swapped.text.data(), swapped.text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    // The position is read from memory, beneath the encoded stream, so a byte order mark skipped
    // at the start still counts in the offsets.
    MemberCollector collector(memory, swapped.numbers);
    rapidjson::Reader reader;
    // Iterative: a file nested absurdly deep costs heap, not stack.
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, collector);
    // Tested first, since a collector stopped by an error may hold some of the members; they are
    // dropped with it.
    if (result.IsError()) {
        parsed.problem = std::string("is not valid JSON (") + rapidjson::GetParseError_En(result.Code()) + " at byte " +
                         std::to_string(result.Offset()) + ")";
    } else if (!collector.isObject()) {
        parsed.problem = "does not hold a JSON object";
    } else {
        parsed.members = std::move(collector.members());
    }
    return parsed;
}

}  // namespace eng::settings_json
