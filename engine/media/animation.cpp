/*
 * Builds frame animations and keeps them by name. addFile() turns a property list into a local
 * list of animations and stores them only when the whole file has passed, so a malformed file
 * leaves the library as it was. Frames are looked up by name while loading, so the sprite frames
 * have to be loaded first.
 */
#include "engine/media/animation.h"

#include <limits>

#include "engine/media/media_warnings.h"
#include "engine/media/property_list.h"
#include "engine/media/shared_files.h"

namespace eng {

Animation* Animation::create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, unsigned loops) {
    auto* a = new Animation();
    a->frames_ = std::move(frames);
    // A negative or NaN delay becomes 0 and zero loops become 1, which keeps duration() from going
    // negative.
    a->delay_ = delayPerFrame > 0 ? delayPerFrame : 0;
    a->loops_ = loops > 0 ? loops : 1;
    return a;
}

AnimationLibrary& sharedAnimations() {
    static AnimationLibrary cache;
    return cache;
}

size_t AnimationLibrary::addFile(const std::string& plistName) {
    std::optional<std::string> text = sharedFiles().readText(plistName);
    if (!text) return 0;
    std::string error;
    std::optional<PlistValue> root = parsePropertyList(*text, error);
    const PlistValue* list = root ? root->find("animations") : nullptr;
    // Tested only when parsing gave a root, so that the parser's own message is not overwritten.
    if (root && (!list || list->type != PlistValue::Type::Dict)) error = "no \"animations\" dictionary";
    if (!error.empty()) {
        warnOnce("animation file '%s': %s", plistName.c_str(), error.c_str());
        return 0;
    }
    std::vector<std::pair<std::string, Ref<Animation>>> parsed;
    for (const auto& [name, def] : list->dict) {
        const PlistValue* names = def.find("frames");
        // The fallback of -1 makes a missing delay fail the check below, while missing loops pass
        // as 1.
        const double delay = def.numberOr("delay", -1);
        const double loops = def.numberOr("loops", 1);
        // Written to fail on NaN too: every count kept must convert to unsigned.
        if (!names || names->type != PlistValue::Type::Array || delay <= 0 ||
            !(loops >= 1 && loops <= double(std::numeric_limits<unsigned>::max()))) {
            warnOnce("animation file '%s': animation '%s' needs frames, a delay above 0 and loops from 1 to %u",
                     plistName.c_str(), name.c_str(), std::numeric_limits<unsigned>::max());
            return 0;
        }
        std::vector<Ref<SpriteFrame>> frames;
        const std::string* firstMissing = nullptr;
        size_t missing = 0;
        for (const PlistValue& frameName : names->array) {
            // The post-increment counts every miss but lets only the first set firstMissing: if
            // the second and fourth names are unknown, missing ends at 2 and firstMissing points
            // at the second.
            if (SpriteFrame* f = sharedSpriteFrames().frame(frameName.text))
                frames.emplace_back(f);
            else if (!missing++)
                firstMissing = &frameName.text;
        }
        // One line for the animation: a sheet that failed leaves all its frames out.
        if (missing == 1)
            warnOnce("animation '%s': frame '%s' is not loaded", name.c_str(), firstMissing->c_str());
        else if (missing > 1)
            warnOnce("animation '%s': %zu of its frames are not loaded, '%s' the first", name.c_str(), missing,
                     firstMissing->c_str());
        // An animation is added even when none of its frames were found; its duration is then 0.
        parsed.emplace_back(name, Animation::create(std::move(frames), float(delay), unsigned(loops)));
    }
    // A name already present is replaced, and still counts in the returned number. Whoever holds a
    // Ref to the old animation keeps it.
    for (auto& [name, a] : parsed) animations_[name] = a;
    return parsed.size();
}

Animation* AnimationLibrary::animation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationLibrary::add(const std::string& name, Animation* a) { animations_[name] = a; }

void AnimationLibrary::clear() {
    animations_.clear();
    forgetToldWarnings();
}

}  // namespace eng
