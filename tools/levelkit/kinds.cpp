/*
 * Sorts kind codes into the groups the level tools ask about and names them for messages. Plain,
 * spelled and frozen colours are three runs of kColourCount codes, tested as half-open ranges,
 * while the special kinds are matched one by one. The functions keep no state, and an unrecognised
 * code still gets an answer, such as false, -1 or a numbered name.
 */
#include "tools/levelkit/kinds.h"

namespace levels {

bool isColour(int kind) { return kind >= 0 && kind < kind::kColourCount; }

bool isKnownKind(int kind) {
    if (isColour(kind)) return true;
    if (kind >= kind::Spelled && kind < kind::Spelled + kind::kColourCount) return true;
    if (kind >= kind::Frozen && kind < kind::Frozen + kind::kColourCount) return true;
    // Empty and Placeholder are not listed, so a caller that allows empty cells must test for them
    // first, as checkLevel does.
    switch (kind) {
        case kind::Stone:
        case kind::Hidden:
        case kind::Anchor:
        case kind::Bomb:
        case kind::Lazy:
        case kind::Gear:
        case kind::Glass:
        case kind::Wood:
        case kind::CrackedWood:
        case kind::RowEliminator:
        case kind::Rainbow:
        case kind::Question:
        case kind::Absorber:
        case kind::BunnyCage:
        case kind::BigCage:
        case kind::Reaper:
        case kind::Base: return true;
        default: return false;
    }
}

int matchColour(int kind) {
    if (isColour(kind)) return kind;
    // Taking off the start of the run leaves the colour: with spelled codes from 40, 43 matches as
    // 3.
    if (kind >= kind::Spelled && kind < kind::Spelled + kind::kColourCount) return kind - kind::Spelled;
    if (kind >= kind::Frozen && kind < kind::Frozen + kind::kColourCount) return kind - kind::Frozen;
    return -1;
}

int categoryOf(int kind) {
    // Tested before the division, so that a placeholder's own number never decides its category.
    if (kind == kind::Placeholder) return category::Covered;
    const int c = kind / kind::kPerCategory;
    // Code 52 divides to 5 and stays frozen, while 7 divides to 0 and falls back to colour.
    return c >= category::Obstacle && c <= category::Frozen ? c : category::Colour;
}

bool isBigBubble(int kind) { return kind == kind::BigCage || kind == kind::Reaper || kind == kind::Base; }

// A bunny cage covers no other cell yet counts here; a reaper covers its neighbours yet does not.
bool isCage(int kind) { return kind == kind::BunnyCage || kind == kind::BigCage || kind == kind::Base; }

std::string kindName(int kind) {
    if (kind == kind::Empty) return "empty";
    if (isColour(kind)) return "colour " + std::to_string(kind);
    if (kind >= kind::Spelled && kind < kind::Spelled + kind::kColourCount)
        return "spelled colour " + std::to_string(kind - kind::Spelled);
    if (kind >= kind::Frozen && kind < kind::Frozen + kind::kColourCount)
        return "frozen colour " + std::to_string(kind - kind::Frozen);
    switch (kind) {
        case kind::Stone: return "stone";
        case kind::Hidden: return "hidden";
        case kind::Anchor: return "anchor";
        case kind::Bomb: return "bomb";
        case kind::Lazy: return "lazy";
        case kind::Gear: return "gear";
        case kind::Glass: return "glass";
        case kind::Wood: return "wood";
        case kind::CrackedWood: return "cracked wood";
        case kind::RowEliminator: return "row eliminator";
        case kind::Rainbow: return "rainbow";
        case kind::Question: return "question";
        case kind::Absorber: return "absorber";
        case kind::BunnyCage: return "bunny cage";
        case kind::BigCage: return "big cage";
        case kind::Reaper: return "reaper";
        case kind::Base: return "base";
        case kind::Placeholder: return "covered cell";
        default: return "kind " + std::to_string(kind);
    }
}

}  // namespace levels
