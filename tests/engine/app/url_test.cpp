#include "appTestKit.h"

#include "engine/app/appMessageBox.h"
#include "support/fakeUrlOpener.h"

namespace {

// A stand-in opener on PATH that records its arguments, one a line.
class AppUrl : public AppTest {
protected:
    std::string Opened() { return opener.Opened(); }

    FakeUrlOpener opener{work.Path()};
};

// (The offscreen driver keeps no minimised state, so the minimising is not seen here.)
TEST_F(AppUrl, WebLinksOpenAsOneLiteralArgument)
{
    const std::string link = "https://example.com/a?b=1;rm&c=$(id)|x`w`";
    EXPECT_TRUE(appOpenUrl(link.c_str()));
    EXPECT_EQ(Opened(), link + "\n");
}

TEST_F(AppUrl, OtherTextsAreRefused)
{
    const char* refused[] = {nullptr, "",           "file:///etc/passwd", "javascript:alert(1)",
                             "-h",    "http://a b", "mailto:x@y"};
    for (const char* text : refused)
        EXPECT_FALSE(appOpenUrl(text)) << (text ? text : "null");
    // A link opened after them is the first the opener records.
    ASSERT_TRUE(appOpenUrl("https://example.com/after"));
    EXPECT_EQ(Opened(), "https://example.com/after\n");
}

} // namespace
