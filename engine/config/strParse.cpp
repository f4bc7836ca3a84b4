/*
 * Converts between decimal text and numbers without consulting the locale. Both parsers share one
 * front end: blanks, an optional sign, then digits gathered by readWrapping, which leaves the text
 * pointer on the first character it can't use. The formatters print with std::to_chars into a
 * local array, and writeChars then cuts and terminates the result in the caller's buffer.
 */
#include "engine/config/strParse.h"

#include <charconv>
#include <cstdint>

namespace {

const char* skipBlanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// Reads an optional sign; returns -1 or 1.
int readSign(const char*& text)
{
    if (*text == '-') {
        ++text;
        return -1;
    }
    if (*text == '+')
        ++text;
    return 1;
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal digits into a wrapping 32-bit integer.
int32_t readWrapping(const char*& text)
{
    // Unsigned arithmetic makes overflow wrap, where a signed integer would be undefined:
    // "4294967297" gives 1.
    uint32_t value = 0;
    for (; isDigit(*text); ++text)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    return static_cast<int32_t>(value);
}

void writeChars(char* buffer, int size, const char* begin, const char* end)
{
    if (!buffer || size < 1)
        return;
    int n = static_cast<int>(end - begin);
    // One byte is kept for the terminator: "12345" into size 4 is stored as "123".
    if (n > size - 1)
        n = size - 1;
    for (int i = 0; i < n; ++i)
        buffer[i] = begin[i];
    buffer[n] = 0;
}

} // namespace

int strParseInt(const char* text)
{
    if (!text)
        return 0;
    text = skipBlanks(text);
    const int sign = readSign(text);
    const uint32_t value = static_cast<uint32_t>(readWrapping(text));
    // Negating as unsigned keeps "-2147483648" defined, since that magnitude has no positive
    // int32_t.
    return static_cast<int32_t>(sign < 0 ? 0u - value : value);
}

float strParseFloat(const char* text)
{
    if (!text)
        return 0.0f;
    text = skipBlanks(text);
    const int sign = readSign(text);
    const int32_t whole = readWrapping(text);
    int64_t fraction = 0;
    int64_t divisor = 1;
    if (*text == '.') {
        ++text;
        for (int digits = 0; isDigit(*text); ++text, ++digits) {
            // Eighteen digits keep fraction and divisor within int64_t; later digits are still
            // consumed but dropped.
            if (digits < 18) {
                fraction = fraction * 10 + (*text - '0');
                divisor *= 10;
            }
        }
    }
    const float value = static_cast<float>(fraction) / static_cast<float>(divisor) +
                        static_cast<float>(whole);
    // The sign is applied last because whole is 0 for "-0.5" and could not carry it: (5 / 10 + 0)
    // * -1.
    return value * static_cast<float>(sign);
}

void strFormatInt(char* buffer, int size, int value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    writeChars(buffer, size, digits, result.ptr);
}

void strFormatFloat(char* buffer, int size, float value)
{
    char digits[400];   // the widest float in fixed notation with six decimals fits
    const auto result = std::to_chars(digits, digits + sizeof(digits),
                                      static_cast<double>(value), std::chars_format::fixed, 6);
    writeChars(buffer, size, digits, result.ec == std::errc() ? result.ptr : digits);
}
