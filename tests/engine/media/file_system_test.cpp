/*
 * Tests how eng::FileSystem turns a name into a path and reads the text behind it. A test lays out
 * files in a scratch folder, builds a FileSystem on the root "res" and compares its answers with
 * paths joined by hand from the same folder. A lookup that finds nothing stays silent, while a
 * failed read has to leave one line among the captured warnings, so the tests count those lines
 * too.
 */
#include "engine/media/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::FileSystem;

// A fresh folder holding a resource root "res", plus the warnings logged.
class FileSystemTest : public ::testing::Test {
protected:
    // The root has to be a real folder even for tests that write no file: FoldersAreNotFiles asks
    // for the root itself and expects no file there.
    void SetUp() override { fs::create_directories(root_); }

    ScratchFolder folder_;
    CapturedWarnings warnings_;
    // Built from folder_, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    fs::path root_ = folder_ / "res";
};

TEST_F(FileSystemTest, SearchesTheRootFirstThenAddedPathsInOrder) {
    const fs::path outside = folder_ / "outside";
    // Names overlap on purpose: a.txt is in the root and in extra, b.txt in extra and outside, so
    // each expected path shows which place wins.
    folder_.write("res/a.txt", "root a");
    folder_.write("res/extra/a.txt", "extra a");
    folder_.write("res/extra/b.txt", "extra b");
    folder_.write("outside/b.txt", "outside b");
    folder_.write("outside/c.txt", "outside c");
    folder_.write("outside/levels/1.xml", "level");

    FileSystem files(root_.string());
    // A relative search path is taken below the root, an absolute one as it stands.
    files.addSearchPath("extra");
    files.addSearchPath(outside.string());

    struct Case {
        std::string name;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"a.txt", root_ / "a.txt"},
        {"b.txt", root_ / "extra" / "b.txt"},
        {"c.txt", outside / "c.txt"},
        {"levels/1.xml", outside / "levels" / "1.xml"},
        {"extra/a.txt", root_ / "extra" / "a.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.fullPath(c.name), c.expected.string()) << c.name;
        EXPECT_TRUE(files.exists(c.name)) << c.name;
    }
    EXPECT_EQ(files.readText("b.txt"), "extra b");
}

TEST_F(FileSystemTest, ReportsAddedPathsResolvedAndInOrder) {
    FileSystem files(root_.string());
    EXPECT_EQ(files.resourceRoot(), root_.string());
    EXPECT_TRUE(files.searchPaths().empty());

    // No folder "sounds" was made, so a search path is listed whether or not it exists.
    files.addSearchPath("sounds");
    files.addSearchPath("/opt/extra");
    const std::vector<std::string> expected = {(root_ / "sounds").string(), "/opt/extra"};
    EXPECT_EQ(files.searchPaths(), expected);
}

TEST_F(FileSystemTest, AbsoluteNamesAreUsedAsGiven) {
    const fs::path elsewhere = folder_.write("elsewhere.txt", "far");
    FileSystem files(root_.string());

    EXPECT_EQ(files.fullPath(elsewhere.string()), elsewhere.string());
    EXPECT_EQ(files.readText(elsewhere.string()), "far");
    EXPECT_EQ(files.fullPath((folder_ / "absent.txt").string()), "");
}

TEST_F(FileSystemTest, FoldersAreNotFiles) {
    fs::create_directories(root_ / "shared");
    // The same name is a folder in the root and a file in extra: the search must go on past the
    // folder instead of stopping at the first entry that exists.
    folder_.write("res/extra/shared", "file in extra");
    fs::create_directories(root_ / "only_a_folder");

    FileSystem files(root_.string());
    files.addSearchPath("extra");
    EXPECT_EQ(files.fullPath("shared"), (root_ / "extra" / "shared").string());
    EXPECT_FALSE(files.exists("only_a_folder"));
    EXPECT_FALSE(files.exists(root_.string()));
}

TEST_F(FileSystemTest, MissingNamesAreEmptyAndReadingThemWarns) {
    FileSystem files(root_.string());
    files.addSearchPath("extra");
    // The empty name is the odd one: joined to a search folder it would give the folder itself,
    // which must not pass for a file.
    for (const std::string name : {"nothing.txt", "", "sub/nothing.txt"}) {
        EXPECT_EQ(files.fullPath(name), "") << name;
        EXPECT_FALSE(files.exists(name)) << name;
    }
    EXPECT_TRUE(warnings_.empty());

    EXPECT_EQ(files.readText("nothing.txt"), std::nullopt);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("nothing.txt"), std::string::npos);
}

TEST_F(FileSystemTest, ReadsEveryByte) {
    // The explicit length of 13 keeps the zero byte and what follows it; without it the string
    // would end after "\r\n". With the filler the file is 20013 bytes long.
    const std::string bytes = std::string("line\r\n\0\xff\x80 end", 13) + std::string(20000, 'x');
    folder_.write("res/data.bin", bytes);
    folder_.write("res/empty.txt", "");

    FileSystem files(root_.string());
    EXPECT_EQ(files.readText("data.bin"), bytes);
    EXPECT_EQ(files.readText("empty.txt"), "");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(FileSystemTest, UnreadableFileWarnsInsteadOfThrowing) {
    // A regular file whose first read fails with EIO, even for root.
    const std::string unreadable = "/proc/self/mem";
    // Systems without /proc have no such file, so the test is skipped there.
    if (!fs::is_regular_file(unreadable)) GTEST_SKIP() << "needs " << unreadable;

    FileSystem files(root_.string());
    EXPECT_EQ(files.readText(unreadable), std::nullopt);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(unreadable), std::string::npos);
}

}  // namespace
