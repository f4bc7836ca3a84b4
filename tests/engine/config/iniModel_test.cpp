/*
 * Checks how INI text becomes a model of sections and keys, and how that model is searched, listed
 * and changed. The tests load fixture files, parse text held in memory, or call the line reader
 * directly, then compare a text dump of the model with the expected one. Message boxes and
 * standard output are captured, so the reports of the parser are compared as exact strings. Log
 * level, box hook and singletons are shared by the whole process, which is why the fixture resets
 * them after each test.
 */
#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/gIni.h"
#include "iniTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One expected dump serves four encodings, so it is written as UTF-8 with plain line feeds
// whatever the input used. The order of sections and keys counts, because the dump is compared as
// a single string.
const char kModel[] =
    "[braskengine_default_section]\n"
    "title=Привет\n"
    "[Main]\n"
    "X=11\n"
    "Name=Мир\n"
    "y=20\n"
    "[Второй]\n"
    "empty=\n"
    "quote=\"abc\"\n"
    "note=a;b\n";

class IniModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        captureBoxes();
    }
    // Tests here set the log level to values from 0 to 4 and do not restore it themselves; without
    // this reset the next test would inherit the level and the box hook.
    void TearDown() override
    {
        osSetMessageBoxHook(nullptr);
        logSetLevel(kLogLevelUnread);
        appDestroySingletons();
    }
};

TEST_F(IniModelTest, FourEncodingsGiveOneModel)
{
    const struct {
        const char* file;
        bool warns;
    } fixtures[] = {
        {"model-utf16le.ini", false},
        {"model-utf8-bom.ini", false},
        {"model-utf8.ini", true},
        {"model-cp1251.ini", true},
    };
    // Model and log are both checked per file: the two files with a signature must load silently
    // at level 1, the two without must give exactly one warning that names the path.
    for (const auto& fixture : fixtures) {
        const std::string path = std::string(BRASK_FIXTURES) + "/ini/" + fixture.file;
        logSetLevel(1);
        // Capture has to start before the constructor, since loading, and so the warning, happens
        // inside it.
        testing::internal::CaptureStdout();
        gINI ini(path.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(dumpModel(ini), kModel) << fixture.file;
        EXPECT_TRUE(ini.IsLoadComplete()) << fixture.file;
        EXPECT_FALSE(ini.IsDirty()) << fixture.file;
        const std::string warning =
            "Performance warning: please use utf-8 or utf-16 files with signatures (" + path + ")\n";
        EXPECT_EQ(log, fixture.warns ? warning : "") << fixture.file;
    }
    EXPECT_TRUE(capturedBoxes().empty());
}

TEST_F(IniModelTest, MissingFileIsEmptyAndLogged)
{
    logSetLevel(0);
    testing::internal::CaptureStdout();
    gINI ini("no-such-file.ini");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot load ini from file (no-such-file.ini)\n");
    // A failed load leaves a usable object with no sections. Even the default section is absent,
    // so looking it up with null gives null and callers must check.
    EXPECT_EQ(ini.SectionCount(), 0);
    EXPECT_EQ(ini.FindSection("main"), nullptr);
    EXPECT_EQ(ini.FindSection(nullptr), nullptr);
}

// The separator is a run of blanks and equals signs after the key: "key==value" gives "value",
// while in "key =  a = b" the second equals sign comes after the value has begun and stays in it.
// A semicolon starts a comment at the start of a line, not inside a value.
TEST_F(IniModelTest, ReadLineSplitsKeyAndValue)
{
    const struct {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"key = value", "key", "value"},
        {"key=value", "key", "value"},
        {"key==value", "key", "value"},
        {"key    value  \t", "key", "value"},
        {"\t key =  a = b ", "key", "a = b"},
        {"key", "key", ""},
        {"key=", "key", ""},
        {"key =", "key", ""},
        {"key=;not a comment", "key", ";not a comment"},
        {"key=\"quoted\"", "key", "\"quoted\""},
        {"  ; comment = x", "", ""},
        {"= value", "", "value"},   // an empty key: the parser skips the line
        {"", "", ""},
        {"[Sec] rest", "[Sec]", "rest"},
    };
    for (const auto& c : cases) {
        std::string_view key;
        std::string_view value;
        const std::string line = c.line;
        // None of these lines has a line break, so the count returned is the full length, even for
        // comments and empty lines.
        EXPECT_EQ(iniReadLine(line.data(), static_cast<int>(line.size()), key, value),
                  static_cast<int>(line.size()));
        EXPECT_EQ(key, c.key) << '"' << c.line << '"';
        EXPECT_EQ(value, c.value) << '"' << c.line << '"';
    }
}

