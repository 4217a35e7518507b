#include "game/board/level_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <climits>
#include <cmath>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"
#include "game/board/bubble_kind.h"

namespace {

// Level files hold integers. Anything else reads as a whole number where it
// is a number in range (fractions cut toward zero) and as 0 otherwise, so a
// damaged file can never stop the game.
int asInt(const rapidjson::Value& v) {
    if (v.IsInt()) return v.GetInt();
    if (v.IsNumber()) {
        const double d = v.GetDouble();
        if (std::isfinite(d) && d > double(INT_MIN) && d < double(INT_MAX)) return int(d);
    }
    return 0;
}

// The member as the game reads it, noting the first way it is not exact.
int member(const rapidjson::Value& root, const char* key, std::string& problem) {
    auto it = root.FindMember(key);
    if (it == root.MemberEnd()) {
        if (problem.empty()) problem = std::string("missing \"") + key + "\"";
        return 0;
    }
    if (!it->value.IsInt() && problem.empty()) problem = std::string("\"") + key + "\" must be a whole number";
    return asInt(it->value);
}

}  // namespace

int columnsFor(int type) {
    if (type == 1 || type == 2) return 11;
    if (type == 3) return 15;
    return 0;
}

int kindOfFileValue(int value) {
    if (value == 0) return kind::Empty;
    if (value == 9) return 0;
    return value;
}

int fileValueOfKind(int kind) {
    if (kind == kind::Empty) return 0;
    if (kind == 0) return 9;
    return kind;
}

int LevelFile::columns() const { return columnsFor(type); }

int LevelFile::rows() const {
    const int c = columns();
    return c > 0 ? int(cells.size()) / c : 0;
}

bool LevelFile::isInside(Cell c) const { return c.row >= 0 && c.row < rows() && c.column >= 0 && c.column < columns(); }

int LevelFile::at(Cell c) const { return isInside(c) ? cells[size_t(c.row * columns() + c.column)] : kind::Empty; }

void LevelFile::set(Cell c, int kind) {
    if (isInside(c)) cells[size_t(c.row * columns() + c.column)] = kind;
}

LevelFileReading readLevelText(const std::string& text) {
    LevelFileReading reading;
    const size_t lastBrace = text.rfind('}');
    if (lastBrace == std::string::npos) {
        reading.problem = "no JSON object (no closing brace)";
        return reading;
    }
    const std::string kept = text.substr(0, lastBrace + 1);
    rapidjson::Document doc;
    // Iterative: a file nested absurdly deep costs heap, not stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(kept.c_str(), kept.size());
    if (doc.HasParseError()) {
        reading.problem = "not valid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                          rapidjson::GetParseError_En(doc.GetParseError());
        return reading;
    }
    LevelFile& level = reading.level.emplace();
    if (!doc.IsObject()) {
        reading.problem = "the top level must be an object";
        return reading;
    }
    std::string& problem = reading.problem;
    level.type = member(doc, "leveltype", problem);
    level.target = member(doc, "target", problem);
    level.moves = member(doc, "move", problem);
    auto grid = doc.FindMember("a");
    if (grid == doc.MemberEnd()) {
        if (problem.empty()) problem = "missing \"a\"";
        return reading;
    }
    if (!grid->value.IsArray()) {
        if (problem.empty()) problem = "\"a\" must be an array of whole numbers";
        return reading;
    }
    size_t index = 0;
    for (const rapidjson::Value& cell : grid->value.GetArray()) {
        if (!cell.IsInt() && problem.empty()) problem = "\"a\"[" + std::to_string(index) + "] is not a whole number";
        level.cells.push_back(kindOfFileValue(asInt(cell)));
        ++index;
    }
    return reading;
}

std::optional<LevelFile> LevelFile::read(const std::string& path) {
    const std::string fullPath = eng::sharedFiles().fullPath(path);
    std::optional<std::string> text = fullPath.empty() ? std::nullopt : eng::sharedFiles().readText(fullPath);
    if (!text) {
        eng::logWarning("level file '%s' cannot be read", path.c_str());
        return std::nullopt;
    }
    LevelFileReading reading = readLevelText(*text);
    if (!reading.level) eng::logWarning("level file '%s' is not valid JSON", path.c_str());
    return std::move(reading.level);
}
