/*
 * Checks that parseScript turns a script text into a list of commands, or into an error message
 * when a line cannot be read. The result is a variant, so the tests assert which of the two it
 * holds before they take it out.
 */
#include "app/script.h"

#include <gtest/gtest.h>

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesCommandsAndSkipsCommentsAndBlankLines) {
    auto r = parseScript(
        "# intro\n\ntap 384 500\ndown 1 2 # finger\nmove 3.5 4\nup 3.5 4\nkey back\nframes 10\nseconds 1.5\nstate\n",
        "s.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r)) << std::get<std::string>(r);
    const auto& c = std::get<std::vector<ScriptCommand>>(r);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].point, eng::Vec2(384, 500));
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[2].point, eng::Vec2(3.5f, 4));
    EXPECT_EQ(c[4].kind, Kind::KeyBack);
    EXPECT_EQ(c[5].frames, 10);
    EXPECT_DOUBLE_EQ(c[6].seconds, 1.5);
    EXPECT_EQ(c[7].kind, Kind::State);
}

TEST(Script, BadLineNamesFileAndLine) {
    for (const char* line : {"tap 1", "tap a b", "tap 1 2 3", "key home", "frames -2", "seconds x", "jump", "state now",
                             "frames 5184001", "frames 99999999999999999999", "seconds 86400.5", "seconds 1e18"}) {
        auto r = parseScript(std::string("state\n") + line + "\n", "play.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << line;
        EXPECT_EQ(std::get<std::string>(r).rfind("play.txt:2: ", 0), 0u) << std::get<std::string>(r);
    }
}

TEST(Script, TimeRunsAtMostOneDayACommand) {
    auto r = parseScript("frames 5184000\nseconds 86400\n", "day.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r)) << std::get<std::string>(r);
    // 24 hours of 60 minutes of 60 seconds at 60 frames a second make 5184000, the largest count
    // accepted; 5184001 is among the refused lines above.
    EXPECT_EQ(std::get<std::vector<ScriptCommand>>(r)[0].frames, 24L * 60 * 60 * 60);
    auto over = parseScript("seconds 1e18\n", "day.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(over));
    EXPECT_NE(std::get<std::string>(over).find("one day"), std::string::npos) << std::get<std::string>(over);
}
