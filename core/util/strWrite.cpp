// Integers as text, word counts, case texts, minutes and seconds.
#include "core/util/strWrite.h"

#include "engine/config/iniApi.h"
#include "engine/ui/UIWnd.h"

#include <cstring>

namespace {

constexpr const char* kCaseTextFile = "data/translation.ini";
constexpr char kCaseSuffix[] = "_CASE";
constexpr int kCaseKeySize = 100; // key, suffix and terminator

} // namespace

int32_t strWriteInt(int32_t n, char* out)
{
    // Digits of the magnitude by unsigned division (the most negative value too), least
    // significant first; then the sign; then the text turned round.
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    int32_t length = 0;
    do {
        out[length++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    if (n < 0)
        out[length++] = '-';
    out[length] = 0;
    for (int32_t i = 0, j = length - 1; i < j; ++i, --j) {
        const char c = out[i];
        out[i] = out[j];
        out[j] = c;
    }
    return length;
}

int32_t strWriteInt(char* out, int32_t n)
{
    return strWriteInt(n, out);
}

int32_t strCountWords(const char16_t* text)
{
    if (!text)
        return 0;
    int32_t count = 1;
    for (; *text; ++text)
        if (*text == u' ')
            ++count;
    return count;
}

const char16_t* locGetCaseText(const char* key)
{
    if (!key)
        return u"";
    const size_t length = std::strlen(key);
    if (length + sizeof(kCaseSuffix) <= static_cast<size_t>(kCaseKeySize)) {
        char caseKey[kCaseKeySize];
        std::memcpy(caseKey, key, length);
        std::memcpy(caseKey + length, kCaseSuffix, sizeof(kCaseSuffix));
        const char16_t* value = iniGetGlobalWideString(kCaseTextFile, caseKey);
        if (value && *value)
            return value;
    }
    return iniGetGlobalWideString(kCaseTextFile, key);
}

void uiFormatTime(UIWnd* window, int32_t seconds)
{
    if (window)
        window->SetTextF("%02d:%02d", seconds / 60, seconds % 60);
}
