// The frame's folders: worked out once, kept in the engine's path form.
#include "engine/app/appFolders.h"

#include "engine/app/appState.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/files/filePath.h"
#include "platform/os/osFolders.h"

#include <string>

namespace {

constexpr const char* kTempFolderName = "org.braskengine.temp";

gWString g_userFolder;
gWString g_localFolder;
gString g_tempFolder;
// Separate flags, rather than a test for an empty text, so that an empty result also counts as
// worked out.
bool g_userDone = false;
bool g_localDone = false;
bool g_tempDone = false;

gWString wide(const char* text)
{
    gWString w;
    w.AssignUtf8(text);
    return w;
}

std::string utf8(const char16_t* text)
{
    // The bytes are copied into the string before the converted buffer is freed, so callers have
    // nothing to release.
    char* bytes = strToUtf8(text);
    std::string s = bytes;
    memFree(bytes);
    return s;
}

// The folder name of the game: [main] path, else the title with unsafe characters replaced.
gWString gameFolderName()
{
    // A path from the settings is used as it stands, so it may hold separators; only the title
    // goes through the character replacement.
    const char16_t* path = iniGetWideString(kGameIni, "main", "path", u"");
    if (path && path[0])
        return gWString(path);
    gWString title(iniGetWideString(kGameIni, "main", "name", u""));
    return appFolderNameFromTitle(title);
}

// A data root joined with the game's folder name, created when missing.
gWString dataFolder(const std::string& root)
{
    const gWString name = gameFolderName();
    // Without a data root the name alone stays relative to the game folder.
    gWString joined =
        root.empty() ? fsJoinPathW(gWString(), name) : strJoinPath(wide(root.c_str()), name);
    // Separators are converted in UTF-8, hence the trip there and back. A root's leading "/"
    // survives, as osPathFromEngine needs the engine form with an absolute start.
    gWString folder = wide(fsToEngineSeparators(utf8(joined).c_str()));
    fsCreateDirectoryW(folder);
    return folder;
}

void copyWide(const gWString& folder, char16_t* buffer, int size)
{
    wstrCopyWholeChars(buffer, folder.c_str(), size);
}

void copyUtf8(const gWString& folder, char* buffer, int size)
{
    strWideToUtf8Buf(folder.c_str(), buffer, size);
}

} // namespace

void appGetGameFolder(char* buffer, int size)
{
    strCopyN(buffer, ".\\", size);
}

void appGetGameFolderW(char16_t* buffer, int size)
{
    copyWide(gWString(u".\\"), buffer, size);
}

// The returned reference is to the kept text itself, so its content changes when appForgetFolders
// runs.
const gWString& appUserFolder()
{
    if (!g_userDone) {
        g_userDone = true;
        g_userFolder = dataFolder(osGetRoamingDataFolder());
    }
    return g_userFolder;
}

void appGetUserFolderW(char16_t* buffer, int size)
{
    copyWide(appUserFolder(), buffer, size);
}

void appGetUserFolder(char* buffer, int size)
{
    copyUtf8(appUserFolder(), buffer, size);
}

const gWString& appLocalFolder()
{
    if (!g_localDone) {
        g_localDone = true;
        const std::string root = osGetLocalDataFolder();
        // Without a local data root this shares the user folder, which is worked out here if
        // nobody asked for it before.
        g_localFolder = root.empty() ? appUserFolder() : dataFolder(root);
    }
    return g_localFolder;
}

void appGetLocalFolderW(char16_t* buffer, int size)
{
    copyWide(appLocalFolder(), buffer, size);
}

void appGetLocalFolder(char* buffer, int size)
{
    copyUtf8(appLocalFolder(), buffer, size);
}

const char* appGetTempFolder()
{
    if (!g_tempDone) {
        g_tempDone = true;
        // Asking for the local folder first also creates it, so normally only the last level is
        // added here.
        std::string folder = utf8(appLocalFolder());
        folder += '\\';
        folder += kTempFolderName;
        g_tempFolder = fsToEngineSeparators(folder.c_str());
        fsCreateDirectory(g_tempFolder);
    }
    // The pointer belongs to g_tempFolder; appForgetFolders replaces that text, so callers should
    // not hold the pointer across it.
    return g_tempFolder.c_str();
}

void appForgetFolders()
{
    g_userFolder = gWString();
    g_localFolder = gWString();
    g_tempFolder = gString();
    // The flags must be cleared together with the texts; otherwise the next request would return
    // an empty folder.
    g_userDone = g_localDone = g_tempDone = false;
}

gWString appFolderNameFromTitle(const char16_t* title)
{
    std::u16string name = title ? title : u"";
    // Works on UTF-16 units: "Demo Game 2" becomes "Demo_Game_2", and a character stored as a
    // surrogate pair becomes two underscores.
    for (char16_t& c : name) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !digit)
            c = u'_';
    }
    return gWString(name.c_str());
}

bool fsCreateDirectoryW(const char16_t* path)
{
    if (!path || !path[0])
        return false;
    return fsCreateDirectory(utf8(path).c_str());
}

bool fsCreateDirectory(const char* path)
{
    if (!path || !path[0])
        return false;
    // The engine path is turned into the OS form only here, so callers pass engine separators.
    return osCreateFolder(osPathFromEngine(path));
}

void fsClearFolderW(const char16_t* folder)
{
    // Only null is stopped here, since it cannot be converted; an empty text is refused by the
    // narrow version.
    if (folder)
        fsClearFolder(utf8(folder).c_str());
}

void fsClearFolder(const char* folder)
{
    if (!folder || !folder[0])
        return;
    // Names come back without their folder, so each is joined to the OS path with "/". An empty
    // folder was refused above, so it can't be taken for the current one.
    const std::string osFolder = osPathFromEngine(folder);
    for (const std::string& name : osListFiles(osFolder))
        osDeleteFile(osFolder + "/" + name);
}

gWString strJoinPath(const gWString& folder, const gWString& name)
{
    const int n = folder.Length();
    // An empty folder gives 0 here and so gets a separator: "" and "a" become "\a". Callers that
    // want a relative name use fsJoinPathW.
    const char16_t last = n > 0 ? folder.c_str()[n - 1] : 0;
    if (last == u'/' || last == u'\\')
        return folder + name;
    return folder + gWString(u"\\") + name;
}

gWString fsJoinPathW(const gWString& folder, const gWString& name)
{
    const int n = folder.Length();
    // Returning the name alone keeps it relative, where strJoinPath would put a "\" in front.
    if (n == 0)
        return name;
    if (folder.c_str()[n - 1] == u'/')
        return folder + name;
    return strJoinPath(folder, name);
}
