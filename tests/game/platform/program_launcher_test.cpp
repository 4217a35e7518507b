#include "game/platform/program_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace {

class ProgramLauncherTest : public ::testing::Test {
protected:
    // The launcher does not wait for the child, so its effect is looked for.
    static bool appears(const std::filesystem::path& path) {
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::filesystem::exists(path);
    }

    ScratchFolder folder;
    CapturedWarnings warnings;
};

TEST_F(ProgramLauncherTest, StartsAProgramFoundOnThePath) {
    EXPECT_TRUE(launchProgram({"true"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ProgramLauncherTest, AProgramThatCannotBeStartedIsAWarning) {
    EXPECT_FALSE(launchProgram({"quillmere-no-such-opener", "https://example.org"}));
    EXPECT_FALSE(launchProgram({(folder / "missing-opener").string()}));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("quillmere-no-such-opener"), std::string::npos);
}

// A shell would split this name, run the substitution and pipe; the program
// must get it as one argument, byte for byte.
TEST_F(ProgramLauncherTest, ArgumentsReachTheProgramUnchanged) {
    const std::filesystem::path odd = folder / "a b;$(echo x)|d 'e' \"f\" *";
    ASSERT_TRUE(launchProgram({"touch", odd.string()}));
    ASSERT_TRUE(appears(odd));
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) made.push_back(entry.path().string());
    EXPECT_EQ(made, std::vector<std::string>{odd.string()});
}

}  // namespace
