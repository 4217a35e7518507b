// ease.tsv, the ease the level generator gives the levels calibration found
// too hard: parseEaseTable, then the table written back and read again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "tools/levelkit/planet_recipes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("ease_table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = levels::parseEaseTable(std::string(fuzz::bytesOf(data, size)));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        fuzz::expect(error->compare(0, 5, "line ") == 0, "a table that does not read names its line");
        return 0;
    }
    levels::EaseTable table = std::get<levels::EaseTable>(parsed);
    for (const auto& [level, ease] : table) {
        fuzz::expect(level >= 1 && level <= 360, "the table names levels 1 to 360");
        fuzz::expect(ease >= 0 && ease <= levels::kMostEase, "an ease lies within what a recipe takes");
        // What the generator does with it.
        const levels::LevelRecipe recipe = levels::recipeFor(level, ease);
        fuzz::expect(recipe.number == level && recipe.ease == ease, "the recipe is the level's, with its ease");
    }
    const auto again = levels::parseEaseTable(levels::formatEaseTable(table));
    const auto* reread = std::get_if<levels::EaseTable>(&again);
    fuzz::expect(reread != nullptr, "a table written back reads again");
    // Levels of no ease are left out when written: they have none either way.
    std::erase_if(table, [](const auto& entry) { return entry.second == 0; });
    fuzz::expect(*reread == table, "a table written back reads the same again");
    return 0;
}
