/*
 * Checks the bookkeeping of files that arrive in packs after the start. A list says which pack
 * brings which file; the packs then ask a fetcher for downloads and are told from outside how each
 * one ended. The fetcher here just notes the address, so a test decides when a pack arrives or
 * fails and can look at the state in between.
 */
#include "engine/media/file_packs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::FilePack;
using eng::FilePacks;
using eng::PackState;

constexpr const char* kList = R"({"aliases": [["title.jpg", "loading.jpg"]], "packs": [
    {"name": "play", "address": "packs/play-1.pack", "files": [["art.png", 10], ["level1.json", 3]]},
    {"name": "music", "address": "packs/music-2.pack", "files": [["music.ogg", 7]]},
    {"name": "planet2", "address": "packs/planet2-3.pack", "files": [["level61.json", 4]]}]})";

// A list read, and the downloads the packs asked for, in order.
class FilePacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(packs_.readList(kList));
        packs_.setFetcher([this](const FilePack& pack) { fetched_.push_back(pack.address); });
    }

    FilePacks packs_;
    std::vector<std::string> fetched_;
};

TEST_F(FilePacksTest, KnowsWhichFilesAreStillToCome) {
    EXPECT_EQ(packs_.packBringing("level61.json"), "planet2");
    EXPECT_EQ(packs_.packBringing("art.png"), "play");
    // Not on the list: present from the start, as every pack not on it is arrived.
    EXPECT_EQ(packs_.packBringing("title.jpg"), std::nullopt);
    EXPECT_EQ(packs_.state("title"), PackState::Arrived);
    ASSERT_EQ(packs_.aliases().size(), 1u);
    EXPECT_EQ(packs_.aliases()[0].second, "loading.jpg");

    packs_.fetchNow("play");
    packs_.markArrived("play");
    EXPECT_EQ(packs_.packBringing("art.png"), std::nullopt);
    EXPECT_TRUE(packs_.arrived({"play", "title"}));
    EXPECT_FALSE(packs_.arrived({"play", "music"}));
}

TEST_F(FilePacksTest, DownloadsOneAfterAnotherInOrderAndWhatIsNeededAtOnce) {
    // Starts the first pack of the list alone; the others follow as downloads end.
    packs_.fetchAll();
    EXPECT_EQ(fetched_, (std::vector<std::string>{"packs/play-1.pack"}));
    // A screen needs planet 2 now: it does not wait behind the queue.
    packs_.fetchNow("planet2");
    // Asking again for a pack already on its way starts no second download.
    packs_.fetchNow("planet2");
    EXPECT_EQ(fetched_.back(), "packs/planet2-3.pack");
    EXPECT_EQ(fetched_.size(), 2u);
    packs_.markArrived("play");
    EXPECT_EQ(fetched_.size(), 2u);  // the next one waits while planet 2 is coming
    packs_.markArrived("planet2");
    EXPECT_EQ(fetched_.back(), "packs/music-2.pack");
    packs_.markArrived("music");
    // Still three: planet 2 was fetched out of turn and is not fetched again when the queue
    // reaches it.
    EXPECT_EQ(fetched_.size(), 3u);
}

TEST_F(FilePacksTest, AFailedDownloadLetsTheOthersGoOnAndIsTriedAgainWhenAsked) {
    int calls = 0;
    packs_.whenArrived("play", [&calls] { ++calls; });
    packs_.fetchAll();
    // A failure moves the queue on just as an arrival does, but the waiting callback is neither
    // called nor dropped: it runs when the second try arrives.
    packs_.markFailed("play");
    EXPECT_EQ(packs_.state("play"), PackState::Failed);
    EXPECT_EQ(fetched_.back(), "packs/music-2.pack");
    EXPECT_EQ(calls, 0);
    // Goes out at once although the music pack is still being fetched.
    packs_.fetchNow("play");
    EXPECT_EQ(packs_.state("play"), PackState::Fetching);
    packs_.markArrived("play");
    EXPECT_EQ(calls, 1);
    // Once arrived, at once.
    packs_.whenArrived("play", [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(FilePacks, WithoutAReadableListEveryFileIsPresent) {
    // The cases are an empty text, a list of the wrong shape, a pack without address or files, and
    // a file entry that lacks its second value.
    for (const char* bad : {"", "[]", R"({"packs": [{"name": "play"}]})", R"({"packs": [{"name": "a", "address": "b",
          "files": [["c"]]}]})"}) {
        FilePacks packs;
        EXPECT_FALSE(packs.readList(bad)) << bad;
        // The last case does name "c", yet it is not awaited: a list that is refused leaves no
        // packs behind. A wait for "play" is likewise answered within the call, so a caller cannot
        // hang on a pack that will never come.
        EXPECT_EQ(packs.packBringing("c"), std::nullopt);
        bool called = false;
        packs.whenArrived("play", [&called] { called = true; });
        EXPECT_TRUE(called);
    }
}

}  // namespace
