/*
 * Exercises the ini functions on files in a temporary folder. A file is read once into a cache,
 * getters and setters work on that cached copy, and the disk changes when a save is asked for or a
 * section is deleted. Text getters return pointers into four shared slots, so a result lives until
 * the fourth later read that takes a slot. Several tests count those reads, and adding or moving a
 * getter call there changes which slot comes next.
 */
#include "engine/base/cSingleton.h"
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

class IniApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file starts with a UTF-8 mark and has `top` before any header, which puts it in the
        // default section. The other keys hold awkward values: an empty one, a quoted one, a
        // number with blanks and a unit, and two that begin with '#'.
        folder.Write("data/a.ini",
                     "\xEF\xBB\xBF"
                     "top=global\r\n"
                     "[main]\r\n"
                     "v1=one\r\nv2=two\r\nv3=three\r\nv4=four\r\nv5=five\r\n"
                     "quoted=\"abc\"\r\n"
                     "empty=\r\n"
                     "num=  -12px\r\n"
                     "f=0.5\r\n"
                     "text=Привет\r\n"
                     "key=#MENU_PLAY\r\n"
                     "unk=#UNK\r\n"
                     "[points]\r\nx=3\r\ny=-4\r\nposX=7\r\nposY=8\r\ncount2=9\r\n");
    }
    void TearDown() override
    {
        // The cache goes by file name. Without this, the next test would find this test's
        // "data/a.ini" instead of its own.
        iniFreeAll();
        appDestroySingletons();
    }

    TempWorkFolder folder;
};

TEST_F(IniApiTest, FifthGetterReusesTheFirstSlot)
{
    const char* first = iniGetString("data/a.ini", "main", "v1", nullptr);
    // Narrow and wide getters draw from the same slots, so this call takes the second one.
    const char16_t* second = iniGetWideString("data/a.ini", "main", "v2", nullptr);
    const char* third = iniGetString("data/a.ini", "main", "v3", nullptr);
    const char* fourth = iniGetString("data/a.ini", "main", "v4", nullptr);
    EXPECT_STREQ(first, "one");
    EXPECT_EQ(std::u16string(second), u"two");
    EXPECT_NE(static_cast<const void*>(first), static_cast<const void*>(second));
    EXPECT_NE(first, third);
    EXPECT_NE(first, fourth);
    EXPECT_NE(third, fourth);
    const char* fifth = iniGetString("data/a.ini", "main", "v5", nullptr);
    // The fifth read overwrites the first slot, and the old pointer now shows "five". A caller
    // that keeps a text longer must copy it.
    EXPECT_EQ(fifth, first);
    EXPECT_STREQ(first, "five");

    // Defaults take no slot.
    const char* def = "default";
    // A default comes back as the very pointer passed in, not as a copy.
    EXPECT_EQ(iniGetString("data/a.ini", "main", "missing", def), def);
    EXPECT_EQ(iniGetString("data/a.ini", "nosection", "v1", nullptr), nullptr);
    EXPECT_EQ(iniGetString("data/missing.ini", "main", "v1", def), def);
    // Five reads have taken slots so far. Landing on the second slot shows that the three failed
    // reads in between took none.
    EXPECT_EQ(static_cast<const void*>(iniGetString("data/a.ini", "main", "v2", nullptr)),
              static_cast<const void*>(second));
}

