// The demo's texts that take a number read right for one as for many: in every language of the
// localisation and in the translation file, no number put into a text is followed by a word
// (whose form would have to agree with it), formatted with 1 and with 5.
#include "game/demoDataTables.h"
#include "game/rules/gameText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {

namespace countTexts {

// The first word of the text after the number, up to the end of its clause; empty when the
// number ends the clause.
std::string WordAfter(const std::string& text, size_t numberEnd)
{
    size_t at = numberEnd;
    while (at < text.size() && text[at] == ' ')
        ++at;
    size_t end = at;
    // A letter of any script: ASCII letters and every byte of a multi-byte UTF-8 character.
    while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) ||
                                 static_cast<unsigned char>(text[end]) >= 0x80))
        ++end;
    return text.substr(at, end - at);
}

TEST(CountTexts, NoNumberIsFollowedByAWordForOneOrMany)
{
    std::map<std::string, demoData::Keys> languages = demoData::Localisation();
    ASSERT_TRUE(languages.count("en") && languages.count("ru"));
    languages["translation.ini"] = demoData::Translations();
    int withNumber = 0;
    for (const auto& [language, texts] : languages)
        for (const auto& [key, text] : texts) {
            if (text.find("%d") == std::string::npos)
                continue;
            ++withNumber;
            for (const int count : {1, 5}) {
                char out[512];
                gameTextWithCount(out, sizeof out, text.c_str(), count);
                const std::string shown = out;
                const size_t number = text.find("%d");
                const std::string word = WordAfter(shown, number + 1);
                EXPECT_TRUE(word.empty())
                    << language << " " << key << ": \"" << shown << "\" puts \"" << word
                    << "\" after the number";
            }
        }
    // The texts the game puts a count into are found (the roses, the mushrooms).
    EXPECT_GT(withNumber, 0);
}

} // namespace countTexts

} // namespace
