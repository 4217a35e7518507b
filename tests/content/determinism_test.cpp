// The asset tool draws the same bytes on every run: two runs into two fresh
// folders give identical trees, whatever number of threads each one uses.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

// POSIX leaves the declaration of this to the program. It is the test's own environment: startTool
// copies it with one variable filtered out, and RefusesAMissingFontFolder hands it on as it is.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kThreadsVariable = "QUILLMERE_ASSETGEN_THREADS";

// Starts the tool with these options before its folders; threadsVariable, when
// given, is set in its environment, which otherwise has no such variable.
pid_t startTool(const fs::path& out, std::vector<std::string> options = {},
                const std::string* threadsVariable = nullptr) {
    std::vector<std::string> args{QUILLMERE_ASSETGEN};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(out.string());
    args.push_back(QUILLMERE_FONT_DIR);
    // posix_spawn takes arrays of char pointers that end in null. These point into the strings of
    // args, so args must be complete by now: a later push_back could move the strings and leave
    // the pointers dangling.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The "=" belongs to the match, so a variable whose name merely begins with this one is still
    // passed on.
    const std::string prefix = std::string(kThreadsVariable) + "=";
    // Declared out here because env keeps a pointer into it until the spawn.
    std::string setting = threadsVariable ? prefix + *threadsVariable : std::string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.push_back(*e);
    if (threadsVariable) env.push_back(setting.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    // The path is used as given, without a PATH search. A failure comes back as the return value,
    // and EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()), 0);
    return pid;
}

// Waits for the child and gives its exit code. A child ended by a signal gives -1, so a crash
// never passes for one of the codes 0, 1 or 2 that the tests expect.
int finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Maps the path of each regular file, relative to root, to its bytes. Relative names let trees
// under different roots be compared; folders are skipped, so an empty one makes no difference.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

void expectSameTree(const fs::path& first, const fs::path& second) {
    const auto a = tree(first), b = tree(second);
    // Two empty trees are equal too; this floor keeps a tool that wrote next to nothing from
    // passing.
    EXPECT_GT(a.size(), 50u);
    // With equal counts, finding each name of the first tree in the second proves that the second
    // has no extra file.
    ASSERT_EQ(a.size(), b.size()) << second;
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name << " only in " << first;
        // A plain comparison keeps the whole contents of both files out of the failure message,
        // which EXPECT_EQ would print.
        EXPECT_TRUE(bytes == it->second) << name << " differs between " << first << " and " << second;
    }
}

TEST(AssetTool, TwoRunsWriteIdenticalFiles) {
    const ScratchFolder base;
    // Both runs at once: the test takes one run's time on two cores.
    const pid_t first = startTool(base / "a");
    const pid_t second = startTool(base / "b");
    ASSERT_EQ(finish(first), 0);
    ASSERT_EQ(finish(second), 0);
    expectSameTree(base / "a", base / "b");
}

// The jobs run in whatever order the threads take them; what they write must
// not depend on it.
TEST(AssetTool, OneThreadWritesWhatManyThreadsWrite) {
    const ScratchFolder base;
    const std::string three = "3";
    const pid_t one = startTool(base / "one", {"--threads", "1"});
    const pid_t many = startTool(base / "many", {"--threads", "16"});
    const pid_t fromEnvironment = startTool(base / "environment", {}, &three);
    ASSERT_EQ(finish(one), 0);
    ASSERT_EQ(finish(many), 0);
    ASSERT_EQ(finish(fromEnvironment), 0);
    // Both comparisons are against the run with one thread, so the other two agree with each other
    // as well.
    expectSameTree(base / "one", base / "many");
    expectSameTree(base / "one", base / "environment");
}

TEST(AssetTool, RefusesABadThreadCount) {
    struct Case {
        std::vector<std::string> options;
        const char* variable;  // QUILLMERE_ASSETGEN_THREADS, or null for none
    };
    // A bare "--threads" has no value of its own: startTool puts the folders after it, so the
    // output path stands where the count belongs. "4x" begins with a valid number, so reading just
    // the leading digits would wrongly accept it.
    const Case cases[] = {
        {{"--threads", "0"}, nullptr},
        {{"--threads", "-2"}, nullptr},
        {{"--threads", "many"}, nullptr},
        {{"--threads", "1000"}, nullptr},
        {{"--threads"}, nullptr},
        {{}, "0"},
        {{}, "two"},
        {{}, "4x"},
    };
    const ScratchFolder base;
    const fs::path out = base / "out";
    for (const Case& c : cases) {
        const std::string variable = c.variable ? c.variable : "";
        const pid_t pid = startTool(out, c.options, c.variable ? &variable : nullptr);
        EXPECT_EQ(finish(pid), 2) << (c.options.empty() ? "variable " + variable : c.options.back());
        EXPECT_FALSE(fs::exists(out)) << "wrote files before refusing";
        // Clears what a failed case wrote, so that the next case is not blamed for it.
        fs::remove_all(out);
    }
}

TEST(AssetTool, RefusesAMissingFontFolder) {
    const std::string tool = QUILLMERE_ASSETGEN;
    const ScratchFolder base;
    const fs::path out = base / "out";
    std::string root = out.string(), fonts = "/nonexistent-font-folder";
    // Built by hand, since startTool passes the real font folder every time. The exit code
    // expected here is 1, where a bad thread count gives 2.
    char* argv[] = {const_cast<char*>(tool.c_str()), root.data(), fonts.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);
    EXPECT_EQ(finish(pid), 1);
}

}  // namespace
