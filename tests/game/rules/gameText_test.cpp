// A count put into a localised text: only the first "%d" takes it, every other character stays.
#include "game/rules/gameText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text is searched, not used as a printf format: "%%" stays doubled, and "%s" or "%n" in a
// translation is copied as it stands, so it cannot read arguments that were not passed.
TEST(GameText, TheCountTakesTheFirstPercentDOnly)
{
    const struct {
        const char* text;
        int count;
        const char* expected;
    } cases[] = {
        {"Bring me %d mushrooms", 3, "Bring me 3 mushrooms"},
        {"%d", -12, "-12"},
        {"No number here", 4, "No number here"},
        {"%s and %n stay, %d goes, %d stays", 2, "%s and %n stay, 2 goes, %d stays"},
        {"100%% of %d", 1, "100%% of 1"},
        {"trailing %", 5, "trailing %"},
        {"", 7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char out[100];
        gameTextWithCount(out, sizeof out, c.text, c.count);
        EXPECT_STREQ(out, c.expected);
    }
}

// The size counts the ending zero: 8 bytes hold "ab 1234", cut inside the number, and a size of 3
// leaves "98".
TEST(GameText, TheResultIsCutToFitAndANullTextIsEmpty)
{
    char out[8] = "xxxxxxx";
    gameTextWithCount(out, sizeof out, "ab %d cdefgh", 12345);
    EXPECT_STREQ(out, "ab 1234");
    gameTextWithCount(out, 3, "%d", 98765);
    EXPECT_STREQ(out, "98");
    gameTextWithCount(out, sizeof out, nullptr, 1);
    EXPECT_STREQ(out, "");
    // The buffer is already empty from the call above, so any character written here would show.
    gameTextWithCount(out, 0, "abc", 1); // nothing written
    EXPECT_STREQ(out, "");
    gameTextWithCount(nullptr, 10, "abc", 1);
}

} // namespace
