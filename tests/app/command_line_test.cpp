/*
 * Checks how parseCommandLine turns arguments into settings or a refusal. The result is a variant:
 * a CommandLine when the arguments are accepted, a message string when they are not. Each test
 * parses its own argument lists, first asserts which of the two came back and then looks inside.
 * Tables of cases cover the refusals and the two ways of giving a value.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {
// Takes the list by value so that tests can pass a braced list directly.
std::variant<CommandLine, std::string> parse(std::vector<std::string> args) { return parseCommandLine(args); }
}  // namespace

TEST(CommandLine, ReadsEveryFlag) {
    auto r = parse({"--headless", "--size", "600x800", "--data-dir", "/tmp/q", "--seed", "42", "--script", "s.txt"});
    // Asserted, not expected, because std::get on the wrong alternative throws. The streamed
    // message is evaluated only on failure, when the string is the one held.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    const CommandLine& cl = std::get<CommandLine>(r);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(*cl.screen, eng::Size(600, 800));
    EXPECT_EQ(cl.dataDir, "/tmp/q");
    EXPECT_EQ(*cl.seed, 42u);
    EXPECT_EQ(cl.scriptFile, "s.txt");
}

TEST(CommandLine, RejectsBadFlagsWithAMessage) {
    // Several cases sit just past a limit: 89x160 and 90x159 each miss the smallest size, 90x160,
    // by one on one side. 99999999999 is above 4294967295, the largest 32-bit unsigned value, and
    // "12abc" must not be read as 12.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--size"},           {"--size", "800"},         {"--size", "0x100"},
        {"--size", "12x-4"},   {"--size", "89x160"}, {"--size", "90x159"},      {"--size", "1x1"},
        {"--seed", "-1"},      {"--seed", "12abc"},  {"--seed", "99999999999"}, {"--data-dir"},
        {"--script", "x.txt"},  // a script needs --headless
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << args[0];
        // Only the presence of a message matters here; NamesTheFlagThatIsWrong checks the wording.
        EXPECT_FALSE(std::get<std::string>(r).empty());
    }
}

TEST(CommandLine, TakesValuesAfterAnEqualsSignAsAfterASpace) {
    // The same settings written both ways, so one set of expectations serves both rows. A flag
    // without a value, such as --headless, looks the same in each.
    const std::vector<std::vector<std::string>> forms = {
        {"--headless", "--size", "600x800", "--seed", "42", "--level", "7", "--cannon", "0,3", "--data-dir", "/tmp/q"},
        {"--headless", "--size=600x800", "--seed=42", "--level=7", "--cannon=0,3", "--data-dir=/tmp/q"},
    };
    for (const auto& args : forms) {
        auto r = parse(args);
        // args[1] tells the rows apart in a failure: "--size" for the spaced form,
        // "--size=600x800" for the other.
        ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << args[1] << ": " << std::get<std::string>(r);
        const CommandLine& cl = std::get<CommandLine>(r);
        EXPECT_EQ(*cl.screen, eng::Size(600, 800));
        EXPECT_EQ(*cl.seed, 42u);
        EXPECT_EQ(cl.level, 7);
        EXPECT_EQ(cl.cannon, (std::vector<int>{0, 3}));
        EXPECT_EQ(cl.dataDir, "/tmp/q");
    }
    // A value that begins with "-" needs the "=" form; after a space it reads as a flag.
    auto equals = parse({"--data-dir=-q"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(equals));
    EXPECT_EQ(std::get<CommandLine>(equals).dataDir, "-q");
}

TEST(CommandLine, ReadsHelpVersionAndFullscreen) {
    for (const char* help : {"-h", "--help"}) {
        auto r = parse({help});
        ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << help;
        EXPECT_TRUE(std::get<CommandLine>(r).help);
    }
    auto version = parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(version));
    EXPECT_TRUE(std::get<CommandLine>(version).version);
    // Asking for the version must not switch on help as well.
    EXPECT_FALSE(std::get<CommandLine>(version).help);
    auto full = parse({"--fullscreen"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(full));
    EXPECT_TRUE(std::get<CommandLine>(full).fullscreen);
    // No arguments at all is a valid command line, and leaves fullscreen off.
    EXPECT_FALSE(std::get<CommandLine>(parse({})).fullscreen);
    // Help beside a bad flag still refuses the flag.
    auto bad = parse({"--help", "--bogus"});
    ASSERT_TRUE(std::holds_alternative<std::string>(bad));
    // The refusal has to name the offending flag, not merely fail.
    EXPECT_NE(std::get<std::string>(bad).find("--bogus"), std::string::npos);
    EXPECT_NE(commandLineUsage().find("--fullscreen"), std::string::npos);
    // Compared whole, closing newline included, and built from the version macro so that a new
    // version needs no edit here.
    EXPECT_EQ(versionLine(), std::string("quillmere ") + QUILLMERE_VERSION + "\n");
}

TEST(CommandLine, NamesTheFlagThatIsWrong) {
    // Each row pairs arguments with a fragment the message must contain, so the rest of the
    // wording is free to change. 361 is one past the last level, and "--data-dir=" shows that an
    // empty value counts as a missing one.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--size"}, "--size needs WxH"},
        {{"--size=800"}, "--size needs WxH"},
        {{"--size=10x10"}, "--size needs WxH of at least 90x160"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--level=361"}, "--level needs a level from 1 to 360"},
        {{"--cannon=1,9"}, "--cannon needs colour codes"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--headless", "stray"}, "unknown option 'stray'"},
        {{"--headless=maybe"}, "--headless"},
    };
    for (const auto& [args, message] : bad) {
        auto r = parse(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << args[0];
        EXPECT_NE(std::get<std::string>(r).find(message), std::string::npos) << std::get<std::string>(r);
    }
}

TEST(CommandLine, FullscreenStartsTheWindowOnTheFullScreen) {
    // A size may be given beside --fullscreen; the two do not exclude each other.
    auto r = parse({"--fullscreen", "--size", "1920x1080"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    EXPECT_TRUE(std::get<CommandLine>(r).fullscreen);
    EXPECT_FALSE(std::get<CommandLine>(parse({})).fullscreen);
    // --headless is accepted alone in other tests, so it is the pairing that is refused here.
    EXPECT_TRUE(std::holds_alternative<std::string>(parse({"--fullscreen", "--headless"}))) << "it needs a window";
}
