/*
 * Implements the owned narrow and 16-bit strings, each a single pointer to a private, terminated
 * copy. Copying constructors and assignments go through Set, while Append and operator+ build the
 * joined buffer themselves. Conversions between the two pass through a temporary buffer that is
 * released with memFree, whereas the strings' own buffers use new[] and delete[]; the two must not
 * be mixed. No length is stored, so every Length call scans for the terminator.
 */
#include "engine/base/gString.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/base/strText.h"

#include <cstdio>
#include <cstring>

namespace {

// Every empty text points at one of these and allocates nothing; they are never written.
const char kNoText[1] = {0};
const char16_t kNoWideText[1] = {0};

} // namespace

// gString

gString::gString() : m_text(const_cast<char*>(kNoText)) {}

// m_text must be null before Set runs, because Set deletes the old pointer unless it is the shared
// empty text.
gString::gString(const char* text) : m_text(nullptr)
{
    Set(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
}

// Exactly length characters are copied without looking for a terminator, so that many must be
// readable. A zero among them ends the text for Length: "ab\0c" with length 4 reports 2.
gString::gString(const char* text, int length) : m_text(nullptr)
{
    Set(text && length > 0 ? text : "", text && length > 0 ? length : 0);
}

gString::gString(const gString& other) : m_text(nullptr)
{
    Set(other.m_text, other.Length());
}

gString& gString::operator=(const gString& other)
{
    if (this != &other)
        Set(other.m_text, other.Length());
    return *this;
}

gString& gString::operator=(const char* text)
{
    if (text != m_text)
        Set(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
    return *this;
}

gString::~gString()
{
    // Compares addresses, not contents: the shared empty text is static and must not reach
    // delete[].
    if (m_text != kNoText)
        delete[] m_text;
}

void gString::Set(const char* text, int length)
{
    char* copy = const_cast<char*>(kNoText);
    if (length > 0) {
        copy = new char[length + 1];
        std::memcpy(copy, text, length);
        copy[length] = 0;
    }
    // Freed only after the copy is made, so text may point into this string's own buffer.
    if (m_text != kNoText)
        delete[] m_text;
    m_text = copy;
}

gString gString::FromInt(int value)
{
    // The longest int, -2147483648, needs 11 characters and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", value);
    return gString(digits);
}

void gString::AssignWide(const char16_t* text)
{
    if (!text || !text[0]) {
        Set("", 0);
        return;
    }
    char* utf8 = strToUtf8(text);
    Set(utf8, static_cast<int>(std::strlen(utf8)));
    memFree(utf8);
}

void gString::AssignWide(const gWString& text)
{
    AssignWide(text.c_str());
}

void gString::Append(const char* text)
{
    if (!text || !text[0])
        return;
    const int a = Length();
    const int b = static_cast<int>(std::strlen(text));
    char* joined = new char[a + b + 1];
    std::memcpy(joined, m_text, a);
    // Copies b + 1 bytes to bring the terminator along: "ab" and "cd" take 2 + 3 bytes of a 5-byte
    // buffer.
    std::memcpy(joined + a, text, b + 1);
    // Both parts are already copied, so appending a string to itself works.
    if (m_text != kNoText)
        delete[] m_text;
    m_text = joined;
}

int gString::Length() const
{
    return static_cast<int>(std::strlen(m_text));
}

// gWString

gWString::gWString() : m_text(const_cast<char16_t*>(kNoWideText)) {}

gWString::gWString(const char16_t* text) : m_text(nullptr)
{
    Set(text ? text : u"", wstrLength(text));
}

gWString::gWString(const char16_t* text, int length) : m_text(nullptr)
{
    Set(text && length > 0 ? text : u"", text && length > 0 ? length : 0);
}

gWString::gWString(const gWString& other) : m_text(nullptr)
{
    Set(other.m_text, other.Length());
}

gWString& gWString::operator=(const gWString& other)
{
    if (this != &other)
        Set(other.m_text, other.Length());
    return *this;
}

gWString& gWString::operator=(const char16_t* text)
{
    if (text != m_text)
        Set(text ? text : u"", wstrLength(text));
    return *this;
}

gWString::~gWString()
{
    if (m_text != kNoWideText)
        delete[] m_text;
}

void gWString::Set(const char16_t* text, int length)
{
    // Longer text is cut without notice, a limit the narrow Set doesn't have. It also applies to
    // AssignUtf8 and operator+, which end up here.
    if (length > kWideCopyMax)
        length = kWideCopyMax;
    char16_t* copy = const_cast<char16_t*>(kNoWideText);
    if (length > 0) {
        copy = new char16_t[length + 1];
        // memcpy counts bytes, so the length is scaled: 3 characters are 6 bytes.
        std::memcpy(copy, text, length * sizeof(char16_t));
        copy[length] = 0;
    }
    if (m_text != kNoWideText)
        delete[] m_text;
    m_text = copy;
}

void gWString::AssignUtf8(const char* text)
{
    if (!text || !text[0]) {
        Set(u"", 0);
        return;
    }
    char16_t* wide = strToWide(text);
    Set(wide, wstrLength(wide));
    memFree(wide);
}

void gWString::AssignUtf8(const gString& text)
{
    AssignUtf8(text.c_str());
}

gWString gWString::operator+(const gWString& other) const
{
    const int a = Length();
    const int b = other.Length();
    char16_t* joined = new char16_t[a + b + 1];
    std::memcpy(joined, m_text, a * sizeof(char16_t));
    std::memcpy(joined + a, other.m_text, (b + 1) * sizeof(char16_t));
    // The constructor makes its own copy through Set, so the joined buffer is still ours to
    // delete.
    gWString result(joined);
    delete[] joined;
    return result;
}

int gWString::Length() const
{
    return wstrLength(m_text);
}

gWString strAddTrailingSeparatorW(const char16_t* path, char16_t separator)
{
    const int n = wstrLength(path);
    // Either slash counts as a separator, whichever one was asked for: "a/" stays as it is, while
    // "a" with '/' becomes "a/". An empty path stays empty instead of turning into a root, and
    // testing n first keeps path[n - 1] in range.
    if (n == 0 || path[n - 1] == u'/' || path[n - 1] == u'\\')
        return gWString(path);
    const char16_t tail[2] = {separator, 0};
    return gWString(path) + gWString(tail);
}
