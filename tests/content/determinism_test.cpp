// The asset tool draws the same bytes on every run: two runs into two fresh
// folders give identical trees.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t startTool(const fs::path& out) {
    const std::string tool = QUILLMERE_ASSETGEN, root = out.string(), fonts = QUILLMERE_FONT_DIR;
    char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(root.c_str()), const_cast<char*>(fonts.c_str()),
                    nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);
    return pid;
}

int finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

TEST(AssetTool, TwoRunsWriteIdenticalFiles) {
    const fs::path base = fs::temp_directory_path() / ("quillmere-assetgen-" + std::to_string(::getpid()));
    fs::remove_all(base);
    // Both runs at once: the test takes one run's time on two cores.
    const pid_t first = startTool(base / "a");
    const pid_t second = startTool(base / "b");
    ASSERT_EQ(finish(first), 0);
    ASSERT_EQ(finish(second), 0);
    const auto a = tree(base / "a"), b = tree(base / "b");
    EXPECT_GT(a.size(), 50u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name << " only in the first run";
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
    fs::remove_all(base);
}

TEST(AssetTool, RefusesAMissingFontFolder) {
    const std::string tool = QUILLMERE_ASSETGEN;
    const fs::path out = fs::temp_directory_path() / ("quillmere-assetgen-nofont-" + std::to_string(::getpid()));
    std::string root = out.string(), fonts = "/nonexistent-font-folder";
    char* argv[] = {const_cast<char*>(tool.c_str()), root.data(), fonts.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);
    EXPECT_EQ(finish(pid), 1);
    fs::remove_all(out);
}

}  // namespace
