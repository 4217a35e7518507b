#include "game/board/level_file.h"

#include <rapidjson/document.h>

#include <climits>
#include <cmath>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"
#include "game/board/bubble_kind.h"

int LevelFile::levelType = 0;
int LevelFile::target = 0;
int LevelFile::moves = 0;
int LevelFile::columns = 0;
int LevelFile::rows = 0;
std::vector<int> LevelFile::cells;

LevelFile::~LevelFile() = default;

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

int member(const rapidjson::Value& root, const char* key) {
    if (!root.IsObject()) return 0;
    auto it = root.FindMember(key);
    return it == root.MemberEnd() ? 0 : asInt(it->value);
}

}  // namespace

void LevelFile::read(std::string path) {
    const std::string fullPath = eng::sharedFiles().fullPath(path);
    std::optional<std::string> text = fullPath.empty() ? std::nullopt : eng::sharedFiles().readText(fullPath);
    if (!text) {
        eng::logWarning("level file '%s' cannot be read", path.c_str());
        return;
    }
    const size_t lastBrace = text->rfind('}');
    const std::string kept = lastBrace == std::string::npos ? std::string() : text->substr(0, lastBrace + 1);

    rapidjson::Document doc;
    // Iterative: a file nested absurdly deep costs heap, not stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(kept.c_str(), kept.size());
    if (doc.HasParseError()) {
        eng::logWarning("level file '%s' is not valid JSON", path.c_str());
        return;
    }
    levelType = member(doc, "leveltype");
    target = member(doc, "target");
    moves = member(doc, "move");
    if (levelType == 1 || levelType == 2) columns = 11;
    if (levelType == 3) columns = 15;

    const rapidjson::Value* grid = nullptr;
    if (doc.IsObject()) {
        auto it = doc.FindMember("a");
        if (it != doc.MemberEnd() && it->value.IsArray()) grid = &it->value;
    }
    const int count = grid ? int(grid->Size()) : 0;
    rows = columns > 0 ? count / columns : 0;

    cells.clear();
    if (!grid) return;
    for (const rapidjson::Value& cell : grid->GetArray()) {
        const int v = asInt(cell);
        // A file writes an empty cell as 0 and colour 0 as 9.
        cells.push_back(v == 0 ? kind::Empty : v == 9 ? 0 : v);
    }
}
