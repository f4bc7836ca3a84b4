/*
 * Checks the narrow and wide string helpers, the growing string classes and the fixed-size ones.
 * Most cases sit at a limit: a size that includes the terminator, a length cap, or a source that
 * lies inside the target. The fixed strings cut before a character that would not fit and return
 * how many units they added. Expected counts are therefore bytes for narrow text and UTF-16 units
 * for wide text.
 */
#include "engine/base/gFixedString.h"
#include "engine/base/gString.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(strCompareNoCase, Table)
{
    struct Case { const char* a; const char* b; int expected; };
    // Results are exactly -1, 0 or 1. A null on either side gives 1, so swapping the arguments
    // does not always flip the sign.
    const Case cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"abc", "ab", 1}, {"ab", "abc", -1},
        {nullptr, "a", 1}, {"a", nullptr, 1}, {"", "", 0},
        {"\xC0", "A", -1},      // bytes from 128 up sort below ASCII (signed chars)
        {"[", "a", 1},          // '[' (0x5B) is above 'A' once letters are upper-cased
    };
    for (const Case& c : cases)
        EXPECT_EQ(strCompareNoCase(c.a, c.b), c.expected)
            << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
}

TEST(strCopyN, StopsAtCountMinusOne)
{
    char buffer[8] = "zzzzzzz";
    const char* source = "abcdef";
    // The count includes the terminator, so 4 copies three characters. The result points at the
    // first source character not copied.
    const char* stop = strCopyN(buffer, source, 4);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(stop, source + 3);
    // With no target or no room nothing is consumed, so the source comes back unchanged.
    EXPECT_EQ(strCopyN(nullptr, source, 4), source);
    EXPECT_EQ(strCopyN(buffer, source, 0), source);
}

TEST(WideHelpers, CopyAndAppend)
{
    char16_t buffer[16] = u"ab";
    char16_t* tail = wstrAppend(buffer, u"cd");
    // The result is where the appended text begins, not the start of the buffer.
    EXPECT_EQ(tail, buffer + 2);
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    // Unlike strCopyN, this count leaves out the terminator: 2 copies two characters and then ends
    // the text.
    wstrCopyN(buffer, u"xyz", 2);
    EXPECT_EQ(std::u16string(buffer), u"xy");
    EXPECT_EQ(wstrAppend(nullptr, u"a"), nullptr);
}

TEST(strPrintf, NeverWritesPastSize)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    // Returns the 4 characters stored, where snprintf would return the 9 that "12-abcdef" needs.
    EXPECT_EQ(strPrintf(buffer, 5, "%d-%s", 12, "abcdef"), 4);
    EXPECT_STREQ(buffer, "12-a");
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(strPrintf(buffer, 8, "%d", 7), 1);
}

TEST(strAssign, CopiesAndFrees)
{
    // The slot must start as null or hold an earlier strAssign result, because assigning replaces
    // the text it owns.
    char* slot = nullptr;
    strAssign(&slot, "first");
    EXPECT_STREQ(slot, "first");
    strAssign(&slot, "second");
    EXPECT_STREQ(slot, "second");
    strAssign(&slot, nullptr);
    EXPECT_EQ(slot, nullptr);
    std::string longText(70000, 'q');
    strAssign(&slot, longText.c_str());
    // Longer text is cut without an error: 70000 characters become 65534.
    EXPECT_EQ(std::strlen(slot), 65534u);
    strFree(&slot);
    EXPECT_EQ(slot, nullptr);
}

TEST(gString, CopiesAppendAndConversions)
{
    gString a("abc");
    gString b = a;
    b.Append("def");
    EXPECT_STREQ(a.c_str(), "abc");
    EXPECT_STREQ(b.c_str(), "abcdef");
    b = b;
    EXPECT_STREQ(b.c_str(), "abcdef");
    // The source points into b's own buffer, so it must be copied before that buffer is reused or
    // released.
    b = b.c_str() + 3;      // assigning a tail of itself
    EXPECT_STREQ(b.c_str(), "def");
    EXPECT_STREQ(gString(nullptr).c_str(), "");
    EXPECT_STREQ(gString::FromInt(-125).c_str(), "-125");

    gString w;
    w.AssignWide(u"\u041f\u0440\u0438");
    EXPECT_STREQ(w.c_str(), "\xD0\x9F\xD1\x80\xD0\xB8");
    w.AssignWide(u"");
    EXPECT_STREQ(w.c_str(), "");
}

TEST(gWString, CapsAt65535AndJoins)
{
    std::u16string longText(70000, u'x');
    gWString w(longText.c_str());
    // This cap is one higher than the one strAssign applies to narrow text. Copying a string
    // already at the cap loses nothing more.
    EXPECT_EQ(w.Length(), 65535);
    gWString copy;
    copy = w;
    EXPECT_EQ(copy.Length(), 65535);

    gWString u;
    u.AssignUtf8("\xD0\x9F!");
    EXPECT_EQ(std::u16string(u.c_str()), u"\u041f!");
    EXPECT_EQ(std::u16string((gWString(u"ab") + gWString(u"cd")).c_str()), u"abcd");
    EXPECT_EQ(gWString(nullptr).Length(), 0);
}

