// cChildObjectTable.
#include "game/map/cChildObjectTable.h"

#include "core/util/iniSectionList.h"
#include "core/util/strHash.h"
#include "engine/config/iniApi.h"
#include "game/map/cObject.h"
#include "game/map/cObjectFactory.h"

#include "engine/config/gIni.h"

#include <cstdio>
#include <string>

namespace {

// The file that holds the section: the icons file itself, else the first of the files its
// [Include] section names (keys "0" to "8") that does.
std::string childTableFileOf(const char* file, const char* section)
{
    gINI* ini = iniGetFile(file);
    // The file itself comes first, so its own section hides one of the same name in an included
    // file.
    if (ini && ini->FindSection(section))
        return file;
    for (int i = 0; i <= 8; ++i) {
        char key[12];
        std::snprintf(key, sizeof key, "%d", i);
        const std::string included = iniGetString(file, "Include", key, "");
        // The first missing number ends the search: with keys 0, 1 and 3, the file under 3 is not
        // looked at.
        if (included.empty())
            break;
        gINI* other = iniGetFile(included.c_str());
        if (other && other->FindSection(section))
            return included;
    }
    // No file holds the section. Load then reads "isList" from this file, gets the default 0 and
    // skips the section.
    return file;
}

} // namespace

cChildObjectTable::~cChildObjectTable()
{
    for (sEntry& entry : m_entries) {
        // Entries are plain records of ids and a pointer, so freeing m_entries alone would leave
        // both the templates and their arrays behind.
        for (Map::cObject* object : *entry.templates)
            Map::mapDeleteObject(object);
        entry.templates->Free();
        delete entry.templates;
    }
    m_entries.Free();
}

void cChildObjectTable::Load(const char* file, cObjectFactory& factory)
{
    if (!file || !*file)
        return;
    cIniSectionList* sections = new cIniSectionList();
    iniListSectionsWithInclude(sections, file);
    // The id is that of the file passed in, even for a list found in an included file, so lookups
    // must use the path given to Load.
    const uint32_t fileId = strHashSafe(file);
    for (int s = 0; s < sections->Count(); ++s) {
        const std::string list = sections->NameAt(s);
        // from points into this string, so it has to live for the whole pass.
        const std::string holder = childTableFileOf(file, list.c_str());
        const char* from = holder.c_str();
        if (iniGetInt(from, list.c_str(), "isList", 0) == 0)
            continue;
        // The array is made before any child is read, so a list without children still gets an
        // entry, with a count of 0.
        sEntry entry{fileId, strHashSafe(list.c_str()), new gArray<Map::cObject*>()};
        for (int j = 1; j <= kMaxChildren; ++j) {
            char key[16];
            std::snprintf(key, sizeof key, "%d", j);
            const std::string child = iniGetString(from, list.c_str(), key, "");
            if (child.empty())
                break;
            const std::string type = iniGetString(from, child.c_str(), "type", "");
            const std::string subType = iniGetString(from, child.c_str(), "subType", "");
            Map::cObject* object = factory.Create(type.c_str(), subType.c_str());
            object->LoadFromIni(from, child.c_str());
            entry.templates->PushBack(object);
        }
        m_entries.PushBack(entry);
    }
    iniFreeSectionList(sections);
    delete sections;
}

// Both ids have to match, since different files may use the same list name. The first match wins:
// loading a file twice adds entries that are not reached.
const cChildObjectTable::sEntry* cChildObjectTable::Find(uint32_t fileId, uint32_t listId) const
{
    for (const sEntry& entry : m_entries)
        if (entry.fileId == fileId && entry.listId == listId)
            return &entry;
    return nullptr;
}

int cChildObjectTable::Count(uint32_t fileId, uint32_t listId) const
{
    const sEntry* entry = Find(fileId, listId);
    return entry ? entry->templates->Count() : 0;
}

// The template stays the table's property. A caller that deleted it would leave the destructor to
// delete it a second time.
Map::cObject* cChildObjectTable::Get(uint32_t fileId, uint32_t listId, int i) const
{
    const sEntry* entry = Find(fileId, listId);
    if (!entry || i < 0 || i >= entry->templates->Count())
        return nullptr;
    return (*entry->templates)[i];
}