TEST_F(IniApiTest, ValuesAndDefaults)
{
    // The opening quote is dropped and the closing one stays part of the value.
    EXPECT_STREQ(iniGetString("data/a.ini", "main", "quoted", nullptr), "abc\"");
    // File, section and key names are all matched without regard to case.
    EXPECT_EQ(std::u16string(iniGetWideString("DATA/A.INI", "MAIN", "QUOTED", nullptr)), u"abc\"");
    EXPECT_STREQ(iniGetString("data/a.ini", "", "top", nullptr), "global");
    EXPECT_EQ(std::u16string(iniGetGlobalWideString("data/a.ini", "top")), u"global");
    EXPECT_EQ(std::u16string(iniGetGlobalWideString("data/a.ini", "nothing")), u"");
    EXPECT_EQ(iniGetWideString("data/a.ini", "main", "", u"d"), std::u16string(u"d"));
    // An empty value counts as present and reads as 0; the default 7 is for a missing key.
    EXPECT_EQ(iniGetInt("data/a.ini", "main", "empty", 7), 0);
    EXPECT_EQ(iniGetInt("data/a.ini", "main", "missing", 7), 7);
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number.
    EXPECT_EQ(iniGetInt("data/a.ini", "main", "num", 7), -12);
    EXPECT_FLOAT_EQ(iniGetFloat("data/a.ini", "main", "f", 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(iniGetFloat("data/a.ini", "main", "empty", 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(iniGetFloat("data/a.ini", "main", "missing", 2.0f), 2.0f);
    EXPECT_STREQ(iniGetString("data/a.ini", "main", nullptr, "n"), "n");
}

TEST_F(IniApiTest, DisplayText)
{
    const char16_t* def = u"fallback";
    // Values beginning with '#' are looked up in this file, so it is written before the first
    // lookup.
    folder.Write("data/translation.ini", "\xEF\xBB\xBF#MENU_PLAY=Play\r\n");
    // "#UNK" has no translation, so the caller's own pointer comes back rather than the raw key.
    EXPECT_EQ(iniGetText("data/a.ini", "main", "unk", def), def);
    EXPECT_EQ(iniGetText("data/a.ini", "main", "missing", def), def);
    // Here an empty value does fall back to the default, unlike in the number getters.
    EXPECT_EQ(iniGetText("data/a.ini", "main", "empty", def), def);
    EXPECT_EQ(std::u16string(iniGetText("data/a.ini", "main", "key", def)), u"Play");   // localised

    // Plain text takes two slots: the narrow value, then the wide result.
    const char* before = iniGetString("data/a.ini", "main", "v1", nullptr);
    const char16_t* text = iniGetText("data/a.ini", "main", "text", def);
    EXPECT_EQ(std::u16string(text), u"Привет");
    const char* after = iniGetString("data/a.ini", "main", "v1", nullptr);
    EXPECT_NE(static_cast<const void*>(after), static_cast<const void*>(text));
    EXPECT_NE(after, before);
    // Counting from `before` as slot 1, the text took 2 and 3 and `after` took 4, so this read
    // wraps round to 1.
    EXPECT_EQ(iniGetString("data/a.ini", "main", "v1", nullptr), before);
}

TEST_F(IniApiTest, LongValuesAreCutAtTheSlot)
{
    std::string longValue(3000, 'a');
    longValue[2046] = '\xD0';   // a two-byte character across the 2047-byte limit
    longValue[2047] = '\x9F';
    iniSetString("data/a.ini", "main", "long", longValue.c_str(), false);
    const char* narrow = iniGetString("data/a.ini", "main", "long", nullptr);
    // A slot holds 2047 bytes and the terminator. The two-byte character would fill bytes 2047 and
    // 2048, so it is dropped whole and 2046 remain.
    EXPECT_EQ(std::strlen(narrow), 2046u);
    const char16_t* wide = iniGetWideString("data/a.ini", "main", "long", nullptr);
    // The same slot seen as wide text: 2048 bytes are 1024 units, one of them the terminator.
    EXPECT_EQ(std::u16string(wide).size(), 1023u);
}

TEST_F(IniApiTest, SettersStayInMemoryUntilSaved)
{
    const std::string original = folder.Read("data/a.ini");
    // With false as the last argument the change stays in the cache and the result is 0, since
    // nothing was written.
    EXPECT_EQ(iniSetString("data/a.ini", "main", "v1", "changed", false), 0);
    EXPECT_STREQ(iniGetString("data/a.ini", "main", "v1", nullptr), "changed");
    EXPECT_EQ(folder.Read("data/a.ini"), original);
    // Dropping the cache discards the unsaved change, so the next read goes back to the disk.
    iniFreeAll();
    EXPECT_STREQ(iniGetString("data/a.ini", "main", "v1", nullptr), "one");

    // Saving a file that is not in the cache writes nothing and creates nothing.
    EXPECT_EQ(iniSave("never-used.ini"), 0);
    EXPECT_FALSE(folder.Exists("never-used.ini"));
    const int written = iniSave("data/a.ini");   // cached and unchanged: rewritten
    EXPECT_GT(written, 0);
    EXPECT_EQ(static_cast<int>(folder.Read("data/a.ini").size()), written);

    // A null section is written out under the default section's name. The result is the size in
    // bytes with the mark: 3 + 31 + 5 = 39.
    const int saved = iniSetInt("data/new.ini", nullptr, "n", 5, true);
    EXPECT_EQ(folder.Read("data/new.ini"), "\xEF\xBB\xBF[braskengine_default_section]\r\nn=5\r\n");
    EXPECT_EQ(saved, static_cast<int>(folder.Read("data/new.ini").size()));
    iniSetWideString("data/new.ini", "w", "t", u"Мир", true);
    EXPECT_EQ(std::u16string(iniGetWideString("data/new.ini", "w", "t", nullptr)), u"Мир");
    // Takes no save flag: the file on disk is rewritten at once.
    iniDeleteSection("data/new.ini", nullptr);
    EXPECT_EQ(folder.Read("data/new.ini"), "\xEF\xBB\xBF[w]\r\nt=Мир\r\n");
}

TEST_F(IniApiTest, FloatIsStoredWithSixDecimalsInAnyLocale)
{
    // This locale writes decimals with a comma, so formatting that followed it would store
    // 0,250000. If it is not installed, the checks still run in the current locale.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    iniSetFloat("f.ini", "s", "quarter", 0.25f, true);
    iniSetFloat("f.ini", "s", "big", 1.5f, true);
    EXPECT_STREQ(iniGetString("f.ini", "s", "quarter", nullptr), "0.250000");
    EXPECT_FLOAT_EQ(iniGetFloat("f.ini", "s", "quarter", 0.0f), 0.25f);
    EXPECT_EQ(folder.Read("f.ini"), "\xEF\xBB\xBF[s]\r\nquarter=0.250000\r\nbig=1.500000\r\n");
    // The locale belongs to the whole process, so it is reset before the skip below, which leaves
    // the function.
    std::setlocale(LC_ALL, "C");
    if (!comma)
        GTEST_SKIP() << "checked in the C locale only: no comma-decimal locale available";
}

TEST_F(IniApiTest, CacheKeysIgnoreCaseButNotSeparators)
{
    EXPECT_EQ(iniGetFile("data/a.ini"), iniGetFile("DATA/A.INI"));
    // The backslash spelling reaches the same file on disk but gets a cache entry of its own. A
    // change made through one name is not seen through the other, as the next two lines show.
    gINI* backslash = iniGetFile("data\\a.ini");
    EXPECT_NE(backslash, iniGetFile("data/a.ini"));
    iniSetString("data/a.ini", "main", "v1", "changed", false);
    EXPECT_STREQ(iniGetString("data\\a.ini", "main", "v1", nullptr), "one");
    EXPECT_EQ(iniFindFile("data/b.ini"), nullptr);
    // Matches the backslash entry made above, since only case is ignored.
    EXPECT_NE(iniFindFile("Data\\A.ini"), nullptr);
}

TEST_F(IniApiTest, ListSections)
{
    char names[64];
    // Each name ends in a zero and one more closes the list: 28 + 5 + 7 + 1 = 41 bytes. The
    // default section comes first because `top` stands before any header.
    const int n = iniListSections("data/a.ini", names, sizeof(names));
    EXPECT_EQ(std::string(names, static_cast<size_t>(n)),
              std::string("braskengine_default_section\0main\0points\0\0", 41));
}

TEST_F(IniApiTest, PointsAndCompoundKeys)
{
    gPoint p;
    iniGetPoint(&p, "data/a.ini", "points", "x", "y");
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -4);
    // Missing keys overwrite the point with 0 rather than leaving the earlier 3 and -4.
    iniGetPoint(&p, "data/a.ini", "points", "nx", "ny");
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // The key is prefix plus suffix, so "pos" and "X" read posX. The numbered form below joins
    // "count" and 2 the same way.
    iniGetPointIndexed(&p, "data/a.ini", "points", "pos", "X", "Y");
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
    EXPECT_EQ(iniGetIntIndexed("data/a.ini", "points", "pos", "Z"), 0);
    EXPECT_EQ(iniGetIntNumbered("data/a.ini", "points", "count", 2), 9);

    iniSetPoint("data/a.ini", "out", "x", "y", gPoint{1, 2});
    iniSetPointIndexed("data/a.ini", "out", "at", "X", "Y", gPoint{-5, 6});
    iniSetIntIndexed("data/a.ini", "out", "girl", "Delta0x", 11);
    // The key is "time" followed by the number, here time3.
    iniSetTimeNumbered("data/a.ini", "out", 3, 2500);
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "y", nullptr), "2");
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "atX", nullptr), "-5");
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "girlDelta0x", nullptr), "11");
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "time3", nullptr), "2500");
}

