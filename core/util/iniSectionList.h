// The section names of an INI file together with those of the files named in its [Include]
// section (keys "0" to "8", the first missing or empty one ends the list; the included files'
// own [Include] sections are listed but not followed).
#pragma once

#include "engine/base/gArray.h"

#include <cstdint>

class cIniSectionList {
public:
    static constexpr int kBufferSize = 10000;
    static constexpr int kReservedNames = 50;

    cIniSectionList();
    cIniSectionList(const cIniSectionList&) = delete;
    cIniSectionList& operator=(const cIniSectionList&) = delete;

    int Count() const { return m_offsets.Count(); }
    // The name at index; null for an index outside 0..Count() - 1; a shared empty text for an
    // offset past the buffer.
    const char* NameAt(int index) const;

    char m_names[kBufferSize];  // names one after another, each zero-terminated
    gArray<int32_t> m_offsets;  // where each name starts in m_names
};

// Empties the list, then gathers the names of path and of its included files. Nothing more for a
// null or empty path or a missing file. Gathering stops at the buffer's end.
void iniListSectionsWithInclude(cIniSectionList* list, const char* path);
// Frees the offsets (capacity and count 0).
void iniFreeSectionList(cIniSectionList* list);
