// Line reading and parsing into sections and keys (8-bit and 16-bit text alike).
#include "engine/config/gIni.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/base/strText.h"
#include "engine/files/filePath.h"
#include "platform/os/osMessageBox.h"

#include <string>

namespace {

// Plain comparisons serve both character types and do not depend on the locale.
template <class Char>
inline bool isIniSpace(Char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Returns at least 1 when count is above 0, which keeps the loop in Parse moving. A whole run of
// CR and LF is consumed at once, so CR LF pairs and empty lines need no care of their own.
template <class Char, class View>
int readLine(const Char* text, int count, View& key, View& value)
{
    key = View();
    value = View();
    int end = 0;
    while (end < count && text[end] != '\r' && text[end] != '\n')
        ++end;
    int next = end;
    while (next < count && (text[next] == '\r' || text[next] == '\n'))
        ++next;

    int i = 0;
    while (i < end && isIniSpace(text[i]))
        ++i;
    // Only a ";" that comes first is a comment: "a=1 ;x" has the value "1 ;x".
    if (i < end && text[i] == ';')
        return next;
    int k = i;
    while (k < end && !isIniSpace(text[k]) && text[k] != '=')
        ++k;
    key = View(text + i, static_cast<size_t>(k - i));
    if (k < end) {
        ++k;   // the one separator after the key
        // For "title = two words " the key is "title", this loop passes the "= " and the trim
        // below leaves "two words". A value therefore cannot begin with a blank or "=": "a==b"
        // reads as "b".
        while (k < end && (isIniSpace(text[k]) || text[k] == '='))
            ++k;
        int v = end;
        while (v > k && isIniSpace(text[v - 1]))
            --v;
        value = View(text + k, static_cast<size_t>(v - k));
    }
    return next;
}

void assignName(std::string& name, std::string_view key)
{
    name.assign(key);
}

// A 16-bit key is held as a gWString first: at most kWideCopyMax characters of it count.
void assignName(std::string& name, std::u16string_view key)
{
    if (key.size() > static_cast<size_t>(kWideCopyMax))
        key = key.substr(0, static_cast<size_t>(kWideCopyMax));
    // The length is given in bytes, two for each character, and the returned buffer has to be
    // released with memFree.
    char* utf8 = strWideToUtf8N(key.data(), static_cast<int>(key.size() * 2));
    name.assign(utf8);
    memFree(utf8);
}

} // namespace

int iniReadLine(const char* text, int count, std::string_view& key, std::string_view& value)
{
    return readLine(text, count, key, value);
}

int iniReadLine(const char16_t* text, int count, std::u16string_view& key,
                std::u16string_view& value)
{
    return readLine(text, count, key, value);
}

// The key comes from readLine, which ends it at the first blank or "=", so "[my name]" arrives as
// "[my" and is refused for want of a "]". Text after the first "]" is dropped: "[a]b" opens "a".
// When the header is refused, current keeps its value.
bool gINI::AcceptHeader(const std::string& key, gIniSection*& current)
{
    std::string header = key;
    const size_t close = header.find(']');
    if (close != std::string::npos)
        header.resize(close + 1);
    if (header.size() >= 2 && header.back() == ']') {
        size_t first = 1;
        size_t last = header.size() - 1;
        while (first < last && isIniSpace(header[first]))
            ++first;
        while (last > first && isIniSpace(header[last - 1]))
            --last;
        // For "[]" first and last are both 1, so no name is left and the header is refused.
        if (last > first) {
            current = AddSection(header.substr(first, last - first).c_str());
            return true;
        }
    }
    // The OK/Cancel box of the application frame; the answer changes nothing.
    const std::string caption =
        std::string("gINI::ParseBraskBuffer::Invalid section detected in file ") +
        fsPathForMessage(m_fileName.c_str());
    osMessageBox(key, caption, OS_MB_OKCANCEL);
    return false;
}

template <class Char>
void gINI::Parse(const Char* text, int length)
{
    using View = std::basic_string_view<Char>;
    std::string name;
    gIniSection* current = nullptr;   // the default section, made on its first key
    int position = 0;
    while (position < length) {
        View key;
        View value;
        position += iniReadLine(text + position, length - position, key, value);
        // Blank lines, comments and lines that begin with "=" all come back with an empty key.
        if (key.empty())
            continue;
        // The value of a header line is not used, so "[a] x" opens "a" and the "x" is lost.
        if (key[0] == '[') {
            assignName(name, key);
            if (!AcceptHeader(name, current)) {
                m_loadStopped = true;   // what follows is not read: kept aside before a save
                // Kept for the log line of KeepDamagedCopy, at most 64 bytes of it.
                m_badHeader = name.substr(0, 64);
                return;
            }
            continue;
        }
        // A written header for the default section sets current as well, so keys below it do not
        // count as stray.
        if (!current) {
            current = AddSection(kIniDefaultSection);
            m_strayText = true;
        }
        // The choice is made at compile time because SetKey has no overload for a 16-bit name. A
        // 16-bit value is stored as it is, and GetValue converts it when it is first asked for.
        if constexpr (sizeof(Char) == 1) {
            current->SetKey(key, value);   // made in place from the line
        } else {
            assignName(name, key);
            current->SetKey(name, value);
        }
    }
}

// Parse is a template defined in this file, and these two overloads are what instantiate it for
// 8-bit and 16-bit text.
void gINI::ParseBraskBuffer(const char* text, int length)
{
    if (text && length > 0)
        Parse(text, length);
}

void gINI::ParseBraskBuffer(const char16_t* text, int length)
{
    if (text && length > 0)
        Parse(text, length);
}
