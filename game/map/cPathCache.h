// The path finder's cache: 512 entries keyed by (from, to, mode), each holding a finished
// path (an empty one for "no path"). An insert also stores the reversed path under the
// reversed key unless some entry, used or free, already holds that key. Emptying frees every
// entry but keeps its key. The stamp that picks the entry to replace is a counter of inserts.
// The keys lie together, apart from the paths, so that a lookup reads only them.
#pragma once

#include "engine/base/gPoint.h"
#include "game/map/pathTypes.h"

#include <cstdint>
#include <memory>

struct sPathCacheKey {
    int32_t fromX = 0;
    int32_t fromY = 0;
    int32_t toX = 0;
    int32_t toY = 0;
    uint32_t stamp = 0; // orders the entries by insertion
    uint8_t mode = 0;
    uint8_t free = 1;
};

class cPathCache {
public:
    static constexpr int kSize = 512;

    cPathCache();
    ~cPathCache();
    cPathCache(const cPathCache&) = delete;
    cPathCache& operator=(const cPathCache&) = delete;

    // Copies the path of the first used entry with this key into out: true; false (out
    // untouched) when none.
    bool Lookup(const gPoint& from, const gPoint& to, int mode, cPath* out) const;
    // Stores the path under the key (first free entry, else the oldest), then its reverse.
    void Insert(const gPoint& from, const gPoint& to, int mode, const cPath& path);
    void Clear(); // every entry free

    int FreeCount() const;
    // Bytes held: the keys, the paths and every path's heap store.
    int MemoryBytes() const;
    const sPathCacheKey& Key(int i) const { return m_keys[i]; } // 0..kSize-1

private:
    int TakeSlot() const;
    void StoreKey(int slot, const gPoint& from, const gPoint& to, int mode);

    sPathCacheKey m_keys[kSize];
    std::unique_ptr<cPath[]> m_paths;
    uint32_t m_inserts = 0;
};
