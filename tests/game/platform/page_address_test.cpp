/*
 * Tests the two checks an address passes before it is opened. One turns an absolute path to an
 * existing regular file into an encoded file URL, using real files in a scratch folder. The other
 * returns an https address unchanged or refuses it, looking at the text alone.
 */
#include "game/platform/page_address.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace {

using namespace std::string_literals;

class FileUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"page.html", "with space & #hash.html", "\xC3\xA9t\xC3\xA9.html"})
            folder.write(name, "<p>page</p>\n");
        std::filesystem::create_directory(folder / "dir");
        std::filesystem::create_symlink(folder / "page.html", folder / "link.html");
    }
    // Only the name is given in encoded form. The folder's own path is used as it stands, so it
    // must need no encoding and contain no links.
    std::string url(const std::string& encodedName) const { return "file://" + folder.string() + "/" + encodedName; }

    ScratchFolder folder;
};

TEST_F(FileUrlTest, ExistingFilesBecomeEncodedFileUrls) {
    struct Case {
        std::string path;
        std::string expected;
    };
    // Dot segments and symbolic links are resolved before encoding, so link.html yields the
    // address of page.html. Encoding works byte by byte: a space becomes %20, and the two UTF-8
    // bytes C3 A9 become %C3%A9.
    const Case cases[] = {
        {folder / "page.html", url("page.html")},
        {folder / "with space & #hash.html", url("with%20space%20%26%20%23hash.html")},
        {folder / "\xC3\xA9t\xC3\xA9.html", url("%C3%A9t%C3%A9.html")},
        {folder.string() + "/dir/../page.html", url("page.html")},
        {folder.string() + "/./page.html", url("page.html")},
        {folder / "link.html", url("page.html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<std::string> got = fileUrlForPath(c.path);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

TEST_F(FileUrlTest, PathsThatNameNoRegularFileAreRefused) {
    // The relative names are refused even though page.html exists in the scratch folder, and a
    // trailing slash asks for a directory where there is a file.
    const std::string refused[] = {
        "",
        "page.html",
        "./page.html",
        (folder / "missing.html").string(),
        (folder / "dir").string(),
        (folder / "page.html").string() + "/",
        // The NUL would cut the path short at an existing file.
        (folder / "page.html").string() + "\0.missing"s,
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fileUrlForPath(path), std::nullopt);
    }
}

TEST(HttpsUrlTest, WellFormedHttpsAddressesPass) {
    for (const char* url :
         {"https://quillmere.example.org", "https://quillmere.example.org/", "https://example.org/a/b?x=1&y=2#top",
          "https://example.org:8443/p", "https://example.org/%7Euser/%c3%a9", "https://[2001:db8::1]/page",
          "https://example.org/a(b)*c,d;e=f!g$h'i+j@k"}) {
        SCOPED_TRACE(url);
        // The result is the input itself: lower-case hex such as %c3 stays as written, and no
        // slash is added after a bare host.
        EXPECT_EQ(checkedHttpsUrl(url), std::optional<std::string>(url));
    }
}

TEST(HttpsUrlTest, OtherAddressesAreRefused) {
    // These fail for a missing host, a scheme other than lower-case https, a character that must
    // be escaped, or a broken escape: %zz has no hex digits and %4 has just one. The s suffix on
    // the last keeps the text after the NUL, which a plain literal would lose when converted to a
    // string.
    const std::string refused[] = {
        "",
        "https://",
        "https:///page",
        "https://?q=1",
        "https://#top",
        "http://example.org",
        "HTTPS://example.org",
        "ftp://example.org",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        " https://example.org",
        "https://example.org ",
        "https://exa mple.org",
        "https://example.org/a\nb",
        "https://example.org/a\tb",
        "https://example.org/\"quoted\"",
        "https://example.org/<script>",
        "https://example.org/a`b`",
        "https://example.org/a|b",
        "https://example.org/a\\b",
        "https://example.org/{x}",
        "https://example.org/%zz",
        "https://example.org/%4",
        "https://example.org/\xC3\xA9",
        "https://example.org\0.evil"s,
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_EQ(checkedHttpsUrl(url), std::nullopt);
    }
}

}  // namespace
