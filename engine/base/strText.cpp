/*
 * Copies, compares, measures and formats zero-terminated texts, mostly in buffers the caller owns;
 * only strAssign and strFree manage heap copies, through memAlloc and memFree. Null arguments are
 * checked before use. Size limits differ: some functions take the whole buffer size including the
 * terminator, while wstrCopyN takes the number of characters and writes the terminator beyond
 * them.
 */
#include "engine/base/strText.h"

#include "engine/base/memAlloc.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

inline int upperAscii(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

} // namespace

int strCompareNoCase(const char* a, const char* b)
{
    if (!a || !b)
        return 1;
    for (;; ++a, ++b) {
        // The signed cast puts bytes from 0x80 up below zero, so they sort before all ASCII text,
        // and before the terminator too.
        const int ca = upperAscii(static_cast<signed char>(*a));
        const int cb = upperAscii(static_cast<signed char>(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

const char* strCopyN(char* buffer, const char* text, int count)
{
    if (!buffer || !text || count < 1)
        return text;
    int i = 0;
    // One place is kept for the terminator: count 4 with "abcdef" stores "abc" and returns a
    // pointer to the "d", from which a caller can go on.
    for (; i < count - 1 && text[i]; ++i)
        buffer[i] = text[i];
    buffer[i] = 0;
    return text + i;
}

int strWholeCharsLength(const char* text, int length)
{
    if (!text || length < 1)
        return length < 0 ? 0 : length;
    int lead = length - 1; // the last byte that is not a continuation byte, at most 3 back
    while (lead > 0 && length - lead < 4 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
        --lead;
    // The lead byte tells how long its sequence should be. For E2 82 with length 2, lead is 0 and
    // needed is 3, but only 2 bytes are present, so the result is 0.
    const unsigned char b = static_cast<unsigned char>(text[lead]);
    const int needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length - lead < needed ? lead : length;
}

void strCopyWholeChars(char* buffer, const char* text, int size)
{
    if (!buffer || size < 1 || !text)
        return;
    int n = 0;
    while (n < size - 1 && text[n])
        ++n;
    // text[n] is the first byte left out; if it continues a sequence, n moves back to that
    // sequence's lead byte. The bytes 61 E2 82 AC with size 4 start at n = 3 and end at n = 1,
    // storing only "a".
    if (text[n]) { // cut: never end inside a UTF-8 sequence
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(buffer, text, static_cast<size_t>(n));
    buffer[n] = 0;
}

void wstrCopyWholeChars(char16_t* buffer, const char16_t* text, int size)
{
    if (!buffer || size < 1 || !text)
        return;
    int n = 0;
    while (n < size - 1 && text[n])
        ++n;
    if (text[n] && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
        --n; // cut: never split a surrogate pair
    std::memcpy(buffer, text, static_cast<size_t>(n) * sizeof(char16_t));
    buffer[n] = 0;
}

void wstrCopy(char16_t* buffer, const char16_t* text)
{
    wstrCopyN(buffer, text, kWideCopyMax);
}

void wstrCopyN(char16_t* buffer, const char16_t* text, int count)
{
    if (!buffer || !text)
        return;
    int i = 0;
    for (; i < count && text[i]; ++i)
        buffer[i] = text[i];
    buffer[i] = 0;
}

char16_t* wstrAppend(char16_t* buffer, const char16_t* text)
{
    if (!buffer || !text)
        return nullptr;
    // The buffer must already be terminated and have room for both texts, as no size is checked.
    char16_t* end = buffer + wstrLength(buffer);
    int i = 0;
    for (; text[i]; ++i)
        end[i] = text[i];
    end[i] = 0;
    return end;
}

int wstrLength(const char16_t* text)
{
    if (!text)
        return 0;
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

bool strIsAscii(const char* text)
{
    if (!text)
        return true;
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) & 0x80)
            return false;
    return true;
}

void strAssign(char** slot, const char* text)
{
    if (!slot)
        return;
    // The old text is freed before the new one is copied, so text must not point into it. This
    // also leaves the slot null when text is null.
    strFree(slot);
    if (!text)
        return;
    const size_t n = strnlen(text, 65534);
    char* copy = static_cast<char*>(memAlloc(n + 1));
    std::memcpy(copy, text, n);
    copy[n] = 0;
    *slot = copy;
}

void strFree(char** slot)
{
    if (slot && *slot) {
        memFree(*slot);
        *slot = nullptr;
    }
}

int strPrintf(char* buffer, int size, const char* format, ...)
{
    if (!buffer || size < 1 || !format)
        return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
    va_end(args);
    if (n < 0) {
        buffer[0] = 0;
        return 0;
    }
    // vsnprintf returns the uncut length: with size 8, a 10-character text returns 7, the
    // characters actually stored.
    return n < size ? n : size - 1;
}
