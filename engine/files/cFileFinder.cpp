/*
 * Builds candidate paths for a name split once at construction and asks the manager whether each
 * exists. The caller probes folder after folder until one hits, then reads Path(). A miss leaves
 * the stored path alone.
 */
#include "engine/files/cFileFinder.h"

#include "engine/files/cFileManager.h"
#include "engine/files/filePath.h"

#include <string>

namespace {

gString candidate(const char* folder, const gString& subFolder, const char* fileName)
{
    // Nothing inserts a separator, so folder must already end in one: ".\" + "data\" + "a.txt"
    // gives ".\data\a.txt".
    std::string path = folder;
    path += subFolder.c_str();
    path += fileName;
    return gString(path.c_str());
}

} // namespace

cBaseFinder::cBaseFinder(const char* name)
    : m_subFolder(fsGetSubFolder(name)), m_fileName(fsGetFileName(name))
{
}

bool cFileFinder::Probe(const char* folder, cFileManager& manager)
{
    const gString path = candidate(folder, m_subFolder, m_fileName.c_str());
    if (!manager.Exists(path.c_str()))
        return false;
    m_path = path;
    return true;
}

bool cFontFinder::Probe(const char* folder, cFileManager& manager)
{
    static const char* const kExtensions[] = {"fxml", "fh"};
    for (const char* extension : kExtensions) {
        const gString name = strReplaceExtension(m_fileName.c_str(), extension);
        const gString path = candidate(folder, m_subFolder, name.c_str());
        if (manager.Exists(path.c_str())) {
            m_path = path;
            // Comparing pointers is enough, because extension was copied from this same array.
            m_isFxml = extension == kExtensions[0];
            return true;
        }
    }
    return false;
}
