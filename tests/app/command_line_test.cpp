#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {
std::variant<CommandLine, std::string> parse(std::vector<std::string> args) { return parseCommandLine(args); }
}  // namespace

TEST(CommandLine, ReadsEveryFlag) {
    auto r = parse({"--headless", "--size", "600x800", "--data-dir", "/tmp/q", "--seed", "42", "--script", "s.txt"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    const CommandLine& cl = std::get<CommandLine>(r);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(*cl.screen, eng::Size(600, 800));
    EXPECT_EQ(cl.dataDir, "/tmp/q");
    EXPECT_EQ(*cl.seed, 42u);
    EXPECT_EQ(cl.scriptFile, "s.txt");
}

TEST(CommandLine, RejectsBadFlagsWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--size"},
        {"--size", "800"},   {"--size", "0x100"},
        {"--size", "12x-4"}, {"--seed", "-1"},
        {"--seed", "12abc"}, {"--seed", "99999999999"},
        {"--data-dir"},      {"--script", "x.txt"},  // a script needs --headless
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << args[0];
        EXPECT_FALSE(std::get<std::string>(r).empty());
    }
}

TEST(CommandLine, FullscreenStartsTheWindowOnTheFullScreen) {
    auto r = parse({"--fullscreen", "--size", "1920x1080"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    EXPECT_TRUE(std::get<CommandLine>(r).fullscreen);
    EXPECT_FALSE(std::get<CommandLine>(parse({})).fullscreen);
    EXPECT_TRUE(std::holds_alternative<std::string>(parse({"--fullscreen", "--headless"}))) << "it needs a window";
}
