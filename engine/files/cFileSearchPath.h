// The folders a relative name is looked for in, in probe order: the localised variant of
// every added folder, the added folders, the game's localised data folder, the game
// folder. Every folder uses "\" and ends in "\".
#pragma once

#include "engine/base/gString.h"

#include <cstddef>
#include <vector>

class cFileSearchPath {
public:
    // Rebuilds the folders for language (a localised folder is F followed by
    // data\_localization\<language in lower case>\).
    void Build(const char* gameFolder, const std::vector<gString>& added, const char* language);

    const char* Language() const { return m_language.c_str(); }
    int Count() const { return static_cast<int>(m_folders.size()); }
    const char* Folder(int index) const { return m_folders[static_cast<size_t>(index)].c_str(); }

private:
    gString m_language;
    std::vector<gString> m_folders;
};
