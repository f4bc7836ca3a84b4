// Scores: "scores.ini" of the user folder.
#include "engine/config/settings.h"

#include "engine/base/strText.h"
#include "engine/config/iniApi.h"

// The value is returned even when out is null, so callers can use either way. A missing key gives
// def.
int scoresGetInt(const char* section, const char* key, int* out, int def)
{
    const int value = iniGetInt(profileGetScoresPath(), section, key, def);
    if (out)
        *out = value;
    return value;
}

void scoresGetText(const char* section, const char* key, char16_t* buffer, int size,
                   const char16_t* def)
{
    // Copying out of the rotating slot lets the caller keep the text across later getter calls;
    // size counts UTF-16 units, not bytes.
    wstrCopyWholeChars(buffer, iniGetWideString(profileGetScoresPath(), section, key, def), size);
}

int scoresSetInt(const char* section, const char* key, int value, bool save)
{
    return iniSetInt(profileGetScoresPath(), section, key, value, save);
}

void scoresSetText(const char* section, const char* key, const char16_t* text, bool save)
{
    iniSetWideString(profileGetScoresPath(), section, key, text, save);
}
