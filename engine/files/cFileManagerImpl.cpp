// Name resolution: search folders, finders, existence.
#include "engine/files/cFileManagerImpl.h"

#include "engine/base/logMessage.h"
#include "engine/base/strText.h"
#include "engine/config/cLocalisation.h"
#include "engine/config/locText.h"
#include "engine/files/cFileFinder.h"
#include "engine/files/cZipReader.h"
#include "engine/files/filePath.h"

#include <cstring>

cFileManagerImpl::cFileManagerImpl() : cFileManagerImpl(kGameFolder)
{
}

cFileManagerImpl::cFileManagerImpl(const char* gameFolder)
    : m_pack(std::make_unique<cZipReader>()), m_gameFolder(gameFolder)
{
    // Built in the body, once every member is initialised: m_gameFolder is declared after
    // m_searchPath and so is not ready in its initialiser.
    m_searchPath.Build(m_gameFolder.c_str(), m_addedFolders, locGetLanguage());
}

bool cFileManagerImpl::IsUnderGameFolder(const char* path) const
{
    // A byte-by-byte, case-sensitive prefix test against the game folder as it was given to the
    // constructor.
    return path && std::strncmp(path, m_gameFolder.c_str(), m_gameFolder.Length()) == 0;
}

gString cFileManagerImpl::MakeRelative(const char* path)
{
    if (!path)
        return gString();
    // With the game folder ".\", the path ".\data/a.txt" becomes "data\a.txt". A path outside the
    // game folder loses only its leading separators.
    const char* rest = IsUnderGameFolder(path) ? path + m_gameFolder.Length() : path;
    while (*rest == '/' || *rest == '\\')
        ++rest;
    return fsToBackslashes(rest);
}

bool cFileManagerImpl::PackHolds(const char* path)
{
    // m_pack is tested as well as the flag because SetPackReader may have set it to null.
    return m_packMounted && m_pack && IsUnderGameFolder(path) &&
           m_pack->Exists(MakeRelative(path).c_str());
}

void cFileManagerImpl::RefreshSearchPath()
{
    const char* language = locGetLanguage();
    // The language is compared on each search, so a change takes effect at the next lookup without
    // anyone notifying the manager. The folders are rebuilt only when it differs in more than
    // case.
    if (strCompareNoCase(m_searchPath.Language(), language) != 0)
        m_searchPath.Build(m_gameFolder.c_str(), m_addedFolders, language);
}

bool cFileManagerImpl::Search(cBaseFinder& finder)
{
    // Refreshed before the loop, so the folder count and indexes belong to one list. The first
    // folder that hits wins, which makes the list order the priority order; the finder keeps the
    // hit's path.
    RefreshSearchPath();
    for (int i = 0; i < m_searchPath.Count(); ++i)
        if (finder.Probe(m_searchPath.Folder(i), *this))
            return true;
    return false;
}

gString cFileManagerImpl::FindFile(const char* name)
{
    if (!name || !name[0])
        return gString();
    if (fsIsAbsolutePath(name))
        return gString(name);
    // Lower-cased before the finder splits it, so both the sub-folder and the file name are probed
    // in lower case.
    cFileFinder finder(fsToLowerAscii(name).c_str());
    return Search(finder) ? finder.Path() : gString();
}

cFontPath cFileManagerImpl::FindFont(const char* name)
{
    cFontPath result;
    if (!name || !name[0])
        return result;
    if (fsIsAbsolutePath(name)) {
        const gString fxml = strReplaceExtension(name, "fxml");
        if (Exists(fxml.c_str())) {
            result.path = fxml;
            result.isFxml = true;
        } else {
            result.path = strReplaceExtension(name, "fh");
        }
        return result;
    }
    const gString lower = fsToLowerAscii(name);
    cFontFinder finder(lower.c_str());
    if (Search(finder)) {
        result.path = finder.Path();
        result.isFxml = finder.IsFxml();
    } else {
        dbgPrintf("Font was not found: %s", fsPathForMessage(lower.c_str()).c_str());
    }
    return result;
}

gString cFileManagerImpl::Resolve(const char* name)
{
    if (fsIsAbsolutePath(name))
        return gString(name);
    return FindFile(name);
}

bool cFileManagerImpl::FindAndExists(const char* name)
{
    // A relative name has already been probed by FindFile; this check matters for absolute names,
    // which Resolve returns untested. A name found nowhere gives an empty path, which Exists
    // rejects.
    return Exists(Resolve(name).c_str());
}

bool cFileManagerImpl::Exists(const char* path)
{
    if (!path || !path[0])
        return false;
    // A miss in the pack falls through, so a loose disk file under the game folder is still found
    // while a pack is mounted.
    return PackHolds(path) || m_disk.Exists(path);
}

bool cFileManagerImpl::Delete(const char* path)
{
    // Only the mount flag counts here: the refusal holds even when there is no reader or the pack
    // failed to open.
    if (!path || !path[0] || (m_packMounted && IsUnderGameFolder(path)))
        return false;
    return m_disk.Delete(path);
}

bool cFileManagerImpl::Replace(const char* from, const char* to)
{
    return m_disk.Replace(from, to);
}

void cFileManagerImpl::SetPackReader(cBaseReader* pack)
{
    // Destroys the previous reader. The mounted flag is unchanged and the new reader is not
    // mounted here; InitResourcePack does that.
    m_pack.reset(pack);
}

bool cFileManagerImpl::InitResourcePack(const char* name, int offset, int size)
{
    // Must be set before the texts reload below, because PackHolds and Open ignore the pack until
    // it is true.
    m_packMounted = true;   // stays mounted even when the pack is missing or partly indexed
    const bool opened = m_pack && m_pack->Mount(name, offset, size);
    // Texts already loaded may now come from the pack (a localisation that never loaded
    // has nothing to reload).
    if (cLocalisation* localisation = cLocalisation::InstanceIfExists())
        localisation->Reload();
    return opened;
}

void cFileManagerImpl::AddSearchFolder(const char* folder)
{
    if (!folder || !folder[0])
        return;
    // A relative folder is appended directly to the game folder: "mods" under ".\" ends up as
    // ".\mods\".
    gString path = fsIsAbsolutePath(folder) ? gString(folder) : m_gameFolder;
    if (!fsIsAbsolutePath(folder))
        path.Append(folder);
    m_addedFolders.push_back(fsEnsureTrailingBackslash(fsToBackslashes(path.c_str()).c_str()));
    // Rebuilt at once, since RefreshSearchPath reacts only to a language change and would miss a
    // new folder.
    m_searchPath.Build(m_gameFolder.c_str(), m_addedFolders, locGetLanguage());
}

void cFileManagerImpl::ResetSearchFolders()
{
    m_addedFolders.clear();
    // With no added folders left, the list shrinks to the game's localised data folder and the
    // game folder.
    m_searchPath.Build(m_gameFolder.c_str(), m_addedFolders, locGetLanguage());
}
