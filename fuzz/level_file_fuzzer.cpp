// Level files as the level tools read them: parseLevelFile, the checker over
// the text and over the parsed level, and the level written back and read
// again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "tools/levelkit/kinds.h"
#include "tools/levelkit/level_check.h"
#include "tools/levelkit/level_file.h"

namespace {

// Order matters: the same problems listed in another order count as different.
bool sameProblems(const std::vector<levels::Problem>& a, const std::vector<levels::Problem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].severity != b[i].severity || a[i].message != b[i].message) return false;
    return true;
}

// What the checker promises of a level it passes: a grid of whole rows, only
// kinds a file may hold, and at least one move.
void checkSoundLevel(const levels::LevelFile& level) {
    // Holds only for levels without errors, so the caller asks hasErrors first.
    fuzz::expect(level.type >= 1 && level.type <= 3, "a sound level has a type the game plays");
    fuzz::expect(level.moves >= 1, "a sound level has a move");
    // The empty check is needed because 0 % columns is 0, so a grid without cells would pass as
    // whole rows. With 9 columns, 18 cells pass and 20 leave a remainder of 2.
    fuzz::expect(!level.cells.empty() && level.cells.size() % size_t(level.columns()) == 0,
                 "a sound level's grid is whole rows");
    // The loop variable shares its name with the namespace. That works because a name before :: is
    // looked up only among namespaces, types and templates.
    for (int kind : level.cells)
        fuzz::expect(kind == kind::Empty || levels::isKnownKind(kind), "a sound level holds known kinds only");
}

void checkGridReads(const levels::LevelFile& level) {
    // Walks the grid and a ring one cell wide around it. For 2 rows and 3 columns that is r from
    // -1 to 2 and c from -1 to 3: 20 cells, of which the 14 in the ring must read as empty.
    for (int r = -1; r <= level.rows(); ++r)
        for (int c = -1; c <= level.columns(); ++c) {
            const levels::Cell cell{r, c};
            if (!level.isInside(cell)) fuzz::expect(level.at(cell) == kind::Empty, "cells outside the grid are empty");
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("level_file");
    return 0;
}

// The same text goes to the parser and to the checker, and their verdicts are compared. The
// checker may fail a level that parses, but it must never pass a text that does not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::bytesOf(data, size));
    const auto parsed = levels::parseLevelFile(text);
    const std::vector<levels::Problem> problems = levels::checkLevelText(text);
    for (const levels::Problem& p : problems) fuzz::expect(!p.message.empty(), "every problem says what it is");
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        fuzz::expect(!error->empty(), "a file that does not read says why");
        fuzz::expect(levels::hasErrors(problems), "the checker fails a file that does not read");
        return 0;
    }
    const levels::LevelFile& level = std::get<levels::LevelFile>(parsed);
    // Once the text parses, checking it must find exactly what checking the parsed level finds, so
    // neither path may add problems of its own.
    fuzz::expect(sameProblems(problems, levels::checkLevel(level)), "the text and its level check alike");
    if (!levels::hasErrors(problems)) checkSoundLevel(level);
    // Runs for levels with errors too, as does the round trip below: reading outside the grid and
    // writing back must work for any level that parses.
    checkGridReads(level);

    const auto again = levels::parseLevelFile(levels::formatLevelFile(level));
    const auto* reread = std::get_if<levels::LevelFile>(&again);
    fuzz::expect(reread != nullptr, "a level written back reads again");
    // The parsed values are compared, not the texts, so the writer is free to lay out the file
    // differently from the input.
    fuzz::expect(reread->type == level.type && reread->target == level.target && reread->moves == level.moves &&
                     reread->cells == level.cells,
                 "a level written back reads the same again");
    return 0;
}
