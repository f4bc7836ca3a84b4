// The path finder's cache.
#include "game/map/cPathCache.h"

namespace {

// Remembers finished searches in a fixed set of slots and replaces the oldest entry when none is
// free. Lookup scans the keys and copies the matching path out. Insert takes a slot, stamps its
// key and fills its path, then does the same for the opposite direction. Clear only raises the
// free flags, so Lookup has to test the flag before it compares a key.
bool pathCacheKeyIs(const sPathCacheKey& key, const gPoint& from, const gPoint& to, int mode)
{
    return key.mode == static_cast<uint8_t>(mode) && key.fromX == from.x && key.fromY == from.y &&
           key.toX == to.x && key.toY == to.y;
}

} // namespace

cPathCache::cPathCache() : m_paths(new cPath[kSize]) {}

cPathCache::~cPathCache() = default;

bool cPathCache::Lookup(const gPoint& from, const gPoint& to, int mode, cPath* out) const
{
    for (int i = 0; i < kSize; ++i)
        if (!m_keys[i].free && pathCacheKeyIs(m_keys[i], from, to, mode)) {
            out->Assign(m_paths[i]);
            return true;
        }
    return false;
}

int cPathCache::TakeSlot() const
{
    int oldest = 0;
    for (int i = 0; i < kSize; ++i) {
        if (m_keys[i].free)
            return i;
        if (m_keys[i].stamp < m_keys[oldest].stamp)
            oldest = i;
    }
    return oldest;
}

void cPathCache::StoreKey(int slot, const gPoint& from, const gPoint& to, int mode)
{
    sPathCacheKey& key = m_keys[slot];
    key.fromX = from.x;
    key.fromY = from.y;
    key.toX = to.x;
    key.toY = to.y;
    key.stamp = ++m_inserts;
    key.mode = static_cast<uint8_t>(mode);
    key.free = 0;
}

void cPathCache::Insert(const gPoint& from, const gPoint& to, int mode, const cPath& path)
{
    const int slot = TakeSlot();
    StoreKey(slot, from, to, mode);
    m_paths[slot].Assign(path);
    // The entry just stored is scanned too, so a path whose two ends are equal matches itself and
    // is not stored twice.
    for (int i = 0; i < kSize; ++i)
        if (pathCacheKeyIs(m_keys[i], to, from, mode))
            return;
    // StoreKey has given the forward entry the newest stamp and cleared its free flag, so this
    // call settles on another slot.
    const int back = TakeSlot();
    StoreKey(back, to, from, mode);
    cPath& reversed = m_paths[back];
    reversed.Clear();
    for (int i = path.Count() - 1; i >= 0; --i)
        reversed.PushBack(path.At(static_cast<unsigned>(i)));
}

void cPathCache::Clear()
{
    for (sPathCacheKey& key : m_keys)
        key.free = 1;
}

int cPathCache::FreeCount() const
{
    int n = 0;
    for (const sPathCacheKey& key : m_keys)
        n += key.free;
    return n;
}

int cPathCache::MemoryBytes() const
{
    int bytes = static_cast<int>(sizeof(sPathCacheKey) + sizeof(cPath)) * kSize;
    // Clear leaves the paths' buffers alone, so emptying the cache does not lower this sum.
    for (int i = 0; i < kSize; ++i)
        bytes += m_paths[i].HeapCapacity() * static_cast<int>(sizeof(sPathPoint));
    return bytes;
}
