// Physics outline files: the parser, then a body for every outline it names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/scene/node.h"
#include "fuzz/fuzz_support.h"
#include "game/platform/body_outlines.h"

namespace {

// The names the document's outlines carry, at most a few.
std::vector<std::string> outlineNames(const std::string_view text) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    std::vector<std::string> names;
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("rigidBodies") || !doc["rigidBodies"].IsArray())
        return names;
    for (const rapidjson::Value& b : doc["rigidBodies"].GetArray())
        if (b.IsObject() && b.HasMember("name") && b["name"].IsString() && names.size() < 4)
            names.emplace_back(b["name"].GetString());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("body_outline");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BodyOutlines* parser = BodyOutlines::shared();
    // A failed parse keeps the last document; start each input from none.
    parser->parse("{}", 2);
    const std::string_view text = fuzz::bytesOf(data, size);
    if (parser->parse(text.data(), text.size())) {
        eng::Ref<eng::Node> node = eng::Node::create();
        node->setContentSize({200, 100});
        node->setAnchor({0.5f, 0.5f});
        for (const std::string& name : outlineNames(text)) {
            eng::PhysicsBody* body = parser->bodyFor(node.get(), name, {0.6f, 0.8f, 5.0f});
            fuzz::expect(body != nullptr, "a named outline gives a body");
        }
        parser->bodyFor(node.get(), "", {});
    }
    eng::ReleaseQueue::drain();
    return 0;
}
