/*
 * Turns a level file's text into a LevelFile and notes what a strict reader would refuse in the
 * same pass. readLevelText cuts and parses the text, reads the numbers through asInt and
 * translates the grid into kind codes, while noteProblem records inexact values without stopping
 * the reading. LevelFile::read wraps this for the game and hands on only the level. The grid
 * accessors take their row width from the type, so changing the type of a filled level reshapes
 * its grid.
 */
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
        // The range is tested before the cast because converting a double that int cannot hold is
        // undefined: 2.9 becomes 2, while 3e9 falls through to 0.
        if (std::isfinite(d) && d > double(INT_MIN) && d < double(INT_MAX)) return int(d);
    }
    return 0;
}

// Keeps the first problem only, so the order of the checks in readLevelText decides which one is
// reported.
void noteProblem(LevelFileReading& reading, const char* key, const std::string& problem) {
    if (!reading.problem.empty()) return;
    reading.problem = problem;
    reading.problemMember = key;
}

// The member as the game reads it, noting the first way it is not exact.
int member(const rapidjson::Value& root, const char* key, LevelFileReading& reading) {
    auto it = root.FindMember(key);
    if (it == root.MemberEnd()) {
        noteProblem(reading, "", std::string("missing \"") + key + "\"");
        return 0;
    }
    if (!it->value.IsInt()) noteProblem(reading, key, std::string("\"") + key + "\" must be a whole number");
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

// The division drops an unfinished last row: 25 cells at 11 columns make 2 rows, and the last 3
// cells stay out of reach of at and set.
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
    // The parser refuses anything after the root value, so the tail goes before parsing. The cut
    // keeps the start of the text, so error offsets still fit the whole file.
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
    // From here on the result holds a level even on an early return; without "a" it has its type,
    // target and moves but no cells.
    LevelFile& level = reading.level.emplace();
    if (!doc.IsObject()) {
        reading.problem = "the top level must be an object";
        return reading;
    }
    level.type = member(doc, "leveltype", reading);
    level.target = member(doc, "target", reading);
    level.moves = member(doc, "move", reading);
    auto grid = doc.FindMember("a");
    if (grid == doc.MemberEnd()) {
        noteProblem(reading, "", "missing \"a\"");
        return reading;
    }
    if (!grid->value.IsArray()) {
        noteProblem(reading, "a", "\"a\" must be an array of whole numbers");
        return reading;
    }
    size_t index = 0;
    for (const rapidjson::Value& cell : grid->value.GetArray()) {
        if (!cell.IsInt()) noteProblem(reading, "a", "\"a\"[" + std::to_string(index) + "] is not a whole number");
        // A bad element is stored as an empty cell, not skipped, since a gap would shift the cells
        // after it by one column.
        level.cells.push_back(kindOfFileValue(asInt(cell)));
        ++index;
    }
    if (const std::string why = unplayableReason(level); !why.empty())
        noteProblem(reading, level.columns() == 0 ? "leveltype" : "a", why);
    return reading;
}

std::string unplayableReason(const LevelFile& level) {
    const int columns = level.columns();
    // The type is tested first: an unknown one also gives 0 rows and would otherwise be blamed on
    // the grid.
    if (columns == 0) return "\"leveltype\" is " + std::to_string(level.type) + "; it must be 1, 2 or 3";
    if (level.cells.empty()) return "\"a\" is empty: the level has no grid";
    if (level.rows() == 0)
        return "\"a\" holds " + std::to_string(level.cells.size()) + " cells, less than one row of " +
               std::to_string(columns) + " (type " + std::to_string(level.type) + ")";
    return {};
}

std::string LevelFile::pathOf(int level) { return "levelData/levelData" + std::to_string(level) + ".json"; }

std::optional<LevelFile> LevelFile::read(const std::string& path) {
    const std::string fullPath = eng::sharedFiles().fullPath(path);
    std::optional<std::string> text = fullPath.empty() ? std::nullopt : eng::sharedFiles().readText(fullPath);
    if (!text) {
        eng::logWarning("level file '%s' cannot be read", path.c_str());
        return std::nullopt;
    }
    LevelFileReading reading = readLevelText(*text);
    if (!reading.level) eng::logWarning("level file '%s' is not valid JSON", path.c_str());
    // The move is spelled out because a plain return would copy a member of a local.
    return std::move(reading.level);
}
