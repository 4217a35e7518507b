/*
 * Feeds short script texts to parseScript and checks both forms of its result: a vector of
 * ScriptCommand when the text parses, or a single error string when a line does not. A command
 * keeps the number of the line it came from, and an error opens with the file name and line, so
 * each call passes a name beside the text. The later tests fix how an odd line is quoted, where a
 * byte order mark is allowed and how much time one command may ask for.
 */
#include "app/script.h"

#include <gtest/gtest.h>

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesCommandsAndSkipsCommentsAndBlankLines) {
    auto r = parseScript(
        "# intro\n\ntap 384 500\ndown 1 2 # finger\nmove 3.5 4\nup 3.5 4\nkey back\nframes 10\nseconds 1.5\nstate\n",
        "s.txt");
    // The text after << is evaluated only when the assertion fails; otherwise
    // std::get<std::string> would throw on a parsed result.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r)) << std::get<std::string>(r);
    const auto& c = std::get<std::vector<ScriptCommand>>(r);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].point, eng::Vec2(384, 500));
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[2].point, eng::Vec2(3.5f, 4));
    EXPECT_EQ(c[4].kind, Kind::Key);
    EXPECT_EQ(c[4].key, eng::KeyCode::Back);
    EXPECT_EQ(c[5].frames, 10);
    EXPECT_DOUBLE_EQ(c[6].seconds, 1.5);
    EXPECT_EQ(c[7].kind, Kind::State);
}

TEST(Script, BadLineNamesFileAndLine) {
    // The good "state" before each of these puts the bad line at 2. 5184001 is one frame over the
    // limit, and the 20-digit number does not fit in 64 bits, so it must be refused, not wrapped.
    for (const char* line : {"tap 1", "tap a b", "tap 1 2 3", "key home", "frames -2", "seconds x", "jump", "state now",
                             "frames 5184001", "frames 99999999999999999999", "seconds 86400.5", "seconds 1e18"}) {
        auto r = parseScript(std::string("state\n") + line + "\n", "play.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << line;
        EXPECT_EQ(std::get<std::string>(r).rfind("play.txt:2: ", 0), 0u) << std::get<std::string>(r);
    }
}

// The offending line is shown as it stands, but never raw: control bytes (a
// terminal escape, a carriage return) are escaped and a long line is cut.
TEST(Script, BadLineIsShownEscapedAndCut) {
    struct Case {
        std::string line;
        std::string shown;
    };
    // The cut comes at 200 shown characters and never splits an escape: "jump " plus 195 x is 200,
    // while "jump " plus 48 escapes of 4 is 197, since a 49th would make 201.
    const Case cases[] = {
        {"jump\x1b[2J", "jump\\x1b[2J"},
        {"tap 1\r", "tap 1\\r"},
        {"frames\t\x7f", "frames\\t\\x7f"},
        {"jump " + std::string(300, 'x'), "jump " + std::string(195, 'x') + "..."},
        {"jump " + std::string(300, '\x01'), "jump " +
                                                 [] {
                                                     std::string s;
                                                     for (int i = 0; i < 48; ++i) s += "\\x01";
                                                     return s;
                                                 }() +
                                                 "..."},
    };
    for (const Case& c : cases) {
        auto r = parseScript("state\n" + c.line + "\n", "play.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        const std::string& error = std::get<std::string>(r);
        EXPECT_EQ(error.substr(error.size() - c.shown.size()), c.shown) << error;
        // Where char is signed, bytes from 0x80 up are negative, so ch >= 0 keeps them from
        // counting as control bytes.
        for (char ch : error) EXPECT_FALSE(ch >= 0 && ch < 0x20) << error;
    }
}

TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
    auto r = parseScript("\xEF\xBB\xBFstate\nframes 2\n", "bom.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r)) << std::get<std::string>(r);
    EXPECT_EQ(std::get<std::vector<ScriptCommand>>(r).size(), 2u);
    // Only at the very start: anywhere else it is no command.
    auto inside = parseScript("state\n\xEF\xBB\xBFstate\n", "bom.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(inside));
    EXPECT_EQ(std::get<std::string>(inside).rfind("bom.txt:2: ", 0), 0u);
}

TEST(Script, TimeRunsAtMostOneDayACommand) {
    auto r = parseScript("frames 5184000\nseconds 86400\n", "day.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r)) << std::get<std::string>(r);
    // 24 * 60 * 60 seconds at 60 frames each is 5184000, the largest count accepted.
    EXPECT_EQ(std::get<std::vector<ScriptCommand>>(r)[0].frames, 24L * 60 * 60 * 60);
    auto over = parseScript("seconds 1e18\n", "day.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(over));
    EXPECT_NE(std::get<std::string>(over).find("one day"), std::string::npos) << std::get<std::string>(over);
}
