// Player profiles: one section per player in "profile.ini", keys prefix "_" name.
#include "engine/config/settings.h"

#include "engine/base/gString.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"

#include <charconv>
#include <climits>
#include <cstdlib>

namespace {

// Doubles as the section name in the players file. While it is empty no player is chosen: the
// getters leave their output untouched and the setters do nothing.
gString g_player;

bool hasPlayer()
{
    return !g_player.IsEmpty();
}

// The player key in a 256-byte buffer: at most 255 characters of prefix "_" name.
struct PlayerKey {
    char text[256];
    PlayerKey(const char* prefix, const char* name)
    {
        // Prefix "main" and name "name" give "main_name". Keys that agree in their first 255
        // characters are the same key.
        strPrintf(text, sizeof(text), "%s_%s", prefix ? prefix : "", name ? name : "");
    }
};

// The temporary PlayerKey lives until the lookup has returned. The result is a slot copy or "",
// not null, so callers can test its first character directly.
const char* playerValue(const char* prefix, const char* name)
{
    return iniGetString(profileGetPlayersPath(), g_player.c_str(), PlayerKey(prefix, name).text,
                        "");
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The C runtime's atoi, kept to the int range.
int parseInt(const char* text)
{
    // Reading stops at the first character that is no digit: "12abc" gives 12 and "abc" gives 0.
    // Where long is wider than int, larger values are held at the int limits.
    const long value = std::strtol(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The C runtime's atof in the "C" locale, whatever the process locale is.
double parseDouble(const char* text)
{
    while (isBlank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    // std::from_chars accepts a minus sign itself, so without this test "--5" would be read as 5
    // instead of 0.
    if (*text == '+' || *text == '-')
        return 0.0;
    const char* end = text;
    while (*end)
        ++end;
    double value = 0.0;
    // Text without a number and values out of range, such as "1e999", give 0; text after a number
    // is ignored, so "1.5x" gives 1.5.
    if (std::from_chars(text, end, value).ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

} // namespace

int profileSetPlayerName(const char* name)
{
    if (!name || !name[0])
        return 0;
    // Must come before the write below, which stores the name in the section of the current
    // player.
    g_player = name;
    profileSetPlayerString("main", "name", name, true);
    return 1;
}

const char* profileGetPlayerName()
{
    return g_player.c_str();
}

void profileDeletePlayer(const char* name)
{
    if (!name || !name[0])
        return;
    iniDeleteSection(profileGetPlayersPath(), name);
    // Clearing comes last because name may be the pointer from profileGetPlayerName, which points
    // into g_player. Case is ignored, as it is for section names.
    if (strCompareNoCase(name, g_player.c_str()) == 0)
        g_player = "";
}

// A value outside min to max is replaced by def, not clamped: with the range 0 to 10 and def 5, a
// stored 12 gives 5. def itself is not checked.
void profileGetPlayerInt(const char* prefix, const char* name, int* out, int min, int max, int def)
{
    if (!hasPlayer() || !out)
        return;
    const char* text = playerValue(prefix, name);
    // A missing key and an empty value look the same here, and both give def.
    if (!text[0]) {
        *out = def;
        return;
    }
    const int value = parseInt(text);
    *out = (value >= min && value <= max) ? value : def;
}

void profileGetPlayerFloat(const char* prefix, const char* name, float* out, float min, float max,
                           float def)
{
    if (!hasPlayer() || !out)
        return;
    const char* text = playerValue(prefix, name);
    if (!text[0]) {
        *out = def;
        return;
    }
    // Narrowed before the range test, so value, min and max are compared as floats.
    const float value = static_cast<float>(parseDouble(text));
    *out = (value >= min && value <= max) ? value : def;   // "nan" is in no range
}

void profileGetPlayerString(const char* prefix, const char* name, char* buffer, int size)
{
    if (!hasPlayer() || !buffer || size < 1)
        return;
    // A missing key copies the empty text, so the buffer keeps its old content only when the call
    // is refused above.
    strCopyWholeChars(buffer, playerValue(prefix, name), size);
}

void profileSetPlayerInt(const char* prefix, const char* name, int value, bool save)
{
    if (hasPlayer())
        iniSetInt(profileGetPlayersPath(), g_player.c_str(), PlayerKey(prefix, name).text, value,
                  save);
}

void profileSetPlayerFloat(const char* prefix, const char* name, float value, bool save)
{
    if (hasPlayer())
        iniSetFloat(profileGetPlayersPath(), g_player.c_str(), PlayerKey(prefix, name).text, value,
                    save);
}

void profileSetPlayerString(const char* prefix, const char* name, const char* text, bool save)
{
    if (hasPlayer())
        iniSetString(profileGetPlayersPath(), g_player.c_str(), PlayerKey(prefix, name).text, text,
                     save);
}

// Writes the whole file, so pending changes of other players are saved as well. It gives 0 when
// the file is not in the cache.
int profileSave()
{
    return iniSave(profileGetPlayersPath());
}
