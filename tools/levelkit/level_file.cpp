/*
 * Holds a level's grid and moves it between JSON text, files and memory. Loading reads the whole
 * file and hands it to the parser, which turns file values into kind codes; saving formats the
 * level, which turns them back. Parsing settles only the form of the text: whether the type, row
 * count and kinds make a playable level is left to checkLevel. Failures come back as messages, not
 * exceptions thrown here.
 */
#include "tools/levelkit/level_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

#include "tools/levelkit/kinds.h"

namespace levels {

// The 0 for an unknown type makes rows() 0 and every cell lie outside, so at() and set() stay
// harmless.
int columnsFor(int type) {
    if (type == 1 || type == 2) return 11;
    if (type == 3) return 15;
    return 0;
}

int LevelFile::columns() const { return columnsFor(type); }

// An incomplete last row is not counted, so its cells cannot be reached through at() or set().
int LevelFile::rows() const {
    const int c = columns();
    return c > 0 ? int(cells.size()) / c : 0;
}

bool LevelFile::isInside(Cell c) const { return c.row >= 0 && c.row < rows() && c.column >= 0 && c.column < columns(); }

int LevelFile::at(Cell c) const { return isInside(c) ? cells[size_t(c.row * columns() + c.column)] : kind::Empty; }

// A cell outside the grid is ignored and the grid does not grow; cells must be sized beforehand.
void LevelFile::set(Cell c, int kind) {
    if (isInside(c)) cells[size_t(c.row * columns() + c.column)] = kind;
}

namespace {

// The root must already be known to be an object, as FindMember requires. IsInt refuses fractions,
// 3.0 included, and numbers beyond the range of int.
std::variant<int, std::string> intMember(const rapidjson::Value& root, const char* key) {
    auto it = root.FindMember(key);
    if (it == root.MemberEnd()) return std::string("missing \"") + key + "\"";
    if (!it->value.IsInt()) return std::string("\"") + key + "\" must be a whole number";
    return it->value.GetInt();
}

}  // namespace

std::variant<LevelFile, std::string> parseLevelFile(const std::string& text) {
    // Cutting at the last brace keeps trailing text from failing the parse, though a brace within
    // that text would move the cut.
    const size_t brace = text.rfind('}');
    if (brace == std::string::npos) return std::string("no JSON object (no closing brace)");
    const std::string kept = text.substr(0, brace + 1);
    rapidjson::Document doc;
    // Iterative: a file nested absurdly deep costs heap, not stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(kept.c_str(), kept.size());
    if (doc.HasParseError())
        return "not valid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
               rapidjson::GetParseError_En(doc.GetParseError());
    if (!doc.IsObject()) return std::string("the top level must be an object");

    LevelFile level;
    // Members are read in this order and the first bad one ends the parse, so only one message
    // comes back.
    for (auto [key, out] : {std::pair{"leveltype", &level.type}, {"target", &level.target}, {"move", &level.moves}}) {
        auto v = intMember(doc, key);
        if (auto* error = std::get_if<std::string>(&v)) return *error;
        *out = std::get<int>(v);
    }
    auto cells = doc.FindMember("a");
    if (cells == doc.MemberEnd()) return std::string("missing \"a\"");
    if (!cells->value.IsArray()) return std::string("\"a\" must be an array of whole numbers");
    size_t index = 0;
    for (const rapidjson::Value& v : cells->value.GetArray()) {
        if (!v.IsInt()) return "\"a\"[" + std::to_string(index) + "] is not a whole number";
        // From here on the grid holds kind codes: 0 in the file becomes kind::Empty and 9 becomes
        // 0.
        level.cells.push_back(kindOfFileValue(v.GetInt()));
        ++index;
    }
    return level;
}

std::variant<LevelFile, std::string> loadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot be read";
    std::stringstream text;
    // An empty file leaves the text empty, and the parser then reports the missing closing brace.
    text << in.rdbuf();
    auto parsed = parseLevelFile(text.str());
    if (auto* error = std::get_if<std::string>(&parsed)) return path + ": " + *error;
    return parsed;
}

// Cells of kind::Empty, 0 and 3 are written as 0,9,3, which parseLevelFile reads back to the same
// kinds.
std::string formatLevelFile(const LevelFile& level) {
    std::string out = "{\"leveltype\":" + std::to_string(level.type) + ",\"target\":" + std::to_string(level.target) +
                      ",\"move\":" + std::to_string(level.moves) + ",\"a\":[";
    for (size_t i = 0; i < level.cells.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(fileValueOfKind(level.cells[i]));
    }
    return out + "]}\n";
}

bool saveLevelFile(const LevelFile& level, const std::string& path, std::string& error) {
    // An existing file is emptied on opening, so a shorter level leaves no old tail. The folder
    // must exist already, as the stream creates none.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << formatLevelFile(level);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

std::string levelFileName(int number) { return "levelData" + std::to_string(number) + ".json"; }

}  // namespace levels
