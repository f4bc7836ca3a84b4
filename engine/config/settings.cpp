// Paths, the settings chain and the per-user overlay.
#include "engine/config/settings.h"

#include "engine/base/gString.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/settingsPaths.h"
#include "engine/files/filePath.h"
#include "platform/os/osFolders.h"

#include <string>

namespace {

// The paths below are empty until profileInit builds them from this folder, so the getters and
// setters that use them need that call first.
gString g_userFolder;
gString g_settingsPath;
gString g_userPath;
gString g_playersPath;
gString g_scoresPath;

// folder joined with name: a backslash unless folder is empty or ends in a separator;
// every "/" then becomes "\" except a leading one (the root of an absolute POSIX path).
gString joinUserPath(const char* folder, const char* name)
{
    // Folder "save/one" and name "scores.ini" give "save\one\scores.ini".
    gString path = fsEnsureTrailingBackslash(folder);
    path.Append(name);
    return fsToEngineSeparators(path);
}

} // namespace

// The null result ends the loops in the settings getters, so indexes must run without a gap. With
// more than one platform, a later one would override an earlier one.
const char* settingsPlatformName(int index)
{
    return index == 0 ? "win" : nullptr;
}

// Section "video" with platform "win" gives "video_win". A null section counts as empty, but
// platform must be a real text.
std::string settingsPlatformSection(const char* section, const char* platform)
{
    std::string name = section ? section : "";
    name += '_';
    name += platform;
    return name;
}

// Only stores the folder; the paths follow at the next profileInit, so this has to be called
// before it.
void profileSetUserFolder(const char* folder)
{
    g_userFolder = folder;
}

void profileInit()
{
    std::string settings = kGameFolder;
    settings += "game.ini";
    g_settingsPath = settings.c_str();
    g_userPath = joinUserPath(g_userFolder.c_str(), "profgame.ini");
    g_playersPath = joinUserPath(g_userFolder.c_str(), "profile.ini");
    g_scoresPath = joinUserPath(g_userFolder.c_str(), "scores.ini");
    // Done once the paths are final, because the mark is found again by the same text that later
    // lookups use. Files not loaded yet are only noted, not read, and "game.ini" is not marked.
    for (const gString* path : {&g_userPath, &g_playersPath, &g_scoresPath})
        iniMarkUserFile(path->c_str());
    const std::string folder = osPathFromEngine(g_userFolder.c_str());
    // An empty folder leaves the file names without a directory part, so there is nothing to
    // create.
    if (!g_userFolder.IsEmpty() && !osFolderExists(folder))
        osCreateFolder(folder);
}

const char* profileGetSettingsPath()
{
    return g_settingsPath.c_str();
}
const char* profileGetUserPath()
{
    return g_userPath.c_str();
}
const char* profileGetPlayersPath()
{
    return g_playersPath.c_str();
}
const char* profileGetScoresPath()
{
    return g_scoresPath.c_str();
}

void settingsGetInt(const char* section, const char* key, int* out, int def)
{
    if (!out)
        return;
    *out = iniGetInt(g_settingsPath.c_str(), section, key, def);
    // The value so far is the default of each platform lookup, so a missing override keeps it.
    // With 800 in [video] and 1024 in [video_win] the result is 1024; without the second entry it
    // stays 800.
    for (int i = 0; const char* platform = settingsPlatformName(i); ++i)
        *out = iniGetInt(g_settingsPath.c_str(), settingsPlatformSection(section, platform).c_str(),
                         key, *out);
}

void settingsGetBool(const char* section, const char* key, bool* out, bool def)
{
    if (!out)
        return;
    // The value travels as an int, so any number other than 0 counts as true.
    int value = 0;
    settingsGetInt(section, key, &value, def ? 1 : 0);
    *out = value != 0;
}

void settingsGetString(const char* section, const char* key, char* buffer, int size,
                       const char* def)
{
    if (!buffer || size < 1)
        return;
    const char* value = iniGetString(g_settingsPath.c_str(), section, key, def);
    // A caller may pass its own buffer as def; when the key is missing that pointer comes back,
    // and the text is already in place.
    if (value != buffer)
        strCopyWholeChars(buffer, value, size);
    for (int i = 0; const char* platform = settingsPlatformName(i); ++i) {
        // The default is null here and not def, so that def cannot replace a value found in the
        // plain section.
        value = iniGetString(g_settingsPath.c_str(),
                             settingsPlatformSection(section, platform).c_str(), key, nullptr);
        strCopyWholeChars(buffer, value, size);
    }
}

// The user file wins over the platform section of "game.ini", which wins over the plain section,
// and def comes last.
int profileGetInt(const char* section, const char* key, int* out, int def)
{
    // A local value lets the chain run when out is null, since settingsGetInt would return without
    // reading anything.
    int value = 0;
    settingsGetInt(section, key, &value, def);
    value = iniGetInt(g_userPath.c_str(), section, key, value);
    if (out)
        *out = value;
    return value;
}

void profileGetString(const char* section, const char* key, char* buffer, int size, const char* def)
{
    if (!buffer || size < 1)
        return;
    // Fills the buffer with the shipped setting first, so the user's value on the next line only
    // has to replace it.
    settingsGetString(section, key, buffer, size, def);
    strCopyWholeChars(buffer, iniGetString(g_userPath.c_str(), section, key, nullptr), size);
}

// Writes to the user file alone, so the values in "game.ini" stay as the fallback.
int profileSetInt(const char* section, const char* key, int value, bool save)
{
    return iniSetInt(g_userPath.c_str(), section, key, value, save);
}

int profileSetString(const char* section, const char* key, const char* text, bool save)
{
    return iniSetString(g_userPath.c_str(), section, key, text, save);
}
