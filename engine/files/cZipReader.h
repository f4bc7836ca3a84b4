// The resource pack: a zip archive of stored (uncompressed) entries, indexed once and read
// in place. The archive may sit inside a larger file (a window: offset and size). Entry
// names are kept lower-case with "\" separators; entries of size 0 are not indexed.
#pragma once

#include "engine/base/gString.h"
#include "engine/files/cBaseReader.h"

#include <cstdint>
#include <string>
#include <unordered_map>

struct osFileStream;

// The pack file's window as minizip's I/O callbacks see it (zipFillWindowFunctions).
struct sZipWindow {
    gString path;         // the pack file, an engine path
    int64_t offset = 0;   // where the archive starts in the file
    int64_t size = 0;     // the archive's length; 0: up to the file's end, set on open
    int64_t position = 0; // current position within the window
};

class cZipReader : public cBaseReader {
public:
    cZipReader(); // the pack "data.zip"

    // Indexes the pack. A given name replaces the stored one (a relative name is joined to
    // the game folder); a non-zero offset or size replaces the stored one. A pack that does
    // not open, or a compressed entry (which stops indexing, keeping the entries before
    // it), shows a "Respack error" box; the result is then false.
    bool Open(const char* name, int offset, int size);

    bool HasEntry(const char* path) const;    // path matched with A-Z turned into a-z
    int GetEntrySize(const char* path) const; // 0 when absent
    // A new file over the entry with its own stream on the pack, at the entry's start;
    // null when the path is not indexed or the pack file does not open.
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
        int64_t dataPosition; // within the window
        int size;
    };
    const sEntry* Find(const char* path) const;
    bool Index(const char* shownName);

    gString m_name;
    sZipWindow m_window;
    std::unordered_map<std::string, sEntry> m_entries;
};

struct zlib_filefunc64_def_s;
// minizip I/O callbacks over window: every read and seek stays inside it; the opaque
// pointer is window. Opening a window of size 0 takes the rest of the file from its offset.
void zipFillWindowFunctions(zlib_filefunc64_def_s* functions, sZipWindow* window);
