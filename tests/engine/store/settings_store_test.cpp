/*
 * Checks how a SettingsStore loads, saves and protects the JSON file that holds its integers and
 * texts. A typical test puts bytes at settingsPath(), opens a store, changes a value, then
 * compares the raw file, the captured warnings and a second store opened on the same path. That
 * second store matters because the first one answers from memory even when its save failed. A
 * FaultLayer handed to the store makes chosen system calls fail, while DefaultFolderTest covers
 * how the environment decides the folder. Warnings add up within a test, so an exact count only
 * holds from the start of the test or the last clear().
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/shared_settings.h"
#include "tests/engine/store/fault_layer.h"
#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;

// Binary mode keeps every byte, so results can be compared with what was written. A file that
// cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream is flushed and closed on return, so a store opened on the
// next line sees all the bytes. The parent folder must already exist.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each test gets its own folder and sees the warnings it causes.
class SettingsStoreTest : public ::testing::Test {
protected:
    fs::path settingsPath() const { return folder_ / SettingsStore::kFileName; }
    // Builds the name a damaged file is moved to: n = 0 gives the plain ".corrupt" ending and n =
    // 2 gives ".corrupt.2". There is no ".corrupt.0".
    std::string corruptPath(int n = 0) const {
        return settingsPath().string() + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
    }
    // Opening a store on the saved file must succeed without any complaint.
    void expectCleanReload() {
        // Drops what the test has warned about so far, so a test must check its own warnings
        // before it calls this.
        warnings_.clear();
        SettingsStore reloaded(settingsPath().string());
        EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
        EXPECT_TRUE(reloaded.isWritable());
    }

    // GoogleTest builds a new fixture object for each test, so neither files nor warnings carry
    // over from one test to the next.
    ScratchFolder folder_;
    CapturedWarnings warnings_;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    // Both ends of the int range are here because a value that passed through a narrower or
    // unsigned type would come back changed.
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"negative", -1}, {"lowest", INT_MIN}, {"highest", INT_MAX}};
    // The UTF-8 text is split after \x9c because a hex escape takes in every hex digit that
    // follows, and the "be" of "ber" would be swallowed. The text with a nul needs its length of 3
    // spelled out, or the string would end at "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"quotes and escapes", "say \"hi\"\\ \n\t/"},
        {"utf8",
         "\xc3\x9c"
         "ber \xe2\x9c\x93"},
        {"embedded nul", std::string("a\0b", 3)},
        {"control", "\x01\x1f"},
        {"", "empty key"},
    };
    {
        // The inner block destroys this store before the next one opens, so the values can only
        // come from the file.
        SettingsStore store(settingsPath().string());
        for (const auto& [key, value] : ints) store.setInt(key, value);
        for (const auto& [key, value] : texts) store.setString(key, value);
    }
    SettingsStore reloaded(settingsPath().string());
    // The fallbacks, 12345 and "fallback", are not among the stored values, so a lost key cannot
    // pass for a saved one.
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.getInt(key, 12345), value) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(reloaded.getString(key, "fallback"), value) << key;
    EXPECT_FALSE(reloaded.contains("never set"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, WritesOneJsonObjectWithTypedValues) {
    SettingsStore store(settingsPath().string());
    store.setInt("volume", 80);
    store.setString("player", "Ada");

    rapidjson::Document document;
    // Read while the store is still open: each set has to reach the file by itself, not wait for
    // the destructor.
    std::string text = readFile(settingsPath());
    document.Parse(text.c_str());
    // These are ASSERTs because the member lookups further down are only valid on a parsed object.
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(document.IsObject());
    // Exactly the two keys that were set, so the store may not add entries of its own to the file.
    EXPECT_EQ(document.MemberCount(), 2u);
    ASSERT_TRUE(document["volume"].IsInt());
    EXPECT_EQ(document["volume"].GetInt(), 80);
    ASSERT_TRUE(document["player"].IsString());
    EXPECT_STREQ(document["player"].GetString(), "Ada");
}

TEST_F(SettingsStoreTest, ReadsAHandWrittenFile) {
    // Spaces, a line break between members and a trailing newline are all legal JSON, though the
    // store need not write its file that way.
    writeFile(settingsPath(), "  {\"volume\": -3,\n \"player\": \"Bo\"}\n");
    SettingsStore store(settingsPath().string());
    EXPECT_EQ(store.getInt("volume", 0), -3);
    EXPECT_EQ(store.getString("player", ""), "Bo");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, WrongTypeReadsFallBackAndSetsReplaceEitherType) {
    SettingsStore store(settingsPath().string());
    store.setString("level", "seven");
    // The text stays stored under the key, so contains() is true while getInt() gives the
    // fallback. A caller cannot take contains() as proof of the type.
    EXPECT_EQ(store.getInt("level", 7), 7);
    EXPECT_TRUE(store.contains("level"));

    // A key holds one value, so storing an integer drops the text. From here on it is getString()
    // that falls back, and the reload below shows that the file agrees.
    store.setInt("level", 3);
    EXPECT_EQ(store.getString("level", "fallback"), "fallback");
    EXPECT_EQ(store.getInt("level", 0), 3);

    SettingsStore reloaded(settingsPath().string());
    EXPECT_EQ(reloaded.getInt("level", 0), 3);
    EXPECT_EQ(reloaded.getString("level", "fallback"), "fallback");
}

TEST_F(SettingsStoreTest, MissingFileStartsEmptyAndFirstWriteCreatesFolders) {
    // Neither "a" nor "b" exists yet, so the first save has two levels of folders to create.
    fs::path nested = folder_ / "a" / "b" / SettingsStore::kFileName;
    SettingsStore store(nested.string());
    EXPECT_EQ(store.path(), nested.string());
    EXPECT_TRUE(store.isWritable());
    EXPECT_FALSE(store.contains("volume"));
    // Opening must leave the disk alone. The folders may appear only with the first set.
    EXPECT_FALSE(fs::exists(nested.parent_path()));

    store.setInt("volume", 5);
    // A temporary store reads the value back from disk, as the answer of the first store would
    // only prove its memory.
    EXPECT_EQ(SettingsStore(nested.string()).getInt("volume", 0), 5);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, EmptyPathKeepsValuesInMemoryOnly) {
    const fs::path before = fs::current_path();
    // Any file written under a relative path would now land in the empty scratch folder, where the
    // is_empty check finds it. The working folder belongs to the whole process, so it is put back
    // before the checks.
    fs::current_path(folder_.path());
    SettingsStore store("");
    store.setInt("volume", 3);
    fs::current_path(before);

    // An empty path is a valid choice, not a failure: the store reports that it is not writable,
    // yet neither opening nor setting warns.
    EXPECT_FALSE(store.isWritable());
    EXPECT_EQ(store.getInt("volume", 0), 3);
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFileIsIgnoredThenRemoved) {
    { SettingsStore(settingsPath().string()).setInt("volume", 40); }
    // As a save killed before its rename leaves it.
    const fs::path temporary = settingsPath().string() + SettingsStore::kTemporaryInfix + "Ab3xYz";
    // The text is cut short and holds 9 instead of 40, so a store that took it for the settings
    // would show a wrong value or a warning.
    writeFile(temporary, "{\"volume\": 9");

    SettingsStore store(settingsPath().string());
    EXPECT_EQ(store.getInt("volume", 0), 40);
    EXPECT_TRUE(warnings_.empty());

    // The leftover is checked only after this save, which has to remove it and still carry the old
    // volume along with the new key.
    store.setInt("music", 1);
    EXPECT_FALSE(fs::exists(temporary));
    SettingsStore reloaded(settingsPath().string());
    EXPECT_EQ(reloaded.getInt("volume", 0), 40);
    EXPECT_EQ(reloaded.getInt("music", 0), 1);
}

TEST_F(SettingsStoreTest, TruncatedFileIsKeptAsideByteForByte) {
    { SettingsStore(settingsPath().string()).setInt("volume", 40); }
    // Half of the saved text lacks the closing brace, so it no longer parses.
    std::string whole = readFile(settingsPath());
    std::string torn = whole.substr(0, whole.size() / 2);
    writeFile(settingsPath(), torn);

    SettingsStore store(settingsPath().string());
    // No part of the torn file is used, but the store stays writable because the old bytes are
    // kept under another name.
    EXPECT_FALSE(store.contains("volume"));
    EXPECT_TRUE(store.isWritable());
    EXPECT_EQ(readFile(corruptPath()), torn);
    EXPECT_TRUE(warnings_.has(settingsPath().string(), corruptPath()));
    expectCleanReload();
}

// Text that does not parse as an object must be set aside with its bytes
// intact, and the store start empty.
class CorruptFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptFileTest, IsSetAsideAndReplacedByAFreshFile) {
    // The empty text counts as corrupt too: an existing file without content is set aside with a
    // warning, while a missing file starts an empty store silently.
    const std::string original = GetParam();
    writeFile(settingsPath(), original);

    SettingsStore store(settingsPath().string());
    // In some of the contents "good": 1 stands complete before the error. It must not be loaded
    // either, since the file is taken as a whole or not at all.
    EXPECT_FALSE(store.contains("good"));
    EXPECT_FALSE(store.contains("bad"));
    EXPECT_TRUE(store.isWritable());
    EXPECT_EQ(readFile(corruptPath()), original);
    EXPECT_TRUE(warnings_.has(settingsPath().string(), corruptPath()));
    // No value has been set, so the fresh file has to be written by opening the store.
    ASSERT_TRUE(fs::is_regular_file(settingsPath()));
    expectCleanReload();
}

// Some of these are valid JSON but no object, such as 42 and [1, 2], and one has a second object
// after the first. The 1e400 cases guard the boundary with the next test: a number beyond a
// double's range is tolerated as a value, but not in an object that is never closed, as the whole
// text or as a key.
INSTANTIATE_TEST_SUITE_P(Contents, CorruptFileTest,
                         ::testing::Values("", "not json", "{\"good\": 1,", "{\"good\": 1} {}", "[1, 2]", "42",
                                           "\"text\"", "{\"good\": 1, \"bad\": 1.5", "{\"good\": 1, \"bad\": nul}",
                                           "{\"good\": 1, \"bad\": 1e400e5}", "{\"good\": 1, \"bad\": 1e400", "1e400",
                                           "{1e400: 1}"));

// A value that is neither an integer nor a text reads as the fallback while
// every other key loads, and is written back as it was.
TEST_F(SettingsStoreTest, OneBadValueFallsBackAloneAndIsKept) {
    // Numbers beyond a double's range are valid JSON too, and are kept as written.
    const std::vector<std::string> bad = {"1.5",
                                          "true",
                                          "null",
                                          "[1, {\"x\": 2}]",
                                          "{}",
                                          "3000000000",
                                          "-3000000000",
                                          "5000000000",
                                          "-0.0",
                                          std::string(300000, '[') + std::string(300000, ']'),
                                          "1e400",
                                          "-1e999",
                                          "1" + std::string(400, '0'),
                                          "[1,-2.5E+400,{\"n\":1e309},\"1e400\"]"};
    for (const std::string& value : bad) {
        // Cut to 40 characters because the nested value is 600000 characters long and would flood
        // the failure output.
        SCOPED_TRACE(value.substr(0, 40));
        // The bad value stands between two good ones, so a loader that stopped at it would lose
        // "text".
        writeFile(settingsPath(), "{\"good\": 1, \"bad\": " + value + ", \"text\": \"t\"}");
        const std::string before = readFile(settingsPath());
        // Cleared in each round, as the check below expects exactly one warning for each value.
        warnings_.clear();

        SettingsStore store(settingsPath().string());
        EXPECT_TRUE(store.isWritable());
        EXPECT_EQ(store.getInt("good", 0), 1);
        EXPECT_EQ(store.getString("text", ""), "t");
        EXPECT_TRUE(store.contains("bad"));
        // 3000000000 is more than INT_MAX, 2147483647, and must give the fallback instead of a
        // wrapped number. 5000000000 does not fit an unsigned 32-bit integer either.
        EXPECT_EQ(store.getInt("bad", 7), 7);
        EXPECT_EQ(store.getString("bad", "fallback"), "fallback");
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_TRUE(warnings_.has(settingsPath().string(), "'bad'", "default"));
        EXPECT_FALSE(fs::exists(corruptPath()));
        EXPECT_EQ(readFile(settingsPath()), before) << "loading alone writes nothing";

        // Changing another key rewrites the whole file, which is when a value the store cannot use
        // itself could get lost.
        store.setInt("good", 2);
        const std::string savedText = readFile(settingsPath());
        EXPECT_NE(savedText.find("\"good\": 2"), std::string::npos) << savedText;
        EXPECT_NE(savedText.find("\"text\": \"t\""), std::string::npos) << savedText;
        // The iterative parser does not recurse, so the 300000 nested arrays do not exhaust the
        // stack. For 1e400 and its like it reports an error, which sends them to the text
        // comparison.
        rapidjson::Document original;
        original.Parse<rapidjson::kParseIterativeFlag>(value.c_str());
        // Compared as text when too deep for a recursive comparison or beyond the parser's range.
        if (value.size() < 100 && !original.HasParseError()) {
            // Comparing parsed values leaves the layout free: [1, {"x": 2}] may be spaced
            // differently in the saved file.
            rapidjson::Document saved;
            saved.Parse<rapidjson::kParseIterativeFlag>(savedText.c_str());
            ASSERT_TRUE(saved.IsObject());
            EXPECT_TRUE(saved["bad"] == original) << "the bad value is written back unchanged";
        } else {
            // Here the characters themselves must survive, including the spelling of -2.5E+400.
            EXPECT_NE(savedText.find(value), std::string::npos) << "the bad value is written back unchanged";
        }
        SettingsStore reloaded(settingsPath().string());
        EXPECT_EQ(reloaded.getInt("good", 0), 2) << "the file written loads again";
        fs::remove(settingsPath());
    }
}

// A file that is there but cannot be read may be the player's only copy:
// it is neither moved nor written, and the game goes on in memory.
TEST_F(SettingsStoreTest, UnreadableFileIsNeverMovedOrWritten) {
    // The system call that fails and the errno it fails with.
    struct Case {
        const char* call;
        int error;
    };
    for (const Case& c : {Case{"open", EACCES}, Case{"open", EIO}, Case{"read", EIO}, Case{"fstat", EIO}}) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.error));
        writeFile(settingsPath(), "{\"volume\": 4}");
        warnings_.clear();
        FaultLayer layer;
        // Set before the store opens, so the first load already fails. The test's own readFile()
        // does not go through the layer and still sees the file.
        layer.failEach(c.call, c.error);

        SettingsStore store(settingsPath().string(), layer);
        EXPECT_FALSE(store.isWritable());
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_TRUE(warnings_.has(settingsPath().string(), "memory only", "untouched"));
        // Both changes are kept in memory only. The single warning from opening covers them, so
        // the count stays at 1.
        store.setInt("volume", 9);
        store.setInt("music", 1);
        EXPECT_EQ(store.getInt("volume", 0), 9);
        EXPECT_EQ(warnings_.size(), 1u) << "one message, not one per change";
        EXPECT_EQ(readFile(settingsPath()), "{\"volume\": 4}");
        // A default-made directory_iterator marks the end, so the distance is the number of
        // entries: just the settings file.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1)
            << "nothing set aside, no lock or temporary file";
    }
}

// The same when the file turns unreadable while the game runs: the save
// fails rather than write over what it could not read.
TEST_F(SettingsStoreTest, FileThatTurnsUnreadableIsNotOverwritten) {
    writeFile(settingsPath(), "{\"volume\": 4}");
    FaultLayer layer;
    SettingsStore store(settingsPath().string(), layer);
    // The load above succeeded, so the store counts as writable and only the reading done as part
    // of a save fails.
    layer.failEach("read", EIO);
    EXPECT_FALSE(store.set({{"volume", 9}}));
    EXPECT_EQ(store.getInt("volume", 0), 9);
    EXPECT_TRUE(warnings_.has(settingsPath().string(), "cannot be read", "not overwritten"));
    EXPECT_EQ(readFile(settingsPath()), "{\"volume\": 4}");

    layer.heal();
    // Only "music" is passed, yet the reload also finds volume 9: a change whose save failed stays
    // pending in memory and goes out with the next save that works.
    EXPECT_TRUE(store.set({{"music", 1}}));
    SettingsStore reloaded(settingsPath().string());
    EXPECT_EQ(reloaded.getInt("volume", 0), 9);
    EXPECT_EQ(reloaded.getInt("music", 0), 1);
}

// A save keeps the permissions the player gave the file; a file with no
// write permission is read-only progress, played on in memory and never
// replaced, also when it turns read-only while the game runs.
TEST_F(SettingsStoreTest, TheFileKeepsThePermissionsThePlayerGaveIt) {
    // Asks the file system on each call, because a save may put a new file in place of the old
    // one.
    const auto permissions = [this] { return fs::status(settingsPath()).permissions() & fs::perms::mask; };
    writeFile(settingsPath(), "{\"volume\": 4}");
    // An unusual mode on purpose: a replacement file created with common defaults would not have
    // 0640.
    fs::permissions(settingsPath(), fs::perms(0640));
    SettingsStore store(settingsPath().string());
    EXPECT_TRUE(store.setInt("volume", 5));
    EXPECT_EQ(permissions(), fs::perms(0640));

    // The store is already open and writable, so the lost permission has to be noticed during the
    // save.
    fs::permissions(settingsPath(), fs::perms(0444));
    const std::string readOnly = readFile(settingsPath());
    EXPECT_FALSE(store.setInt("volume", 6));
    EXPECT_TRUE(warnings_.has(settingsPath().string(), "read-only", "not overwritten"));

    warnings_.clear();
    SettingsStore reloaded(settingsPath().string());
    // Unlike an unreadable file, a read-only one is loaded. The value is 5 because the save of 6
    // was refused.
    EXPECT_EQ(reloaded.getInt("volume", 0), 5);
    EXPECT_FALSE(reloaded.isWritable());
    // Two changes follow, but the count below stays at the one warning given on opening.
    reloaded.setInt("volume", 7);
    reloaded.setInt("music", 1);
    EXPECT_EQ(reloaded.getInt("volume", 0), 7);
    EXPECT_EQ(warnings_.size(), 1u) << warnings_.listing();
    EXPECT_TRUE(warnings_.has(settingsPath().string(), "read-only", "memory only"));
    EXPECT_EQ(readFile(settingsPath()), readOnly);
    EXPECT_EQ(permissions(), fs::perms(0444));
}

TEST_F(SettingsStoreTest, LaterCorruptFilesTakeTheNextFreeNumber) {
    const std::vector<std::string> contents = {"first bad", "second bad", "third bad"};
    for (const std::string& bytes : contents) {
        // Overwrites the fresh file left by the previous round. The three rounds end up as
        // ".corrupt", ".corrupt.1" and ".corrupt.2", so an earlier copy is not replaced by a later
        // one.
        writeFile(settingsPath(), bytes);
        SettingsStore store(settingsPath().string());
    }
    EXPECT_EQ(readFile(corruptPath()), contents[0]);
    EXPECT_EQ(readFile(corruptPath(1)), contents[1]);
    EXPECT_EQ(readFile(corruptPath(2)), contents[2]);
    EXPECT_TRUE(warnings_.has(settingsPath().string(), corruptPath(2)));
}

TEST_F(SettingsStoreTest, FolderInPlaceOfTheFileIsSetAside) {
    fs::create_directory(settingsPath());
    // A file inside shows that the folder is moved with its contents, not deleted or recreated
    // empty.
    writeFile(settingsPath() / "inside", "kept");

    SettingsStore store(settingsPath().string());
    EXPECT_TRUE(store.isWritable());
    EXPECT_EQ(readFile(fs::path(corruptPath()) / "inside"), "kept");
    EXPECT_TRUE(warnings_.has(settingsPath().string(), corruptPath()));

    // With the folder out of the way, the path is free for a regular file.
    store.setInt("volume", 2);
    EXPECT_EQ(SettingsStore(settingsPath().string()).getInt("volume", 0), 2);
}

TEST_F(SettingsStoreTest, FileThatCannotBeSetAsideIsNeverWritten) {
    // Readable but not JSON, on a file system that refuses renames.
    const fs::path readOnly = "/proc/version";
    // Only systems with a Linux-style /proc have this file, so the test is skipped elsewhere.
    if (!fs::is_regular_file(readOnly)) GTEST_SKIP() << "needs " << readOnly;
    const std::string before = readFile(readOnly);

    SettingsStore store(readOnly.string());
    // The content is unusable and cannot be moved away, so the store gives up writing instead of
    // overwriting it.
    EXPECT_FALSE(store.isWritable());
    EXPECT_TRUE(warnings_.has(readOnly.string(), "memory only"));

    // No write is even tried, so no warning per change either.
    warnings_.clear();
    store.setInt("volume", 7);
    EXPECT_EQ(store.getInt("volume", 0), 7);
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(readFile(readOnly), before);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheLastGoodFileAndTheNewValueInMemory) {
    { SettingsStore(settingsPath().string()).setInt("volume", 1); }
    const std::string good = readFile(settingsPath());
    FaultLayer layer;
    // Only writing fails. The load still works, so the store starts with volume 1 and is writable.
    layer.failEach("write", ENOSPC);

    SettingsStore store(settingsPath().string(), layer);
    EXPECT_FALSE(store.setInt("volume", 2));
    EXPECT_EQ(store.getInt("volume", 0), 2);
    // The warning has to carry the system's own text for ENOSPC, so the player learns the cause.
    EXPECT_TRUE(warnings_.has(settingsPath().string(), "write", "No space left on device"));
    EXPECT_EQ(readFile(settingsPath()), good);
    // Opened without the fault layer, this store reads 1 from disk while the first one answers 2
    // from memory.
    EXPECT_EQ(SettingsStore(settingsPath().string()).getInt("volume", 0), 1);
}

TEST_F(SettingsStoreTest, FolderThatCannotBeCreatedFailsTheWriteOnly) {
    writeFile(folder_ / "plain", "a file, not a folder");
    // The path runs through a plain file, so its folder can never be created.
    fs::path blocked = folder_ / "plain" / SettingsStore::kFileName;

    SettingsStore store(blocked.string());
    // Opening sees this as a missing file and stays silent. The complaint comes with the first
    // save.
    EXPECT_TRUE(warnings_.empty());
    store.setString("player", "Ada");
    EXPECT_EQ(store.getString("player", ""), "Ada");
    EXPECT_TRUE(warnings_.has("cannot create folder"));
    EXPECT_EQ(readFile(folder_ / "plain"), "a file, not a folder");
}

// Sets the two variables for one test and puts them back after.
class DefaultFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = getenv(name);
            // The value is copied into a string because setenv() may invalidate the pointer
            // getenv() returned. An empty optional records that the variable was unset, which
            // differs from being set to nothing.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) set(name, value);
    }
    // An empty optional removes the variable, while an empty string sets it to nothing. The 1
    // makes setenv() replace an existing value.
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DefaultFolderTest, FollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // A trailing slash does not double the separator. XDG_DATA_HOME counts only when it is an
    // absolute path, so unset, empty and relative values all lead to .local/share under HOME.
    // Without a usable HOME the result is empty.
    const std::vector<Case> cases = {
        {"/data", "/home/ada", "/data/quillmere"},
        {"/data/", "/home/ada", "/data/quillmere"},
        {"", "/home/ada", "/home/ada/.local/share/quillmere"},
        {std::nullopt, "/home/ada", "/home/ada/.local/share/quillmere"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/quillmere"},
        {std::nullopt, "", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.dataHome);
        set("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultFolder("quillmere"), c.expected)
            << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
    }
}

// Without a data folder the game plays on in memory and says so once; it
// never falls back to a path at the root or in the working folder.
TEST_F(SettingsStoreTest, NoDataFolderKeepsProgressInMemoryWithOneWarning) {
    const fs::path before = fs::current_path();
    // Moves into the empty scratch folder, so a store that wrote to a relative path would leave a
    // file that the is_empty check finds.
    fs::current_path(folder_.path());
    eng::openSharedSettings("");
    eng::sharedSettings().setInt("unlockedLevels", 5);
    fs::current_path(before);

    EXPECT_FALSE(eng::sharedSettings().isWritable());
    EXPECT_EQ(eng::sharedSettings().path(), "");
    EXPECT_EQ(eng::sharedSettings().getInt("unlockedLevels", 0), 5);
    // The count covers both opening and setInt(), so the change itself must not warn again.
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(warnings_.has("XDG_DATA_HOME", "HOME", "memory only"));
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    // The shared settings outlast this test, so they are opened on a folder path again instead of
    // staying memory-only for later users in the process.
    eng::openSharedSettings((folder_ / "after").string());
}

}  // namespace
