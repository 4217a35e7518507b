// A file given with --level-file must be a level the game can play: the check
// names the file and the line of what is wrong, and passes every level the
// game ships.

#include "app/level_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A level the checker takes: the members in the order the game's files hold them.
std::string level(const std::string& type, const std::string& moves, const std::string& grid) {
    return "{\"leveltype\":" + type + ",\n\"target\":0,\n\"move\":" + moves + ",\n\"a\":" + grid + "}";
}

const std::string kRow = "[1,2,3,4,5,6,7,8,9,1,2]";

TEST(LevelFileCheck, WhatIsNoLevelIsNamedWithItsLine) {
    struct Case {
        std::string text;
        int line;
        const char* why;
    };
    const Case cases[] = {
        {"", 1, "the file is empty"},
        {"{\"leveltype\":1,\n\"move\":3,\n\"a\":[1,2,]}", 3, "not valid JSON"},
        {"{\"leveltype\":1,\n\"a\":[1,2\n", 2, "no JSON object is closed"},
        {"\n[{\"leveltype\":1,\"move\":3,\"a\":[]}]", 2, "this is an array"},
        {"[]", 1, "this is an array"},
        {"\"level\" }", 1, "not valid JSON"},
        {"{\"a\":[1]} {\"leveltype\":1}", 1, "not valid JSON"},
        {"\n{\n\"target\":0,\"move\":3,\n\"a\":[]}", 2, "missing \"leveltype\""},
        {"{\"leveltype\":1,\"target\":0,\n\"a\":" + kRow + "}", 1, "missing \"move\""},
        {level("7", "3", kRow), 1, "\"leveltype\" is 7; it must be 1, 2 or 3"},
        {level("0", "3", kRow), 1, "it must be 1, 2 or 3"},
        {level("-1", "3", kRow), 1, "it must be 1, 2 or 3"},
        {level("4294967297", "3", kRow), 1, "\"leveltype\" must be a whole number"},
        {level("1.5", "3", kRow), 1, "\"leveltype\" must be a whole number"},
        {level("2.0", "3", kRow), 1, "\"leveltype\" must be a whole number"},
        {level("\"1\"", "3", kRow), 1, "\"leveltype\" must be a whole number"},
        {level("[1]", "3", kRow), 1, "\"leveltype\" must be a whole number"},
        {"{\"leveltype\":null,\"target\":0,\"move\":3,\"a\":" + kRow + ",\"leveltype\":1}", 1,
         "\"leveltype\" must be a whole number"},  // the game reads the first
        // Each of these once played an empty board, won at once.
        {level("1", "\"20\"", kRow), 3, "\"move\" must be a whole number"},
        {level("1", "3", "{\"row\":" + kRow + "}"), 4, "\"a\" must be an array"},
        {level("1", "3", "[]"), 4, "\"a\" is empty"},
        {level("1", "3", "[1,2,3,4,5,6,7,8,9,1]"), 4, "less than one row of 11"},
        {level("3", "3", kRow), 4, "less than one row of 15"},
        {level("1", "3", "[1,2,3,4,5,6,7,8,9,1,\"2\"]"), 4, "\"a\"[10] is not a whole number"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = levelFileProblem(c.text, "odd.json");
        ASSERT_TRUE(problem.has_value()) << c.text;
        EXPECT_EQ(problem->rfind("odd.json:" + std::to_string(c.line) + ": not a level: ", 0), 0u) << *problem;
        EXPECT_NE(problem->find(c.why), std::string::npos) << *problem;
    }
}

TEST(LevelFileCheck, LevelsAsTheGameReadsThemPass) {
    for (const std::string& text : {
             level("1", "20", kRow),
             level("2", "20", "[1,2,3,4,5,6,7,8,9,1,2,0,9]"),  // a part row after the first is not played
             "{\"extra\":{\"leveltype\":9},\"a\":" + kRow + ",\"move\":5,\"target\":3,\"leveltype\":1}",
             "  " + level("2", "20", kRow) + ",\ntrailing words the game cuts off\n",
             level("1", "20", kRow) + std::string("\0}", 2),  // the game's parser too ends the text at a NUL
         })
        EXPECT_EQ(levelFileProblem(text, "fine.json"), std::nullopt) << text;
}

TEST(LevelFileCheck, EveryShippedLevelPasses) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMERE_LEVEL_DIR)) {
        const std::string name = entry.path().filename().string();
        // Only names that start with levelData and end in .json are checked; anything else in the
        // folder is passed over.
        if (name.rfind("levelData", 0) != 0 || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(levelFileProblem(text.str(), entry.path().string()), std::nullopt);
        ++checked;
    }
    // The exact count keeps an empty or wrong folder from passing with nothing checked. It has to
    // change whenever level files are added or removed.
    EXPECT_EQ(checked, 360);
}

}  // namespace
