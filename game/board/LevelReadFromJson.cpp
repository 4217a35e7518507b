#include "game/board/LevelReadFromJson.h"

#include <rapidjson/document.h>

#include <climits>
#include <cmath>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"
#include "game/board/BubbleKind.h"

int LevelReadFromJson::levelType = 0;
int LevelReadFromJson::target = 0;
int LevelReadFromJson::totalMoves = 0;
int LevelReadFromJson::total_column = 0;
int LevelReadFromJson::total_row = 0;
std::vector<int> LevelReadFromJson::image_Id_List;

LevelReadFromJson::~LevelReadFromJson() = default;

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

void LevelReadFromJson::read_Json(std::string path) {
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
    totalMoves = member(doc, "move");
    if (levelType == 1 || levelType == 2) total_column = 11;
    if (levelType == 3) total_column = 15;

    const rapidjson::Value* cells = nullptr;
    if (doc.IsObject()) {
        auto it = doc.FindMember("a");
        if (it != doc.MemberEnd() && it->value.IsArray()) cells = &it->value;
    }
    const int count = cells ? int(cells->Size()) : 0;
    total_row = total_column > 0 ? count / total_column : 0;
    eng::logDebug("total rows %d", total_row);
    eng::logDebug("total columns %d", total_column);

    image_Id_List.clear();
    if (!cells) return;
    for (const rapidjson::Value& cell : cells->GetArray()) {
        const int v = asInt(cell);
        // A file writes an empty cell as 0 and colour 0 as 9.
        image_Id_List.push_back(v == 0 ? kind::Empty : v == 9 ? 0 : v);
    }
}
