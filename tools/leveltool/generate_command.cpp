// leveltool generate: level files from the planet recipes, seeded, with the
// ease that calibration gave the levels that were too hard (ease.tsv).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelkit/level_generator.h"
#include "tools/leveltool/leveltool_commands.h"

// Reads the ease table first, then makes and saves the levels one by one. A bad table stops the
// run before any level is written; a failed save stops it midway, with the earlier levels already
// on disk.
int runGenerate(const GenerateOptions& o) {
    const auto [first, last] = o.levels;
    const long seed = o.seed;
    levels::EaseTable ease;
    // The default table may be missing, and then no level is eased; a table named in the options
    // must be readable.
    const std::string easeFile = o.ease.empty() ? o.out + "/ease.tsv" : o.ease;
    if (std::ifstream in(easeFile, std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = levels::parseEaseTable(text.str());
        if (auto* error = std::get_if<std::string>(&parsed)) {
            std::fprintf(stderr, "leveltool generate: %s: %s\n", easeFile.c_str(), error->c_str());
            return 1;
        }
        ease = std::get<levels::EaseTable>(parsed);
    } else if (!o.ease.empty()) {
        std::fprintf(stderr, "leveltool generate: %s cannot be read\n", easeFile.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    // Indexed by level type, 1 to 3, so slot 0 stays unused.
    int types[4] = {};
    // Both ends are included. recipeFor picks its planet tables by number, so the range must stay
    // within 1 to 360.
    for (int n = first; n <= last; ++n) {
        const auto it = ease.find(n);
        const levels::LevelRecipe recipe = levels::recipeFor(n, it == ease.end() ? 0 : it->second);
        const levels::LevelFile level = levels::generateLevel(recipe, uint32_t(seed));
        std::string error;
        if (!levels::saveLevelFile(level, o.out + "/" + levels::levelFileName(n), error)) {
            std::fprintf(stderr, "leveltool generate: %s\n", error.c_str());
            return 1;
        }
        ++types[level.type];
    }
    std::printf("wrote levels %d-%d into %s (seed %ld): %d clear the top, %d free the bunnies, %d rotating\n", first,
                last, o.out.c_str(), seed, types[1], types[2], types[3]);
    return 0;
}
