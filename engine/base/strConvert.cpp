/*
 * Converts text between encodings by decoding one character at a time to a code point and encoding
 * that again. The UTF-8 and UTF-16 converters make two passes over the input, one to add up the
 * exact output size and one to write, so both passes must decode alike. Code page 1251 goes to
 * UTF-16 directly, one unit per byte, and reaches UTF-8 by way of that wide text. The functions
 * that fill a caller's buffer convert into a temporary memAlloc buffer first, then cut and copy.
 */
#include "engine/base/strConvert.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code page 1251, bytes 0x80 to 0xBF (0xC0 to 0xFF are U+0410 to U+044F).
// 0x98 has no character in the code page and maps to U+0098.
// clang-format off
const char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// clang-format on

char16_t cp1251ToWide(unsigned char c)
{
    if (c < 0x80)
        return c;
    // The top 64 bytes run in step with Unicode: 0xE0 gives 0x0410 + 0x20 = U+0430. The bytes from
    // 0x80 to 0xBF have no such order and need the table, where 0xB9 is entry 57, U+2116.
    if (c >= 0xC0)
        return static_cast<char16_t>(0x0410 + (c - 0xC0));
    return kCp1251High[c - 0x80];
}

// Decodes one strict UTF-8 character; advances by the bytes used (1 on error).
char32_t decodeUtf8(const unsigned char* s, int n, int& used)
{
    const unsigned c = s[0];
    // Stays 1 on every error return, so the caller resumes at the very next byte and a damaged
    // sequence cannot swallow a good character after it. n must be at least 1, since s[0] is read
    // unchecked.
    used = 1;
    if (c < 0x80)
        return c;
    int extra;
    char32_t cp;
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
        // The smallest code point that needs this many bytes; a lower result is an overlong form
        // and is refused below.
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
        min = 0x10000;
    } else
        return kReplacement;
    // The sequence needs extra + 1 bytes. Testing this first keeps the loop from reading beyond
    // the n bytes given.
    if (extra >= n)
        return kReplacement;
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, values beyond Unicode and surrogates fail only here, after the whole
    // sequence was read, yet still consume one byte: C0 80 becomes two U+FFFD, one for each byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    used = extra + 1;
    return cp;
}

// Decodes one UTF-16 character; unpaired surrogates become U+FFFD.
char32_t decodeUtf16(const char16_t* s, int n, int& used)
{
    const char32_t c = s[0];
    used = 1;
    if (c < 0xD800 || c > 0xDFFF)
        return c;
    // Only a high surrogate directly followed by a low one makes a pair. A lone half consumes one
    // unit, so the unit after it is decoded on its own.
    if (c <= 0xDBFF && n > 1 && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
        used = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00);
    }
    return kReplacement;
}

