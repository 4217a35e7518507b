/*
 * Turns named polygon outlines from a JSON file into physics bodies fitted to a node. A file is
 * parsed first and stays in the one shared parser; bodyFormJson can then be called for many nodes
 * until another file replaces it.
 */
#include "game/screens/MyBodyParser.h"

#include <vector>

#include "engine/media/shared_files.h"
#include "engine/scene/node.h"

MyBodyParser* MyBodyParser::getInstance() {
    static MyBodyParser parser;
    return &parser;
}

bool MyBodyParser::parseJsonFile(const std::string& fileName) {
    std::optional<std::string> text = eng::sharedFiles().readText(fileName);
    // False when the file can't be read as well as when its text is not valid JSON.
    return text && parse(text->data(), text->size());
}

bool MyBodyParser::parse(const char* bytes, size_t length) {
    // Parsed into a local document and swapped in on success, so a failed parse leaves the earlier
    // outlines usable.
    rapidjson::Document parsed;
    parsed.Parse(bytes, length);
    if (parsed.HasParseError()) return false;
    document_.Swap(parsed);
    return true;
}

namespace {

// Reads one numeric member; on a missing key, a wrong type or a point that is no object it returns
// false and leaves out unchanged.
bool number(const rapidjson::Value& point, const char* key, double& out) {
    if (!point.IsObject()) return false;
    auto it = point.FindMember(key);
    if (it == point.MemberEnd() || !it->value.IsNumber()) return false;
    out = it->value.GetDouble();
    return true;
}

}  // namespace

// Returns null when no outlines are loaded or the name is not found, but a body without shapes
// when the entry has no polygon list. The node must not be null, and its size and anchor must be
// final, since the vertices are worked out from them once.
eng::PhysicsBody* MyBodyParser::bodyFormJson(eng::Node* node, const std::string& name,
                                             const eng::ShapeMaterial& material) {
    if (!document_.IsObject()) return nullptr;
    auto bodies = document_.FindMember("rigidBodies");
    if (bodies == document_.MemberEnd() || !bodies->value.IsArray() || bodies->value.Empty()) return nullptr;
    const rapidjson::Value* chosen = nullptr;
    for (const rapidjson::Value& b : bodies->value.GetArray()) {
        if (!b.IsObject()) continue;
        auto n = b.FindMember("name");
        if (n != b.MemberEnd() && n->value.IsString() && name == n->value.GetString()) {
            chosen = &b;
            break;
        }
    }
    if (!chosen) return nullptr;
    eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
    const double w = node->contentSize().width, h = node->contentSize().height;
    // Points are fractions of the node's size, moved so that the anchor becomes the origin. With
    // width 100 and anchor 0.5, x = 0.25 gives -50 + 25 = -25.
    const double offX = -double(node->anchor().x) * w, offY = -double(node->anchor().y) * h;
    auto polygons = chosen->FindMember("polygons");
    if (polygons == chosen->MemberEnd() || !polygons->value.IsArray()) return body;
    for (const rapidjson::Value& polygon : polygons->value.GetArray()) {
        if (!polygon.IsArray()) continue;
        const rapidjson::SizeType n = polygon.Size();
        std::vector<eng::Vec2> vertices;
        bool complete = true;
        for (rapidjson::SizeType i = 0; i < n; ++i) {
            double x = 0, y = 0;
            // Takes the points last to first, which reverses the winding of the outline.
            const rapidjson::Value& point = polygon[n - 1 - i];
            // One bad point drops its whole polygon; the other polygons are still added.
            if (!number(point, "x", x) || !number(point, "y", y)) complete = false;
            vertices.push_back({float(offX + w * x), float(offY + w * y)});
        }
        // Fewer than three points outline nothing.
        if (complete && vertices.size() >= 3) body->addPolygon(vertices, 0, material);
    }
    return body;
}
