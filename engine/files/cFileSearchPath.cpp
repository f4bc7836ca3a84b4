/*
 * Builds the ordered folder list that relative names are probed in. Each folder is brought to
 * backslash form with a trailing separator, because finders join the parts by plain concatenation.
 */
#include "engine/files/cFileSearchPath.h"

#include "engine/files/filePath.h"

namespace {

gString localisedFolder(const char* folder, const char* language)
{
    const gString path = fileBuildLocalizedPath("", folder, "data", language);
    return fsEnsureTrailingBackslash(fsToBackslashes(path.c_str()).c_str());
}

} // namespace

void cFileSearchPath::Build(const char* gameFolder, const std::vector<gString>& added,
                            const char* language)
{
    // Kept as passed, before lower-casing, for the manager's later comparison with the current
    // language.
    m_language = language;
    m_folders.clear();
    // Data on disk is lower case, like the relative names probed in these folders.
    const gString folderLanguage = fsToLowerAscii(language);
    language = folderLanguage.c_str();
    const gString game = fsEnsureTrailingBackslash(fsToBackslashes(gameFolder).c_str());
    // For added folders A and B and game folder G the order is: localised A, localised B, A, B,
    // localised G, G.
    for (const gString& folder : added)
        m_folders.push_back(localisedFolder(folder.c_str(), language));
    for (const gString& folder : added)
        m_folders.push_back(folder);
    m_folders.push_back(localisedFolder(game.c_str(), language));
    m_folders.push_back(game);
}
