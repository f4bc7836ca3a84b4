/*
 * Checks which links reach the desktop's opener and that they arrive unchanged. The fixture
 * replaces PATH with a temporary folder holding a shell script named xdg-open, which records how
 * many arguments it got and then each one on its own line. A test opens a link, waits for that
 * record and compares it whole.
 */
#include "platform/os/osTestSupport.h"
#include "platform/os/osUrl.h"
#include "support/waitUntil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// A stand-in opener on PATH that writes its argument count and arguments to a file.
class OsUrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script writes args.tmp and renames it, so a reader that finds args finds it
        // complete. It calls /bin/mv by its full path because PATH holds nothing but this folder.
        std::ofstream script(dir_ / "xdg-open");
        script << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
               << (dir_ / "args.tmp") << "\"\n/bin/mv \"" << (dir_ / "args.tmp") << "\" \""
               << (dir_ / "args") << "\"\n";
        // Closed before use: the text must be on disk, and Linux does not execute a file that is
        // still open for writing.
        script.close();
        chmod((dir_ / "xdg-open").c_str(), 0755);
    }

    // The opener's record, waited for (it runs in its own process).
    std::string record()
    {
        waitUntil([this] { return std::ifstream(dir_ / "args").good(); });
        std::ifstream in(dir_ / "args");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // Must stay above path_, whose initialiser reads this folder's path.
    TempDir dir_;
    ScopedEnv path_{"PATH", dir_.path()};
};

TEST_F(OsUrlTest, HttpLinksGoToTheOpenerAsOneLiteralArgument)
{
    // A shell would run $(id) and `w` and split the link at ";", "&" and "|"; the record would
    // then differ.
    const std::string url = "https://example.com/?q=$(id);x&y|z`w`";
    ASSERT_TRUE(osOpenUrl(url));
    EXPECT_EQ(record(), "1\n" + url + "\n");
}

TEST_F(OsUrlTest, SchemeLetterCaseDoesNotMatter)
{
    ASSERT_TRUE(osOpenUrl("HTTP://Example.com"));
    EXPECT_EQ(record(), "1\nHTTP://Example.com\n");
}

TEST_F(OsUrlTest, EverythingElseIsRefused)
{
    // Besides other schemes, the list has links without a host, with blanks or control characters,
    // with something before the scheme, and with one slash too few.
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "mailto:a@b.c",
        "http://",
        "https://",
        "https://a b",
        "https://x\n--help",
        "https://x\t",
        " https://x",
        "-https://x",
        "httpx://x",
        "http:/x",
    };
    for (const char* url : refused)
        EXPECT_FALSE(osOpenUrl(url)) << url;
    // A link opened after them is the first the opener records.
    ASSERT_TRUE(osOpenUrl("https://example.com/after"));
    EXPECT_EQ(record(), "1\nhttps://example.com/after\n") << "the opener never ran before";
}

TEST(OsUrl, MissingOpenerIsAFailure)
{
    TempDir empty;
    ScopedEnv path("PATH", empty.path());
    EXPECT_FALSE(osOpenUrl("https://example.com"));
}

} // namespace
