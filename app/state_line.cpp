#include "app/state_line.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/stage/stage.h"

namespace {

std::string className(const eng::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(node).name();
}

// The screen's layer: the running scene's first child.
const eng::Node* runningLayer() {
    const eng::Scene* scene = eng::Stage::shared().runningScene();
    if (!scene) return nullptr;
    const auto& kids = scene->children();
    return kids.empty() ? scene : kids.front();
}

}  // namespace

std::string currentStateLine() {
    std::string line = "{\"frame\":" + std::to_string(eng::Stage::shared().frameCount());
    const eng::Node* layer = runningLayer();
    line += ",\"scene\":\"" + (layer ? className(*layer) : std::string()) + "\"";
    line += "}";
    return line;
}
