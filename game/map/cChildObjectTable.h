// cChildObjectTable: the child lists of the icons files ("data/buildings/icons.ini" and the
// others), each a list section ("isList" non-zero, keys "1" to "30" naming child sections of the
// same file) kept as template objects. A parent's children are clones of the templates of the
// list its childsKey (or sub-type) names in the file its childScript names.
#pragma once

#include "engine/base/gArray.h"

#include <cstdint>

class cObjectFactory;
namespace Map {
class cObject;
}

class cChildObjectTable {
public:
    static constexpr int kMaxChildren = 30;

    cChildObjectTable() = default;
    ~cChildObjectTable(); // deletes every template
    cChildObjectTable(const cChildObjectTable&) = delete;
    cChildObjectTable& operator=(const cChildObjectTable&) = delete;

    // Adds an entry for every list section of the file and of the files its [Include] section
    // names: each child section made by the factory (its type and sub-type) and loaded with the
    // child section's keys. The first missing or empty number ends a list.
    void Load(const char* file, cObjectFactory& factory);
    // Templates of the list (name ids of the file path and the list section); 0 when none.
    int Count(uint32_t fileId, uint32_t listId) const;
    // Template i of the list; null outside 0..Count - 1.
    Map::cObject* Get(uint32_t fileId, uint32_t listId, int i) const;
    int EntryCount() const { return m_entries.Count(); }

private:
    struct sEntry {
        uint32_t fileId;
        uint32_t listId;
        gArray<Map::cObject*>* templates; // owned
    };
    const sEntry* Find(uint32_t fileId, uint32_t listId) const;

    gArray<sEntry> m_entries;
};