TEST_F(IniApiTest, ColoursTakeTheLowByteOfEachKey)
{
    iniSetString("data/a.ini", "c", "r", "300", false); // 0x12C: low byte 0x2C
    iniSetString("data/a.ini", "c", "g", "-1", false);  // 0xFF
    iniSetString("data/a.ini", "c", "b", "7", false);
    uint32_t colour = 1;
    iniGetColor(&colour, "data/a.ini", "c");
    // The bytes run alpha, red, green, blue from the top: 00, 2C, FF, 07.
    EXPECT_EQ(colour, 0x002CFF07u) << "a missing key is 0";
    iniGetColor(&colour, "data/a.ini", "absent");
    EXPECT_EQ(colour, 0u);
    // A null target must be tolerated; the call only has to return.
    iniGetColor(nullptr, "data/a.ini", "c");

    // Split by byte: 0x80 is alpha 128, 0xFF red 255, 0x10 green 16 and 0x02 blue 2. Values in
    // that range come back unchanged.
    iniSetColor("data/a.ini", "out", 0x80FF1002u);
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "a", nullptr), "128");
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "r", nullptr), "255");
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "g", nullptr), "16");
    EXPECT_STREQ(iniGetString("data/a.ini", "out", "b", nullptr), "2");
    iniGetColor(&colour, "data/a.ini", "out");
    EXPECT_EQ(colour, 0x80FF1002u);
}

} // namespace