TEST_F(IniModelTest, ReadLineConsumesEveryLineBreak)
{
    const std::string text = "a=1\r\n\r\n\nb=2\rc";
    std::string_view key;
    std::string_view value;
    // The count covers the line, its break and the empty lines after it: 3 characters of "a=1"
    // plus 5 of breaks make 8, where the next call starts. There "b=2" and a lone carriage return
    // make 4.
    EXPECT_EQ(iniReadLine(text.data(), static_cast<int>(text.size()), key, value), 8);
    EXPECT_EQ(key, "a");
    EXPECT_EQ(iniReadLine(text.data() + 8, static_cast<int>(text.size()) - 8, key, value), 4);
    EXPECT_EQ(value, "2");

    const std::u16string wide = u"ключ = значение\r\nx";
    std::u16string_view wideKey;
    std::u16string_view wideValue;
    // Counted in 16-bit units, not bytes: 4 for the key, 3 for the separator, 8 for the value and
    // 2 for the break make 17.
    EXPECT_EQ(iniReadLine(wide.data(), static_cast<int>(wide.size()), wideKey, wideValue), 17);
    EXPECT_EQ(wideKey, u"ключ");
    EXPECT_EQ(wideValue, u"значение");
}

// A header is read as a key first, so a blank or equals sign cuts it before its closing bracket
// and makes it invalid. A valid name runs from the first character to the next closing bracket:
// "[a]]" gives "a", and "[[a]" gives "[a".
TEST_F(IniModelTest, InvalidHeadersStopTheParse)
{
    const struct {
        const char* header;
        const char* section;   // null: invalid, the box shows the key as read
        const char* shown;
    } cases[] = {
        {"[a b]", nullptr, "[a"},
        {"[a=b]", nullptr, "[a"},
        {"[]", nullptr, "[]"},
        {"[", nullptr, "["},
        {"[ ]", nullptr, "["},
        {"[]x]", nullptr, "[]x]"},
        {"[\tx]", nullptr, "["},
        {"[main] trailing text", "main", nullptr},
        {"[ab]cd", "ab", nullptr},
        {"[a]]", "a", nullptr},
        {"[[a]", "[a", nullptr},
    };
    for (const auto& c : cases) {
        // Boxes pile up across cases, and the check below expects exactly one.
        capturedBoxes().clear();
        // Keys on both sides of the header and a later section show where parsing stopped: k0 must
        // survive in each invalid case, k1 and [after] must not.
        const std::string text = std::string("k0=1\r\n") + c.header + "\r\nk1=2\r\n[after]\r\nk2=3\r\n";
        auto ini = parseIni(text, "bad.ini");
        if (c.section) {
            EXPECT_TRUE(ini->IsLoadComplete()) << c.header;
            EXPECT_TRUE(capturedBoxes().empty()) << c.header;
            gIniSection* section = ini->FindSection(c.section);
            ASSERT_NE(section, nullptr) << c.header;
            EXPECT_NE(section->FindKey("k1"), nullptr) << c.header;
            EXPECT_NE(ini->FindSection("after"), nullptr) << c.header;
            continue;
        }
        EXPECT_FALSE(ini->IsLoadComplete()) << c.header;
        EXPECT_EQ(dumpModel(*ini), "[braskengine_default_section]\nk0=1\n") << c.header;
        ASSERT_EQ(capturedBoxes().size(), 1u) << c.header;
        EXPECT_EQ(capturedBoxes()[0].caption,
                  "gINI::ParseBraskBuffer::Invalid section detected in file bad.ini");
        EXPECT_EQ(capturedBoxes()[0].text, c.shown);
        EXPECT_EQ(capturedBoxes()[0].type, OS_MB_OKCANCEL);
    }
}

TEST_F(IniModelTest, InvalidHeaderIn16BitText)
{
    const std::u16string text = u"a=1\r\n[б в]\r\nb=2\r\n";
    std::string bytes = "\xFF\xFE";
    // Low byte first, to match the mark FF FE: "б" (U+0431) becomes 31 04. The box text is still
    // expected in UTF-8.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    auto ini = parseIni(bytes);
    EXPECT_FALSE(ini->IsLoadComplete());
    EXPECT_EQ(dumpModel(*ini), "[braskengine_default_section]\na=1\n");
    ASSERT_EQ(capturedBoxes().size(), 1u);
    EXPECT_EQ(capturedBoxes()[0].text, "[б");
}

