/*
 * Checks how locale names map to numeric language ids and which environment variable decides the
 * user's language. Two tests hand names straight to the mapping, while the last sets variables and
 * lets the lookup read them. The environment belongs to the whole process, so its fixture saves
 * and clears the variables first and restores them afterwards.
 */
#include "platform/os/osLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>
#include <string>

namespace {

TEST(OsLocale, LocaleNamesGiveTheirPrimaryLanguage)
{
    struct Case {
        const char* name;
        int id;
    };
    // Only the language part counts, in either letter case: "ZH_cn.GB2312" reads as zh, 4. C,
    // POSIX and an empty name mean English, 9; an unknown language gives 0. Serbian and Croatian
    // share 26.
    const Case cases[] = {
        {"ru_RU.UTF-8", 25},
        {"en_US", 9},
        {"de_DE@euro", 7},
        {"pt-BR", 22},
        {"ZH_cn.GB2312", 4},
        {"fr", 12},
        {"sr_RS@latin", 26},
        {"hr_HR", 26},
        {"nb_NO.UTF-8", 20},
        {"nn_NO", 20},
        {"km_KH", 83},
        {"fil_PH", 100},
        {"C", 9},
        {"POSIX", 9},
        {"C.UTF-8", 9},
        {"", 9},
        {"xx_YY", 0},
        {"klingon", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(osLocaleLanguageId(c.name), c.id) << c.name;
}

TEST(OsLocale, EveryLanguageOfTheEngineTableComesBackWithItsNumber)
{
    // The engine looks the number up in this table; Khmer is "kh" there, "km" in POSIX.
    const char* table = "1 ar 2 bg 3 ca 4 zh 5 cs 6 da 7 de 8 el 9 en 10 es 11 fi 12 fr 13 he 14 "
                        "hu 15 is 16 it 17 ja "
                        "18 ko 19 nl 20 no 21 pl 22 pt 23 rm 24 ro 25 ru 26 bs 27 sk 28 sq 29 sv "
                        "30 th 31 tr 32 ur 33 id "
                        "34 uk 35 be 36 sl 37 et 38 lv 39 lt 40 tg 41 fa 42 vi 43 hy 44 az 45 eu "
                        "47 mk 50 tn 52 xh 53 zu "
                        "54 af 55 ka 56 fo 57 hi 58 mt 60 ga 62 ms 63 kk 64 ky 65 sw 66 tk 67 uz "
                        "68 tt 69 bn 70 pa 71 gu "
                        "72 or 73 ta 74 te 75 kn 76 ml 77 as 78 mr 79 sa 80 mn 81 bo 82 cy 83 km "
                        "84 lo 86 gl 89 sd 91 si "
                        "94 am 96 ks 97 ne 99 ps 100 tl 101 dv 104 ha 106 yo 107 qu 108 st 109 ba "
                        "110 lb 112 ig 115 ti "
                        "126 br 128 ug 129 mi 130 oc 131 co 135 rw 136 wo";
    int count = 0;
    const char* p = table;
    int number = 0;
    char code[8];
    int used = 0;
    // %n stores the characters consumed and is not counted in the result, so 2 means a full pair
    // and p can step past it.
    while (std::sscanf(p, "%d %7s%n", &number, code, &used) == 2) {
        EXPECT_EQ(osLocaleLanguageId(code), number) << code;
        p += used;
        ++count;
    }
    // Catches a loop that stopped early at a malformed pair and left the rest unchecked.
    EXPECT_EQ(count, 102);
}

class OsLocaleEnvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* var : kVars) {
            const char* value = std::getenv(var);
            // Unset and empty are kept apart, so that TearDown can restore either one. Entry i
            // belongs to kVars[i].
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(var);
        }
    }
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i])
                setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(OsLocaleEnvTest, FirstSetVariableDecidesInPosixOrder)
{
    // Each step sets a stronger variable while the weaker ones stay set.
    EXPECT_EQ(osGetUserLanguageId(), 9); // nothing set
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(osGetUserLanguageId(), 7);
    setenv("LC_MESSAGES", "fr_FR", 1);
    EXPECT_EQ(osGetUserLanguageId(), 12);
    setenv("LC_ALL", "", 1); // empty: skipped
    EXPECT_EQ(osGetUserLanguageId(), 12);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(osGetUserLanguageId(), 25);
}

} // namespace
