// The resource folder is looked for before anything loads: each candidate
// passed over is named with the reason, the first usable one is taken.

#include "engine/media/resource_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ResourceFolder : public ::testing::Test {
protected:
    // Gives back the full path of the file made. Names such as "second/levelData/levelData1.json"
    // rely on ScratchFolder making the folders in between.
    std::string put(const std::string& name) { return base.write(name, "x").string(); }
    std::string folder(const std::string& name) {
        fs::create_directories(base / name);
        return (base / name).string();
    }

    ScratchFolder base;
    // Paths relative to a candidate folder. One of them present as a file is enough to make the
    // candidate usable.
    const std::vector<std::string> markers = {"res/bg.jpg", "levelData/levelData1.json"};
};

TEST_F(ResourceFolder, EveryUnusableCandidateIsNamedWithItsReason) {
    const std::string missing = (base / "missing").string();
    const std::string file = put("plain-file");
    const std::string empty = folder("empty");
    const std::string unrelated = folder("unrelated");
    put("unrelated/notes.txt");
    put("unrelated/res/bg.jpg/inside");  // a folder where a marker file belongs
    // One candidate for each way to fail, in the order in which the reasons are expected back:
    // absent, a file, a folder without content, a folder with the wrong content.
    const eng::ResourceFolderSearch search = eng::findResourceFolder({missing, file, empty, unrelated}, markers);
    EXPECT_EQ(search.found, "");
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(search.passedOver.size(), 4u);
    EXPECT_EQ(search.passedOver[0], "'" + missing + "' (not found)");
    EXPECT_EQ(search.passedOver[1], "'" + file + "' (not a folder)");
    EXPECT_EQ(search.passedOver[2], "'" + empty + "' (holds none of the game's files)");
    EXPECT_EQ(search.passedOver[3], "'" + unrelated + "' (holds none of the game's files)");
}

TEST_F(ResourceFolder, TheFirstFolderHoldingAnyMarkerIsTaken) {
    const std::string empty = folder("empty");
    put("second/levelData/levelData1.json");  // its other marker is missing: still usable
    put("third/res/bg.jpg");
    const std::string second = (base / "second").string();
    const eng::ResourceFolderSearch search =
        eng::findResourceFolder({empty, second, (base / "third").string()}, markers);
    EXPECT_EQ(search.found, second);
    // The search ends at "second": "third" holds a marker as well, yet it is neither taken nor
    // listed. Only the empty folder tried before the match is passed over.
    ASSERT_EQ(search.passedOver.size(), 1u);
    EXPECT_NE(search.passedOver[0].find(empty), std::string::npos);
}

}  // namespace