// Must agree with encodeUtf8 for every code point, because wideToUtf8 sizes its buffer from this
// and the encoder checks no bounds.
int utf8Length(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

char* encodeUtf8(char32_t cp, char* out)
{
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

char16_t* encodeUtf16(char32_t cp, char16_t* out)
{
    if (cp < 0x10000) {
        *out++ = static_cast<char16_t>(cp);
    } else {
        // Leaves 20 bits, split ten and ten: U+1F600 gives 0xF600, so the halves are 0xD800 + 0x3D
        // = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return out;
}

char* emptyNarrow()
{
    char* p = static_cast<char*>(memAlloc(1));
    p[0] = 0;
    return p;
}

char16_t* emptyWide()
{
    char16_t* p = static_cast<char16_t*>(memAlloc(sizeof(char16_t)));
    p[0] = 0;
    return p;
}

// Both passes (length, then conversion) walk the same decoder.
char* wideToUtf8(const char16_t* text, int units)
{
    // A caller always receives a buffer it can read and must free, even when there is nothing to
    // convert.
    if (!text || units <= 0)
        return emptyNarrow();
    size_t length = 0;
    for (int i = 0; i < units;) {
        int used;
        length += utf8Length(decodeUtf16(text + i, units - i, used));
        i += used;
    }
    char* out = static_cast<char*>(memAlloc(length + 1));
    char* p = out;
    for (int i = 0; i < units;) {
        int used;
        p = encodeUtf8(decodeUtf16(text + i, units - i, used), p);
        i += used;
    }
    *p = 0;
    return out;
}

char16_t* utf8ToWide(const char* text, int bytes)
{
    if (!text || bytes <= 0)
        return emptyWide();
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t length = 0;
    for (int i = 0; i < bytes;) {
        int used;
        // Code points from 0x10000 up take a surrogate pair, so they count as two units, matching
        // encodeUtf16.
        length += decodeUtf8(s + i, bytes - i, used) >= 0x10000 ? 2 : 1;
        i += used;
    }
    char16_t* out = static_cast<char16_t*>(memAlloc((length + 1) * sizeof(char16_t)));
    char16_t* p = out;
    for (int i = 0; i < bytes;) {
        int used;
        p = encodeUtf16(decodeUtf8(s + i, bytes - i, used), p);
        i += used;
    }
    *p = 0;
    return out;
}

} // namespace

char* strToUtf8(const char16_t* text)
{
    return wideToUtf8(text, wstrLength(text));
}

char16_t* strToWide(const char* text)
{
    return utf8ToWide(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

char* strWideToUtf8N(const char16_t* text, int byteLength)
{
    // An odd last byte is dropped: byteLength 7 converts 3 units. Zero units inside the range are
    // converted like other characters and do not end the text.
    return wideToUtf8(text, byteLength / 2);
}

char16_t* strUtf8ToWideN(const char* text, int byteCount)
{
    return utf8ToWide(text, byteCount);
}

char16_t* strAnsiToWideN(const char* text, int byteCount)
{
    if (!text || byteCount <= 0)
        return emptyWide();
    char16_t* out = static_cast<char16_t*>(memAlloc((byteCount + 1) * sizeof(char16_t)));
    for (int i = 0; i < byteCount; ++i)
        out[i] = cp1251ToWide(static_cast<unsigned char>(text[i]));
    out[byteCount] = 0;
    return out;
}

char* strAnsiToUtf8(const char* text, int byteCount)
{
    char16_t* wide = strAnsiToWideN(text, byteCount);
    // For null or empty input, wide holds only its terminator, so the count must be 0 here too.
    // Otherwise one byte became one unit, and byteCount is the unit count.
    char* utf8 = wideToUtf8(wide, text && byteCount > 0 ? byteCount : 0);
    memFree(wide);
    return utf8;
}

int strUtf8SequenceLength(const char* bytes, int available)
{
    if (available <= 0)
        return 1;
    const unsigned c = static_cast<unsigned char>(bytes[0]);
    if (c < 0x80)
        return 1;
    int extra;
    if ((c & 0xE0) == 0xC0)
        extra = 1;
    else if ((c & 0xF0) == 0xE0)
        extra = 2;
    else if ((c & 0xF8) == 0xF0)
        extra = 3;
    else if ((c & 0xFE) == 0xF8)
        extra = 4;
    else
        return 0;
    // A sequence cut off by the end of the data counts as invalid: E2 82 with available 2 has
    // extra 2 and gives 0.
    if (extra >= available)
        return 0;
    for (int i = 1; i <= extra; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            return 0;
    return extra + 1;
}

bool strIsValidUtf8(const char* bytes, int length)
{
    // Looser than decodeUtf8: ED A0 80, an encoded surrogate, passes here but decodes to U+FFFD.
    for (int i = 0; i < length;) {
        const int n = strUtf8SequenceLength(bytes + i, length - i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

void strUtf8ToWideBuf(const char* text, char16_t* buffer, int size)
{
    if (!buffer || size < 1)
        return;
    char16_t* wide = strToWide(text);
    // The size passed on includes the terminator, so the limit is kWideCopyMax + 1. Comparing size
    // - 1 avoids an overflow at the largest int.
    wstrCopyWholeChars(buffer, wide, size - 1 < kWideCopyMax ? size : kWideCopyMax + 1);
    memFree(wide);
}

void strWideToUtf8Buf(const char16_t* text, char* buffer, int size)
{
    if (!buffer || size < 1)
        return;
    char* utf8 = strToUtf8(text);
    strCopyWholeChars(buffer, utf8, size);
    memFree(utf8);
}
