// A file given with --level-file must be a level: the check names the file
// and the line of what is wrong, and passes every level the game ships.

#include "app/level_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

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
        {"{\n\"move\":3,\n\"a\":[]}", 1, "no \"leveltype\""},
        {"{\"move\":3,\n\"leveltype\":7,\"a\":[]}", 2, "unknown \"leveltype\""},
        {"{\"leveltype\":0}", 1, "unknown \"leveltype\""},
        {"{\"leveltype\":-1}", 1, "unknown \"leveltype\""},
        {"{\"leveltype\":4294967297}", 1, "unknown \"leveltype\""},
        {"{\"leveltype\":1.5}", 1, "unknown \"leveltype\""},
        {"{\"leveltype\":\"1\"}", 1, "unknown \"leveltype\""},
        {"{\"leveltype\":[1]}", 1, "unknown \"leveltype\""},
        {"{\"leveltype\":null,\"leveltype\":1}", 1, "unknown \"leveltype\""},  // the game reads the first
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = levelFileProblem(c.text, "odd.json");
        ASSERT_TRUE(problem.has_value()) << c.text;
        // A backward search from position 0 can match only at the start, so a result of 0 means
        // the message begins with this prefix.
        EXPECT_EQ(problem->rfind("odd.json:" + std::to_string(c.line) + ": not a level: ", 0), 0u) << *problem;
        EXPECT_NE(problem->find(c.why), std::string::npos) << *problem;
    }
}

TEST(LevelFileCheck, LevelsAsTheGameReadsThemPass) {
    // The last text needs its explicit length of 17: the object takes 15 characters, then come the
    // NUL and one more brace. Without the length the string would end at the NUL and the case
    // would be an ordinary level.
    for (const std::string& text : {
             std::string("{\"leveltype\":1,\"target\":0,\"move\":20,\"a\":[1,2,3]}"),
             std::string("{\"leveltype\":3}"),  // the reader takes what is missing as 0
             std::string("{\"a\":[],\"leveltype\":2.0,\"extra\":{\"leveltype\":9}}"),
             std::string("  {\"leveltype\":2,\"a\":[9,0]},\ntrailing words the game cuts off\n"),
             std::string("{\"leveltype\":1}\0}", 17),  // the game's parser too ends the text at a NUL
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
