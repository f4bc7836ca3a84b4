// The resource pack: a zip archive of stored (uncompressed) entries, indexed once from its
// central directory and read in place. The archive may sit inside a larger file (a window:
// offset and size). Entry names are kept lower-case with "\" separators; entries of size 0
// are not indexed. The pack file stays open while the pack is mounted; entries read it at
// their own positions, so entries open at the same time (on any thread) share no position.
#pragma once

#include "engine/base/gString.h"
#include "engine/files/cBaseReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct osFileStream;

class cZipReader : public cBaseReader {
public:
    cZipReader(); // the pack "data.zip"
    ~cZipReader() override;

    // Indexes the pack from its central directory alone. A given name replaces the stored
    // one (a relative name is joined to the game folder); a non-zero offset or size
    // replaces the stored one. A pack that does not open, or a compressed entry (which
    // stops indexing, keeping the entries before it), shows a "Respack error" box; the
    // result is then false.
    bool Open(const char* name, int offset, int size);

    bool HasEntry(const char* path) const;    // path matched with A-Z turned into a-z
    int GetEntrySize(const char* path) const; // 0 when absent
    // A new file over the entry, at its start; null when the path is not indexed or the
    // entry's local header is not that of a stored entry inside the window.
    cFileBase* OpenEntry(const char* path) const;

    int EntryCount() const { return static_cast<int>(m_entries.size()); }

    // cBaseReader: the pack is read-only.
    bool Mount(const char* name, int offset, int size) override { return Open(name, offset, size); }
    bool Exists(const char* path) override { return HasEntry(path); }
    int GetSize(const char* path) override { return GetEntrySize(path); }
    cFileBase* Open(const char* path, int /*mode*/) override { return OpenEntry(path); }
    bool Delete(const char* /*path*/) override { return false; }

private:
    struct sEntry {
        uint64_t localHeader; // within the window
        int size;
    };
    using tIndex = std::unordered_map<std::string, sEntry>;
    const tIndex::value_type* Find(const char* path) const; // null when absent
    bool Index(const char* shownName);

    gString m_name;
    gString m_path;       // the pack file, an engine path
    int64_t m_offset = 0; // where the archive starts in the file
    int64_t m_size = 0;   // the archive's length; 0: up to the file's end, set on open
    std::shared_ptr<osFileStream> m_file; // shared with the open entries
    tIndex m_entries;
};
