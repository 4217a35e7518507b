// The pages the desktop host opens in the player's browser, as the build
// ships them in the resources.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string and no error. Checks that some text is absent
// would pass on that, so a test made of such checks must first assert that the page is not empty.
std::string shippedPage(const std::string& name) {
    std::ifstream in(std::string(QUILLMERE_RESOURCE_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedPages, TheAboutPageNamesThisBuildLicencesCreditsAndWhereProgressIsKept) {
    const std::string about = shippedPage("about.html");
    ASSERT_FALSE(about.empty()) << "no about.html in " << QUILLMERE_RESOURCE_DIR;
    // With both tags in the searched text the version has to be the whole content of the span, not
    // just a part of a longer one.
    EXPECT_NE(about.find(std::string("<span id=\"version\">") + QUILLMERE_VERSION + "</span>"), std::string::npos)
        << "the version of this build, " << QUILLMERE_VERSION;
    // Any "@" fails this, so an e-mail address on the page would be reported as an unfilled field.
    EXPECT_EQ(about.find('@'), std::string::npos) << "a template field left unfilled";
    for (const char* needed :
         {"Expat", "SIL Open Font License", "href=\"Quicksand-OFL.txt\"", "Credits", "settings.json",
          "~/.local/share/quillmere", "--data-dir", "IndexedDB", "href=\"privacy.html\""}) {
        SCOPED_TRACE(needed);
        EXPECT_NE(about.find(needed), std::string::npos);
    }
}

TEST(ShippedPages, EveryShippedPageFitsAPhoneAndLetsItZoom) {
    for (const char* page : {"about.html", "privacy.html"}) {
        SCOPED_TRACE(page);
        const std::string text = shippedPage(page);
        EXPECT_NE(text.find("<html lang=\"en\">"), std::string::npos);
        EXPECT_NE(text.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
                  std::string::npos);
        // The bare words are searched for, so even a setting that permits zooming, such as
        // user-scalable=yes, fails.
        EXPECT_EQ(text.find("user-scalable"), std::string::npos);
        EXPECT_EQ(text.find("maximum-scale"), std::string::npos);
        EXPECT_NE(text.find("<meta name=\"description\""), std::string::npos);
    }
}

TEST(ShippedPages, NoShippedPageSendsThePlayerToAPlaceholderAddress) {
    for (const char* page : {"about.html", "privacy.html"}) {
        SCOPED_TRACE(page);
        const std::string text = shippedPage(page);
        ASSERT_FALSE(text.empty());
        // Matches hosts such as example.com, but also a sentence that ends in the word "example"
        // and a full stop.
        EXPECT_EQ(text.find("example."), std::string::npos);
        EXPECT_EQ(text.find("http://"), std::string::npos);
        EXPECT_EQ(text.find("https://"), std::string::npos) << "the pages load nothing from the network";
    }
}

}  // namespace
