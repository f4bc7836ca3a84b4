// Finders: one relative name probed folder by folder along the search path. The name is
// split into its sub-folder part ("\" separators, ending in "\") and its file name; the
// candidate in folder D is D, sub-folder, file name.
#pragma once

#include "engine/base/gString.h"

class cFileManager;

class cBaseFinder {
public:
    explicit cBaseFinder(const char* name);
    virtual ~cBaseFinder() = default;

    // True on a hit in folder; Path() then holds the hit's full path.
    virtual bool Probe(const char* folder, cFileManager& manager) = 0;

    const gString& Path() const { return m_path; }

protected:
    gString m_subFolder;
    gString m_fileName;
    gString m_path;
};

// Probes for the name itself.
class cFileFinder : public cBaseFinder {
public:
    using cBaseFinder::cBaseFinder;
    bool Probe(const char* folder, cFileManager& manager) override;
};

// Probes for a font: the name with the extension "fxml" first, then "fh".
class cFontFinder : public cBaseFinder {
public:
    using cBaseFinder::cBaseFinder;
    bool Probe(const char* folder, cFileManager& manager) override;
    bool IsFxml() const { return m_isFxml; }

private:
    bool m_isFxml = false;
};