TEST(strAddTrailingSeparatorW, Table)
{
    struct Case { const char16_t* path; std::u16string expected; };
    // Either slash counts as a separator already present. Empty and null paths stay empty, since a
    // lone separator would turn "no folder" into a root.
    const Case cases[] = {
        {u"", u""}, {u"a", u"a\\"}, {u"a/", u"a/"}, {u"a\\", u"a\\"}, {nullptr, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(strAddTrailingSeparatorW(c.path, u'\\').c_str()), c.expected);
}

TEST(gFixedString, FormattingIsBounded)
{
    gFixedString<8> s;
    s.Format("%d", 123);
    EXPECT_STREQ(s.c_str(), "123");
    // Seven characters fit and three are used, so four are added and four returned. Once full, the
    // next append returns 0.
    EXPECT_EQ(s.AppendFormat("%s", "abcdefgh"), 4);   // 7 characters fit
    EXPECT_STREQ(s.c_str(), "123abcd");
    EXPECT_EQ(s.Length(), 7);
    EXPECT_EQ(s.AppendFormat("x"), 0);
    s.Format("%s", "z");
    EXPECT_STREQ(s.c_str(), "z");
    EXPECT_EQ(s.Length(), 1);
}

// "\xD0\x9F\xD1\x80" is "Пр" (two bytes each), "\xF0\x9F\x98\x80" one four-byte character.
TEST(gFixedString, TextIsCutAtAWholeCharacter)
{
    gFixedString<3> three;
    // Two bytes fit. "a" takes one and the next character needs two, so it is dropped whole.
    EXPECT_EQ(three.Format("%s", "a\xD0\x9F\xD1\x80"), 1);
    EXPECT_STREQ(three.c_str(), "a");
    EXPECT_EQ(three.Length(), 1);
    EXPECT_STREQ(gFixedString<3>("a\xD0\x9F\xD1\x80").c_str(), "a");
    EXPECT_STREQ(gFixedString<4>("a\xD0\x9F\xD1\x80").c_str(), "a\xD0\x9F");
    // The four-byte character fills the room exactly and "z" is cut. With one byte less, below,
    // nothing fits and the text is empty.
    EXPECT_STREQ(gFixedString<5>("\xF0\x9F\x98\x80z").c_str(), "\xF0\x9F\x98\x80");
    EXPECT_STREQ(gFixedString<4>("\xF0\x9F\x98\x80z").c_str(), "");

    gFixedString<6> s("ab");
    // Five bytes fit and two are used. The first Cyrillic letter takes two of the remaining three,
    // and the second does not fit the last one.
    EXPECT_EQ(s.AppendFormat("%s", "\xD0\x9F\xD1\x80"), 2);
    EXPECT_STREQ(s.c_str(), "ab\xD0\x9F");
    EXPECT_EQ(s.Length(), 4);
    EXPECT_EQ(s.AppendFormat("%s", "\xF0\x9F\x98\x80"), 0);
    EXPECT_EQ(s.AppendFormat("%d", 12), 1) << "plain text still fills the room";
    EXPECT_STREQ(s.c_str(), "ab\xD0\x9F" "1");

    gFixedWString<3> w;
    // Two units fit, but "a" and the pair need three, so the pair is left out as a whole.
    w.Append(u"a\U0001F600");
    EXPECT_EQ(std::u16string(w.c_str()), u"a") << "never half a surrogate pair";
    EXPECT_EQ(w.Length(), 1);
    // The format and its arguments are UTF-8 even for the wide string, while the result counts
    // UTF-16 units.
    EXPECT_EQ(w.Format("%s", "a\xF0\x9F\x98\x80"), 1);
    EXPECT_EQ(std::u16string(w.c_str()), u"a");
    gFixedWString<4> room;
    room.Append(u"a\U0001F600b");
    EXPECT_EQ(std::u16string(room.c_str()), u"a\U0001F600");
}

TEST(gFixedString, AssignmentIgnoresCaseOnlyDifferences)
{
    gFixedString<12> s("abc");
    // Assignment does nothing when the texts differ only in ASCII letter case, so the old spelling
    // stays. Code that needs the new spelling cannot rely on it.
    s = gFixedString<12>("ABC");
    EXPECT_STREQ(s.c_str(), "abc");
    s = gFixedString<12>("abd");
    EXPECT_STREQ(s.c_str(), "abd");

    gFixedWString<12> w;
    w.Append(u"abc");
    gFixedWString<12> other;
    other.Append(u"ABC");
    w = other;
    EXPECT_EQ(std::u16string(w.c_str()), u"abc");
    // One real difference is enough to copy the whole text, which now brings the upper-case
    // letters along.
    other.Append(u"\u042f");   // differs beyond ASCII letter case
    w = other;
    EXPECT_EQ(std::u16string(w.c_str()), u"ABC\u042f");
    EXPECT_EQ(w.Length(), 4);
}

TEST(gFixedWString, AppendsAreBounded)
{
    gFixedWString<10> w;
    w.Append(u"Hut");
    w.AppendSpace();
    w.AppendInt(-42);
    EXPECT_EQ(std::u16string(w.c_str()), u"Hut -42");
    EXPECT_EQ(w.Length(), 7);
    // Nine units fit and "Hut -42" takes seven, leaving room for "ab".
    w.Append(u"abcdef");
    EXPECT_EQ(std::u16string(w.c_str()), u"Hut -42ab");
    EXPECT_EQ(w.Length(), 9);
    w.Format("%s %d", "\xD0\x9F", 5);
    EXPECT_EQ(std::u16string(w.c_str()), u"\u041f 5");
}

} // namespace
