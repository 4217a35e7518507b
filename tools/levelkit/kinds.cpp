#include "tools/levelkit/kinds.h"

namespace levels {

int kindOfFileValue(int value) {
    if (value == 0) return kEmpty;
    if (value == 9) return 0;
    return value;
}

int fileValueOfKind(int kind) {
    if (kind == kEmpty) return 0;
    if (kind == 0) return 9;
    return kind;
}

bool isColour(int kind) { return kind >= 0 && kind < kColourCount; }

bool isKnownKind(int kind) {
    if (isColour(kind)) return true;
    if (kind >= Spelled && kind < Spelled + kColourCount) return true;
    if (kind >= Frozen && kind < Frozen + kColourCount) return true;
    switch (kind) {
        case Stone: case Hidden: case Anchor: case Bomb: case Lazy: case Gear: case Glass: case Wood:
        case CrackedWood: case RowEliminator: case Rainbow: case Question: case Absorber:
        case BunnyCage: case BigCage: case Reaper: case Base:
            return true;
        default:
            return false;
    }
}

int matchColour(int kind) {
    if (isColour(kind)) return kind;
    if (kind >= Spelled && kind < Spelled + kColourCount) return kind - Spelled;
    if (kind >= Frozen && kind < Frozen + kColourCount) return kind - Frozen;
    return -1;
}

int categoryOf(int kind) {
    if (kind == kPlaceholder) return 6;
    const int c = kind / 10;
    return c >= 1 && c <= 5 ? c : 0;
}

bool isBigBubble(int kind) { return kind == BigCage || kind == Reaper || kind == Base; }

bool isCage(int kind) { return kind == BunnyCage || kind == BigCage || kind == Base; }

std::string kindName(int kind) {
    if (kind == kEmpty) return "empty";
    if (isColour(kind)) return "colour " + std::to_string(kind);
    if (kind >= Spelled && kind < Spelled + kColourCount) return "spelled colour " + std::to_string(kind - Spelled);
    if (kind >= Frozen && kind < Frozen + kColourCount) return "frozen colour " + std::to_string(kind - Frozen);
    switch (kind) {
        case Stone: return "stone";
        case Hidden: return "hidden";
        case Anchor: return "anchor";
        case Bomb: return "bomb";
        case Lazy: return "lazy";
        case Gear: return "gear";
        case Glass: return "glass";
        case Wood: return "wood";
        case CrackedWood: return "cracked wood";
        case RowEliminator: return "row eliminator";
        case Rainbow: return "rainbow";
        case Question: return "question";
        case Absorber: return "absorber";
        case BunnyCage: return "bunny cage";
        case BigCage: return "big cage";
        case Reaper: return "reaper";
        case Base: return "base";
        case kPlaceholder: return "covered cell";
        default: return "kind " + std::to_string(kind);
    }
}

}  // namespace levels
