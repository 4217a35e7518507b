// Where the program looks for its art and levels, for each way it is run.

#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* what;
    const char* variable;  // QUILLMERE_DATA_DIR, or null when unset
    const char* program;
    std::vector<std::string> expected;
};

TEST(DataFolder, CandidatesFollowTheVariableThenTheBuildTreeThenTheInstalledLayout) {
    // Without the variable, both places derive from the program path. For /usr/games/quillmere,
    // dropping the program name leaves /usr/games and gives /usr/games/resources; going one folder
    // further up gives /usr/share/games/quillmere.
    const Case cases[] = {
        {"a build tree",
         nullptr,
         "/src/build/dev/quillmere",
         {"/src/build/dev/resources", "/src/build/share/games/quillmere"}},
        {"installed in /usr", nullptr, "/usr/games/quillmere", {"/usr/games/resources", "/usr/share/games/quillmere"}},
        {"installed in a prefix",
         nullptr,
         "/opt/q/games/quillmere",
         {"/opt/q/games/resources", "/opt/q/share/games/quillmere"}},
        {"an empty variable counts as unset",
         "",
         "/usr/games/quillmere",
         {"/usr/games/resources", "/usr/share/games/quillmere"}},
        {"a set variable is the only place", "/home/me/art", "/usr/games/quillmere", {"/home/me/art"}},
    };
    // Whole vectors are compared, so the order and number of candidates count as well as the
    // paths. A set variable must therefore leave no fallback behind it.
    for (const Case& c : cases) EXPECT_EQ(dataFolderCandidates(c.variable, c.program), c.expected) << c.what;
}

}  // namespace
