#include "game/platform/body_outlines.h"

#include <cmath>
#include <vector>

#include "engine/media/shared_files.h"
#include "engine/scene/node.h"

BodyOutlines* BodyOutlines::shared() {
    static BodyOutlines parser;
    return &parser;
}

bool BodyOutlines::readFile(const std::string& fileName) {
    std::optional<std::string> text = eng::sharedFiles().readText(fileName);
    return text && parse(text->data(), text->size());
}

bool BodyOutlines::parse(const char* bytes, size_t length) {
    rapidjson::Document parsed;
    // Iterative: a file nested absurdly deep costs heap, not stack.
    parsed.Parse<rapidjson::kParseIterativeFlag>(bytes, length);
    if (parsed.HasParseError()) return false;
    document_.Swap(parsed);
    return true;
}

namespace {

bool number(const rapidjson::Value& point, const char* key, double& out) {
    if (!point.IsObject()) return false;
    auto it = point.FindMember(key);
    if (it == point.MemberEnd() || !it->value.IsNumber()) return false;
    out = it->value.GetDouble();
    return true;
}

// True when the points do not all lie on one line, so their hull has an
// area: a flat hull has no centroid and would leave the body's centre of
// gravity undefined. Exact in doubles for float points, as the hull is.
bool enclosesArea(const std::vector<eng::Vec2>& points) {
    const double x0 = points[0].x, y0 = points[0].y;
    for (size_t i = 1; i < points.size(); ++i) {
        const double ax = points[i].x - x0, ay = points[i].y - y0;
        if (ax == 0 && ay == 0) continue;
        for (size_t j = i + 1; j < points.size(); ++j)
            if (ax * (points[j].y - y0) - ay * (points[j].x - x0) != 0) return true;
        return false;
    }
    return false;
}

}  // namespace

eng::PhysicsBody* BodyOutlines::bodyFor(eng::Node* node, const std::string& name, const eng::ShapeMaterial& material) {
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
            const rapidjson::Value& point = polygon[n - 1 - i];
            if (!number(point, "x", x) || !number(point, "y", y)) complete = false;
            const eng::Vec2 vertex{float(offX + w * x), float(offY + w * y)};
            // A point beyond float range would turn the body's mass into NaN.
            if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y)) complete = false;
            vertices.push_back(vertex);
        }
        // Fewer than three points, or points on one line, outline nothing.
        if (complete && vertices.size() >= 3 && enclosesArea(vertices)) body->addPolygon(vertices, 0, material);
    }
    return body;
}
