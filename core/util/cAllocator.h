// Allocators: the interface cAllocator (heap by default), the arena cArenaAllocator from which
// a level's map objects are built and freed as a whole, and the pool cPoolAllocator of
// equal-sized items.
#pragma once

#include <cstddef>
#include <cstdint>

class cAllocator {
public:
    virtual ~cAllocator() = default;
    virtual void* Alloc(int32_t size); // heap block of size bytes (null for a negative size)
    virtual void Free(void* memory);   // heap release; null is allowed
};

// Pieces of fixed-size blocks handed out by bumping an offset. Free does nothing; the
// destructor frees every block. The game's arenas use the default alignment
// (alignof(std::max_align_t)): pieces at smaller alignments misplace 64-bit members.
class cArenaAllocator : public cAllocator {
public:
    static constexpr int32_t kBlockSize = 50000;

    explicit cArenaAllocator(int32_t blockSize = kBlockSize,
                             int32_t alignment = static_cast<int32_t>(alignof(std::max_align_t)));
    ~cArenaAllocator() override;
    cArenaAllocator(const cArenaAllocator&) = delete;
    cArenaAllocator& operator=(const cArenaAllocator&) = delete;

    // size rounded up to the alignment; null for a request of the block size or more (or a
    // negative one). A piece that does not end strictly inside the current block starts a new
    // block; the rest of the old one stays unused.
    void* Alloc(int32_t size) override;
    void Free(void*) override {}

    int32_t Used() const { return m_used; } // bytes taken from the current block
    int32_t BlockCount() const;

private:
    struct sBlock {
        sBlock* next;
        uint8_t* data;
    };
    sBlock* NewBlock();

    int32_t m_blockSize;
    int32_t m_alignment;
    int32_t m_used = 0;
    sBlock* m_current = nullptr;
    sBlock* m_first = nullptr;
};

// Items of one size (remembered at the first allocation, at least a pointer wide) kept on a free
// list chained through their first bytes; an empty list is refilled with items per refill + 1
// items from the parent allocator (the heap when null). A larger size than the item size is
// refused (null). The destructor gives back the items on the free list only.
class cPoolAllocator : public cAllocator {
public:
    explicit cPoolAllocator(int32_t itemsPerRefill, cAllocator* parent = nullptr)
        : m_itemsPerRefill(itemsPerRefill < 0 ? 0 : itemsPerRefill), m_parent(parent)
    {
    }
    ~cPoolAllocator() override;
    cPoolAllocator(const cPoolAllocator&) = delete;
    cPoolAllocator& operator=(const cPoolAllocator&) = delete;

    void* Alloc(int32_t size) override;
    void Free(void* memory) override; // pushes the item on the free list; null does nothing

    int32_t ItemSize() const { return m_itemSize; } // 0 before the first allocation

private:
    void* ParentAlloc(int32_t size);
    void ParentFree(void* memory);

    int32_t m_itemsPerRefill;
    void* m_freeList = nullptr;
    int32_t m_itemSize = 0;
    cAllocator* m_parent;
};
