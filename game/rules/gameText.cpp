// Texts with a number put in.
#include "game/rules/gameText.h"

#include <cstdio>
#include <cstring>

// Builds the result from up to three pieces, the part before the first "%d", the digits and the
// rest, through one append that cuts each piece to the room left.
void gameTextWithCount(char* out, int size, const char* text, int count)
{
    if (!out || size <= 0)
        return;
    out[0] = 0;
    if (!text)
        return;
    char number[16];
    std::snprintf(number, sizeof number, "%d", count);
    const char* mark = std::strstr(text, "%d");
    // One byte stays back for the terminator, so used never passes size - 1.
    const size_t limit = static_cast<size_t>(size) - 1;
    size_t used = 0;
    auto append = [&](const char* from, size_t length) {
        const size_t n = length < limit - used ? length : limit - used;
        std::memcpy(out + used, from, n);
        used += n;
    };
    if (!mark) {
        append(text, std::strlen(text));
    } else {
        append(text, static_cast<size_t>(mark - text));
        append(number, std::strlen(number));
        append(mark + 2, std::strlen(mark + 2));
    }
    out[used] = 0;
}