TEST_F(IniModelTest, ReopenedSectionsAndRepeatedKeys)
{
    auto ini = parseIni(
        "\xEF\xBB\xBF[Sounds]\r\nA=1\r\n[other]\r\nz=0\r\n[SOUNDS]\r\nb=2\r\na=3\r\n"
        "[braskengine_default_section]\r\nd=4\r\n");
    // Names match without regard to case. The reopened section keeps its first spelling and place,
    // while the repeated key keeps its place but takes the new spelling and value: "A=1" becomes
    // "a=3", ahead of b.
    EXPECT_EQ(dumpModel(*ini),
              "[Sounds]\na=3\nb=2\n[other]\nz=0\n[braskengine_default_section]\nd=4\n");
    EXPECT_EQ(ini->FindSection("sounds"), ini->FindSection("SoUnDs"));
    EXPECT_EQ(ini->FindSection(""), ini->FindSection(nullptr));
    EXPECT_EQ(ini->FindSection(nullptr)->FindKey("D"), ini->FindSection(nullptr)->FindKey("d"));

    char names[64];
    const int n = ini->ListSections(names, sizeof(names));
    // Each name ends in a zero and one more zero ends the list: 7 + 6 + 28 + 1 = 42. The length is
    // passed explicitly because the literal holds zeros.
    EXPECT_EQ(std::string(names, static_cast<size_t>(n)),
              std::string("Sounds\0other\0braskengine_default_section\0\0", 42));
    // Two names take 13 bytes and the closing zero makes 14; the third needs 28 more, so it is
    // left out whole, not cut.
    EXPECT_EQ(ini->ListSections(names, 15), 14);   // only the names that fit, never past size
    EXPECT_EQ(std::string(names, 14), std::string("Sounds\0other\0\0", 14));
    EXPECT_EQ(ini->ListSections(names, 1), 1);
    EXPECT_EQ(names[0], 0);

    ini->RemoveSection("OTHER");
    EXPECT_TRUE(ini->IsDirty());
    EXPECT_EQ(ini->FindSection("other"), nullptr);
    EXPECT_EQ(ini->SectionCount(), 2);
    ini->AddSection("other");
    // A section added again after removal goes to the end, index 2 here, not to its former place.
    EXPECT_EQ(ini->SectionAt(2)->GetName(), std::string("other"));
    EXPECT_EQ(ini->AddSection("SOUNDS"), ini->FindSection("sounds"));
}

TEST_F(IniModelTest, KeyFormsAreMadeOnDemand)
{
    gIniKey narrow("k", "Привет");
    EXPECT_EQ(std::u16string(narrow.GetValueW()), u"Привет");
    gIniKey wide("k", u"Мир");
    EXPECT_STREQ(wide.GetValue(), "Мир");
    gIniSection section("s");
    section.SetKey(new gIniKey("Key", "1"));
    section.SetKey(new gIniKey("KEY", u"2"));
    // The second key replaces the first although the case differs, and brings its own name along.
    // Its value was given in wide form, so the narrow "2" read below has to be converted from it.
    ASSERT_EQ(section.KeyCount(), 1);
    EXPECT_STREQ(section.KeyAt(0)->GetName(), "KEY");
    EXPECT_STREQ(section.KeyAt(0)->GetValue(), "2");   // the old narrow form is gone
}

TEST_F(IniModelTest, KeyWithoutValueWarnsAtLevelFour)
{
    gINI ini("memory.ini");
    const std::string text = "\xEF\xBB\xBF" "lonely\r\n";
    logSetLevel(4);
    testing::internal::CaptureStdout();
    // The load gives the first expected message and the key built directly below gives the second;
    // their wording differs.
    ini.LoadFromMemory(text.data(), static_cast<int>(text.size()));
    gIniKey wide("w", u"");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "(gIniKey): Key wihout a value (lonely)!\n"
                   "Warning (gIniKey): Key wihout a value (Brask)!\n");
    ASSERT_NE(ini.FindSection(nullptr)->FindKey("lonely"), nullptr);
    logSetLevel(3);
    testing::internal::CaptureStdout();
    ini.LoadFromMemory(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(IniModelTest, WideKeysAndValuesKeepTheirFirst65535Characters)
{
    const auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    };
    {
        // The extra byte makes the length odd, leaving half a character at the end.
        auto ini = parseIni(utf16(u"k=" + std::u16string(70000, u'я')) + 'x');   // odd byte ignored
        const char16_t* value = ini->FindSection(nullptr)->FindKey("k")->GetValueW();
        EXPECT_EQ(std::u16string(value).size(), 65535u);
    }
    {
        auto ini = parseIni(utf16(std::u16string(70000, u'k') + u"=v"));
        const gIniSection* section = ini->FindSection(nullptr);
        ASSERT_NE(section, nullptr);
        ASSERT_EQ(section->KeyCount(), 1);
        // The 4465 characters over the limit are dropped, not turned into a second key, and the
        // value after the equals sign is still found.
        EXPECT_EQ(std::string(section->KeyAt(0)->GetName()), std::string(65535, 'k'));
        EXPECT_STREQ(section->KeyAt(0)->GetValue(), "v");
    }
}

} // namespace
