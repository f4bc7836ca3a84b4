/*
 * Checks how numeric language ids and the process locale become short codes, and how both ini
 * files and the locale together decide the language picked at startup. The first two tests call
 * the lookup functions directly. The fixture's Choose rebuilds the ini state for each case, so one
 * case sees nothing of the case before it.
 */
#include "appTestKit.h"

#include "engine/app/appLanguage.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"

namespace {

TEST(AppLocale, PrimaryLanguageNumbersGiveTheirCodes)
{
    // Higher bits do not change the result: 0x419 is 0x400 + 25 and gives the same code as 25, and
    // 0x200 | 12 still gives fr.
    const struct {
        int id;
        const char* code;
    } cases[] = {
        {9, "en"},   {25, "ru"}, {0x419, "ru"}, {0x409, "en"}, {7, "de"},          {83, "kh"},
        {136, "wo"}, {0, "en"},  {46, "en"},    {137, "en"},   {0x200 | 12, "fr"}, {-1, "en"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(appLanguageCode(c.id), c.code) << c.id;
}

TEST(AppLocale, SystemLanguageFollowsTheLocaleOfTheProcess)
{
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    EXPECT_STREQ(appGetSystemLanguage(), "de");
    // The answer changes within one process, so the first call must not fix it for later ones.
    ScopedEnv other("LC_ALL", "xx_YY");
    EXPECT_STREQ(appGetSystemLanguage(), "en") << "an unknown language";
    EXPECT_STREQ(appGetPlatformName(0), "win");
    EXPECT_EQ(appGetPlatformName(1), nullptr);
}

class AppLanguageChain : public AppTest {
protected:
    std::string Choose(const std::string& gameIni, const std::string& userIni, const char* locale)
    {
        iniFreeAll(); // every case reads its files afresh
        WriteGameIni(gameIni);
        work.Write("user/profgame.ini", userIni);
        // The path is a temporary that lives only until this statement ends.
        profileSetUserFolder((work.Path() / "user").c_str());
        profileInit();
        ScopedEnv all("LC_ALL", locale);
        // The std::string is built while the locale override is still in place and before the
        // returned object dies.
        return appChooseLanguage().c_str();
    }
};

TEST_F(AppLanguageChain, LanguageSupportedListAndTestOverride)
{
    const char* supported = "[SupportedLanguages]\nen=en\nru=ru\nde=de\n";
    // LanguageTest is not held against the supported list: xx and yy are absent from it and are
    // still chosen.
    const struct {
        std::string game, user;
        const char* locale;
        const char* chosen;
        const char* why;
    } cases[] = {
        {supported, "", "ru_RU.UTF-8", "ru", "the system language"},
        {supported, "", "fr_FR.UTF-8", "en", "an unsupported system language"},
        {std::string(supported) + "[main]\nlanguage=de\n", "", "ru_RU", "de",
         "[main] language over the system language"},
        {std::string(supported) + "[main]\nlanguage=de\n", "[main]\nlanguage=ru\n", "C", "ru",
         "the per-user file over game.ini"},
        {std::string(supported) + "[main]\nlanguage=de\nLanguageTest=xx\n", "", "ru", "xx",
         "LanguageTest over everything"},
        {std::string(supported) + "[main_win]\nLanguageTest=yy\n", "", "ru", "yy",
         "the platform section"},
        {"[SupportedLanguages]\nde=en\n", "[main]\nlanguage=de\n", "C", "en",
         "the supported list maps a code"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Choose(c.game, c.user, c.locale), c.chosen) << c.why;
}

} // namespace
