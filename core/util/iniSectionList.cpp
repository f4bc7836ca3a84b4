// The INI section list.
#include "core/util/iniSectionList.h"

#include "engine/base/gFixedString.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"

#include <cstdio>
#include <cstring>

namespace {

// Lists file's sections at used in the list's buffer and appends an offset per name, up to the
// first empty one; returns the bytes used afterwards.
int AppendSectionNames(cIniSectionList* list, const char* file, int used)
{
    const int room = cIniSectionList::kBufferSize - used;
    // Two bytes are the least that can hold a name of one character and its terminator.
    if (room < 2)
        return used;
    char* const start = list->m_names + used;
    // The cleared bytes let the loop below stop at an empty name even when the listing writes
    // nothing.
    std::memset(start, 0, static_cast<size_t>(room));
    iniListSections(file, start, room);
    int at = used;
    while (at < cIniSectionList::kBufferSize && list->m_names[at]) {
        const size_t length = strnlen(list->m_names + at, static_cast<size_t>(cIniSectionList::kBufferSize - at));
        // Such a name has no terminator inside the buffer, so its offset is not stored and NameAt
        // cannot hand it out.
        if (at + static_cast<int>(length) >= cIniSectionList::kBufferSize)
            break; // a name cut by the buffer's end
        list->m_offsets.PushBack(at);
        at += static_cast<int>(length) + 1;
    }
    // The next file's names start here: "Main" and "Map" listed from 0 get the offsets 0 and 5,
    // and 9 is returned.
    return at;
}

} // namespace

cIniSectionList::cIniSectionList()
{
    std::memset(m_names, 0, sizeof(m_names));
    m_offsets.Reserve(kReservedNames);
}

const char* cIniSectionList::NameAt(int index) const
{
    if (index < 0 || index >= m_offsets.Count())
        return nullptr;
    const int32_t offset = m_offsets[index];
    if (offset < 0 || offset >= kBufferSize)
        return "";
    return m_names + offset;
}

void iniListSectionsWithInclude(cIniSectionList* list, const char* path)
{
    if (!list)
        return;
    // Only the offsets are dropped; the old bytes in m_names are out of reach without them and are
    // cleared when the next names are gathered.
    list->m_offsets.Clear();
    if (!path || !*path || !fileExists(path))
        return;
    int used = AppendSectionNames(list, path, 0);
    for (int i = 0; i <= 8; ++i) {
        char key[12];
        std::snprintf(key, sizeof(key), "%d", i);
        const gFixedString<100> included(iniGetString(path, "Include", key, ""));
        if (included.Length() == 0)
            break;
        used = AppendSectionNames(list, included.c_str(), used);
    }
}

void iniFreeSectionList(cIniSectionList* list)
{
    // The bytes in m_names stay, but with a count of 0 NameAt gives null for every index.
    if (list)
        list->m_offsets.Free();
}
