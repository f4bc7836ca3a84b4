/*
 * Checks the conversions between UTF-8, UTF-16 and code page 1251, and the UTF-8 validity helpers.
 * The allocating converters return memory that the caller must give back with memFree, which the
 * two pointer aliases take care of. Malformed input is replaced rather than refused, and null
 * input still yields an allocated empty text. The buffer variants take the full size, terminator
 * included, and cut before a character that does not fit.
 */
#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/base/strText.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lets unique_ptr return the text through memFree; its default deleter would use delete on memory
// from another allocator.
struct MemDeleter {
    void operator()(void* p) const { memFree(p); }
};
using Utf8 = std::unique_ptr<char, MemDeleter>;
using Wide = std::unique_ptr<char16_t, MemDeleter>;

// Stops at the first zero unit, so texts with embedded zeros need the counted constructor instead.
std::u16string wide(const Wide& w)
{
    return std::u16string(w.get());
}

TEST(Utf8, WholeBmpRoundTrips)
{
    std::u16string all;
    // Starts at 1 because a zero would end the text, and leaves out the surrogates, which mean
    // something only in pairs. That makes 65535 - 2048 = 63487 characters.
    for (char32_t c = 1; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            all.push_back(static_cast<char16_t>(c));
    Utf8 utf8(strToUtf8(all.c_str()));
    EXPECT_TRUE(strIsValidUtf8(utf8.get(), static_cast<int>(std::strlen(utf8.get()))));
    Wide back(strToWide(utf8.get()));
    EXPECT_EQ(wide(back), all);
}

TEST(Utf8, SurrogatePairsRoundTrip)
{
    // The first pair gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the second is the highest
    // code point there is.
    const char16_t text[] = {0xD83D, 0xDE00, u'a', 0xDBFF, 0xDFFF, 0};   // U+1F600, U+10FFFF
    Utf8 utf8(strToUtf8(text));
    EXPECT_EQ(std::string(utf8.get()), "\xF0\x9F\x98\x80" "a" "\xF4\x8F\xBF\xBF");
    Wide back(strToWide(utf8.get()));
    EXPECT_EQ(wide(back), std::u16string(text));
}

TEST(Utf8, InvalidInputBecomesReplacement)
{
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    Utf8 utf8(strToUtf8(lone));
    EXPECT_EQ(std::string(utf8.get()), "a\xEF\xBF\xBD" "b");
    // \xFF gives one U+FFFD. The cut-off sequence \xE2\x82 gives one for each of its two bytes,
    // not one for the pair.
    Wide w(strToWide("x\xFFy\xE2\x82"));
    EXPECT_EQ(wide(w), u"x\uFFFDy\uFFFD\uFFFD");
}

TEST(Utf8, EmptyAndNullGiveTerminatorOnly)
{
    Utf8 a(strToUtf8(u""));
    Utf8 b(strToUtf8(nullptr));
    Wide c(strToWide(nullptr));
    EXPECT_EQ(a.get()[0], 0);
    EXPECT_EQ(b.get()[0], 0);
    EXPECT_EQ(c.get()[0], 0);
}

TEST(Utf8, CountedVariants)
{
    const char16_t text[] = u"abcd";
    // The count is in bytes of the wide text, not in characters.
    Utf8 two(strWideToUtf8N(text, 4));   // 4 bytes = 2 characters
    EXPECT_STREQ(two.get(), "ab");
    // The count decides the length here, so the zero in the middle is converted and the text goes
    // on behind it.
    Wide w(strUtf8ToWideN("abc\0de", 6));
    EXPECT_EQ(std::u16string(w.get(), 6), std::u16string(u"abc\0de", 6));
}

TEST(Utf8, SequenceLengthTable)
{
    struct Case { std::string bytes; int available; int expected; };
    // A sequence longer than the available bytes gives 0, but a plain ASCII byte gives 1 even with
    // none available. Lead bytes F8 and F9 count as five-byte sequences, FA does not.
    const Case cases[] = {
        {"a", 1, 1}, {"a", 0, 1}, {"\xC3\xA9", 2, 2}, {"\xC3\xA9", 1, 0},
        {"\xE2\x82\xAC", 3, 3}, {"\xF0\x9F\x98\x80", 4, 4}, {"\xF8\x80\x80\x80\x80", 5, 5},
        {"\xF9\x80\x80\x80\x80", 5, 5}, {"\xFA\x80\x80\x80\x80", 5, 0}, {"\x80", 1, 0},
        {"\xC3" "a", 2, 0}, {"\xFF", 1, 0},
        {"\xC0\x80", 2, 2},                       // overlong forms are not rejected
        {"\xED\xA0\x80", 3, 3},                   // nor are surrogates
    };
    for (const Case& c : cases)
        EXPECT_EQ(strUtf8SequenceLength(c.bytes.data(), c.available), c.expected)
            << "case of " << c.bytes.size() << " bytes";
}

TEST(Utf8, ValidityOfWholeTexts)
{
    EXPECT_TRUE(strIsValidUtf8("plain", 5));
    EXPECT_TRUE(strIsValidUtf8("\xD0\x9F\xD1\x80", 4));
    // \xCF announces a second byte, and \xF0 is not a continuation byte.
    EXPECT_FALSE(strIsValidUtf8("\xCF\xF0\xE8", 3));     // code page 1251 Cyrillic
    EXPECT_FALSE(strIsValidUtf8("ab\xE2\x82", 4));        // cut off by the end
}

TEST(Cp1251, EveryByteMatchesTheSystemTable)
{
    // Naming the byte order keeps iconv from writing a byte order mark, so `out` starts with the
    // character itself.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue;   // no character in the code page; the converter keeps U+0098
        char in[1] = {static_cast<char>(b)};
        char out[4] = {};
        char* pin = in;
        char* pout = out;
        size_t inLeft = 1, outLeft = sizeof(out);
        ASSERT_NE(iconv(cd, &pin, &inLeft, &pout, &outLeft), static_cast<size_t>(-1)) << b;
        // Low byte first. The unsigned casts matter: in U+0490 the low byte 0x90 would otherwise
        // be sign-extended over the high one.
        const char16_t expected = static_cast<char16_t>(
            static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
        Wide w(strAnsiToWideN(in, 1));
        EXPECT_EQ(w.get()[0], expected) << "byte " << b;
    }
    iconv_close(cd);
    Wide w(strAnsiToWideN("\x98", 1));
    EXPECT_EQ(w.get()[0], 0x98);
}

TEST(Cp1251, ToUtf8)
{
    Utf8 u(strAnsiToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2 \xB9", 8));   // "Привет №"
    EXPECT_EQ(std::string(u.get()), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x84\x96");
    // The count wins over the terminator, so zero bytes give an empty text.
    Utf8 empty(strAnsiToUtf8("abc", 0));
    EXPECT_EQ(empty.get()[0], 0);
}

TEST(BufferConversions, CutAtWholeCharacters)
{
    char narrow[6];
    std::memset(narrow, 'x', sizeof(narrow));
    strWideToUtf8Buf(u"ab\u041f\u041f", narrow, 5);     // a b П (2) П (2): only "abП" fits
    EXPECT_STREQ(narrow, "ab\xD0\x9F");
    // The byte just behind the given size of 5 must stay untouched.
    EXPECT_EQ(narrow[5], 'x');

    char16_t w[4];
    char16_t w2[5];
    strUtf8ToWideBuf("abc\xF0\x9F\x98\x80", w, 4);     // the pair would not fit
    EXPECT_EQ(std::u16string(w), u"abc");
    // Two letters, two units for the pair and the terminator fill the 5 exactly.
    strUtf8ToWideBuf("ab\xF0\x9F\x98\x80", w2, 5);
    EXPECT_EQ(std::u16string(w2), u"ab\U0001F600");
}

} // namespace
