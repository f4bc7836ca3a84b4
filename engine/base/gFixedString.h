// Fixed-size text buffers: N characters (terminator included) followed by the length.
// Writes never pass the buffer: text that does not fit is cut at a whole character (never inside
// a UTF-8 sequence or a surrogate pair) and terminated.
// Both format printf-style through gFixedFormat; gFixedWString takes a narrow format and
// appends its UTF-16 form. Assigning a text that differs only in ASCII letter case keeps
// the current one.
#pragma once

#include "engine/base/strConvert.h"
#include "engine/base/strText.h"
#include "engine/base/memAlloc.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// printf-style formatting shared by the buffers: Derived supplies AppendFormatV (which
// appends and returns the characters written) and Clear.
template <class Derived> class gFixedFormat {
public:
    // printf-style at the current end; the length grows by the characters written.
    int AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        const int n = static_cast<Derived*>(this)->AppendFormatV(format, args);
        va_end(args);
        return n;
    }

    // Empties the buffer, then formats.
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        static_cast<Derived*>(this)->Clear();
        va_list args;
        va_start(args, format);
        const int n = static_cast<Derived*>(this)->AppendFormatV(format, args);
        va_end(args);
        return n;
    }
};

template <int N> class gFixedString : public gFixedFormat<gFixedString<N>> {
    static_assert(N > 1, "room for one character and the terminator");

public:
    gFixedString() { m_text[0] = 0; }
    gFixedString(const char* text)
    {
        m_text[0] = 0;
        Set(text);
    }

    // Copies only when the texts differ without regard to ASCII letter case.
    gFixedString& operator=(const gFixedString& other)
    {
        if (strCompareNoCase(m_text, other.m_text) != 0) {
            std::memcpy(m_text, other.m_text, sizeof(m_text));
            m_length = other.m_length;
        }
        return *this;
    }
    gFixedString(const gFixedString& other) = default;

    void Set(const char* text)
    {
        strCopyWholeChars(m_text, text ? text : "", N);
        m_length = static_cast<int>(std::strlen(m_text));
    }

    int AppendFormatV(const char* format, va_list args)
    {
        const int room = N - m_length;
        int n = std::vsnprintf(m_text + m_length, static_cast<size_t>(room), format, args);
        if (n < 0) {
            m_text[m_length] = 0;
            return 0;
        }
        if (n > room - 1) { // cut: never inside a character
            n = strWholeCharsLength(m_text + m_length, room - 1);
            m_text[m_length + n] = 0;
        }
        m_length += n;
        return n;
    }

    void Clear()
    {
        m_text[0] = 0;
        m_length = 0;
    }
    const char* c_str() const { return m_text; }
    operator const char*() const { return m_text; }
    int Length() const { return m_length; }
    static constexpr int Capacity() { return N; }

private:
    char m_text[N];
    int m_length = 0;
};

template <int N> class gFixedWString : public gFixedFormat<gFixedWString<N>> {
    static_assert(N > 1, "room for one character and the terminator");

public:
    gFixedWString() { m_text[0] = 0; }

    // Copies only when the texts differ without regard to ASCII letter case.
    gFixedWString& operator=(const gFixedWString& other)
    {
        if (!SameIgnoringCase(m_text, other.m_text)) {
            std::memcpy(m_text, other.m_text, sizeof(m_text));
            m_length = other.m_length;
        }
        return *this;
    }
    gFixedWString(const gFixedWString& other) = default;

    // Copies text at the current end (at most 65535 characters, cut to fit, never between the
    // halves of a surrogate pair).
    void Append(const char16_t* text)
    {
        if (!text)
            return;
        int i = 0;
        while (text[i] && i < kWideCopyMax && m_length < N - 1)
            m_text[m_length++] = text[i++];
        if (text[i] && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF)
            --m_length; // the cut fell after a high surrogate
        m_text[m_length] = 0;
    }

    void AppendSpace() { Append(u" "); }

    void AppendInt(int value)
    {
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%d", value);
        char16_t wide[16];
        int i = 0;
        for (; digits[i]; ++i)
            wide[i] = static_cast<char16_t>(digits[i]);
        wide[i] = 0;
        Append(wide);
    }

    int AppendFormatV(const char* format, va_list args)
    {
        char narrow[4 * N];
        std::vsnprintf(narrow, sizeof(narrow), format, args);
        char16_t* wide = strToWide(narrow);
        const int before = m_length;
        Append(wide);
        memFree(wide);
        return m_length - before;
    }

    void Clear()
    {
        m_text[0] = 0;
        m_length = 0;
    }
    const char16_t* c_str() const { return m_text; }
    operator const char16_t*() const { return m_text; }
    int Length() const { return m_length; }
    static constexpr int Capacity() { return N; }

private:
    static bool SameIgnoringCase(const char16_t* a, const char16_t* b)
    {
        const auto upper = [](char16_t c) {
            return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
        };
        for (;; ++a, ++b) {
            if (upper(*a) != upper(*b))
                return false;
            if (*a == 0)
                return true;
        }
    }

    char16_t m_text[N];
    int m_length = 0;
};
