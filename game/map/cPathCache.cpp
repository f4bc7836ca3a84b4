// The path finder's cache.
#include "game/map/cPathCache.h"

namespace {

bool pathCacheKeyIs(const sPathCacheKey& key, const gPoint& from, const gPoint& to, int mode)
{
    return key.mode == static_cast<uint8_t>(mode) && key.fromX == from.x && key.fromY == from.y &&
           key.toX == to.x && key.toY == to.y;
}

} // namespace

cPathCache::cPathCache() : m_entries(new sPathCacheEntry[kSize]) {}

cPathCache::~cPathCache() = default;

bool cPathCache::Lookup(const gPoint& from, const gPoint& to, int mode, cPath* out) const
{
    for (int i = 0; i < kSize; ++i) {
        const sPathCacheEntry& e = m_entries[i];
        if (!e.key.free && pathCacheKeyIs(e.key, from, to, mode)) {
            out->Assign(e.path);
            return true;
        }
    }
    return false;
}

int cPathCache::TakeSlot() const
{
    int oldest = 0;
    for (int i = 0; i < kSize; ++i) {
        if (m_entries[i].key.free)
            return i;
        if (m_entries[i].key.stamp < m_entries[oldest].key.stamp)
            oldest = i;
    }
    return oldest;
}

void cPathCache::Store(int slot, const gPoint& from, const gPoint& to, int mode, const cPath& path)
{
    sPathCacheEntry& e = m_entries[slot];
    e.key.fromX = from.x;
    e.key.fromY = from.y;
    e.key.toX = to.x;
    e.key.toY = to.y;
    e.key.stamp = ++m_inserts;
    e.key.mode = static_cast<uint8_t>(mode);
    e.key.free = 0;
    e.path.Assign(path);
}

void cPathCache::Insert(const gPoint& from, const gPoint& to, int mode, const cPath& path)
{
    Store(TakeSlot(), from, to, mode, path);
    for (int i = 0; i < kSize; ++i)
        if (pathCacheKeyIs(m_entries[i].key, to, from, mode))
            return;
    const int slot = TakeSlot();
    cPath& reversed = m_entries[slot].path;
    reversed.Clear();
    for (int i = path.Count() - 1; i >= 0; --i)
        reversed.PushBack(path.At(static_cast<unsigned>(i)));
    sPathCacheKey& key = m_entries[slot].key;
    key.fromX = to.x;
    key.fromY = to.y;
    key.toX = from.x;
    key.toY = from.y;
    key.stamp = ++m_inserts;
    key.mode = static_cast<uint8_t>(mode);
    key.free = 0;
}

void cPathCache::Clear()
{
    for (int i = 0; i < kSize; ++i)
        m_entries[i].key.free = 1;
}

int cPathCache::FreeCount() const
{
    int n = 0;
    for (int i = 0; i < kSize; ++i)
        n += m_entries[i].key.free;
    return n;
}

int cPathCache::MemoryBytes() const
{
    int bytes = static_cast<int>(sizeof(sPathCacheEntry)) * kSize;
    for (int i = 0; i < kSize; ++i)
        bytes += m_entries[i].path.HeapCapacity() * static_cast<int>(sizeof(sPathPoint));
    return bytes;
}
