// leveltool kinds: every value a level file's grid may hold, with the kind
// code the game reads it as, its category and its name.

#include <cstdio>

#include "tools/levelkit/kinds.h"
#include "tools/leveltool/leveltool_commands.h"

int runKinds() {
    std::printf("%-6s %-5s %-9s %s\n", "value", "kind", "category", "name");
    // Kind codes in order; the highest a file may hold is the last frozen colour.
    for (int k = kind::Empty; k < kind::Frozen + kind::kColourCount; ++k) {
        if (k != kind::Empty && !levels::isKnownKind(k)) continue;
        const std::string category = k == kind::Empty ? "-" : std::to_string(levels::categoryOf(k));
        std::printf("%-6d %-5d %-9s %s\n", levels::fileValueOfKind(k), k, category.c_str(),
                    levels::kindName(k).c_str());
    }
    return 0;
}
