// The allocators.
#include "core/util/cAllocator.h"

#include "engine/base/memAlloc.h"

#include <cstring>

// Hands out memory in three ways behind one interface: straight from the heap, by advancing an
// offset through large blocks, or from a list of equal-sized items. The arena keeps its blocks in
// a chain and gives them back together in its destructor, without running destructors of objects
// built in them. The pool stores its links inside the free items themselves and refills from its
// parent, which must therefore outlive it.
void* cAllocator::Alloc(int32_t size)
{
    return size < 0 ? nullptr : memAlloc(static_cast<size_t>(size));
}

void cAllocator::Free(void* memory)
{
    memFree(memory);
}

// ---- Arena ---------------------------------------------------------------------------------------

cArenaAllocator::cArenaAllocator(int32_t blockSize, int32_t alignment)
    : m_blockSize(blockSize > 0 ? blockSize : kBlockSize), m_alignment(alignment > 0 ? alignment : 1)
{
}

cArenaAllocator::~cArenaAllocator()
{
    for (sBlock* block = m_first; block;) {
        sBlock* const next = block->next;
        memFree(block->data);
        memFree(block);
        block = next;
    }
}

// Appends a block and makes it current. The used count is left alone, so the caller has to set it
// for the new block.
cArenaAllocator::sBlock* cArenaAllocator::NewBlock()
{
    sBlock* block = static_cast<sBlock*>(memAlloc(sizeof(sBlock)));
    block->next = nullptr;
    block->data = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(m_blockSize)));
    if (m_current)
        m_current->next = block;
    else
        m_first = block;
    m_current = block;
    return block;
}

void* cArenaAllocator::Alloc(int32_t size)
{
    if (!m_first)
        NewBlock();
    if (size < 0)
        return nullptr;
    // Rounds up in 64 bits, so a size near the int32 limit cannot overflow. With alignment 16,
    // size 20 becomes 35 / 16 * 16 = 32.
    const int64_t rounded = (static_cast<int64_t>(size) + m_alignment - 1) / m_alignment * m_alignment;
    if (rounded >= m_blockSize)
        return nullptr;
    const int64_t offset = m_used;
    // The comparison is strict: in a block of 50000, a piece of 32 at offset 49968 would end at
    // exactly 50000 and goes to a new block.
    if (offset + rounded < m_blockSize) {
        m_used = static_cast<int32_t>(offset + rounded);
        return m_current->data + offset;
    }
    NewBlock();
    m_used = static_cast<int32_t>(rounded);
    return m_current->data;
}

int32_t cArenaAllocator::BlockCount() const
{
    int32_t n = 0;
    for (const sBlock* block = m_first; block; block = block->next)
        ++n;
    return n;
}

// ---- Pool ----------------------------------------------------------------------------------------

cPoolAllocator::~cPoolAllocator()
{
    // The link lies inside the item, so it has to be read before the item is freed.
    while (m_freeList) {
        void* next;
        std::memcpy(&next, m_freeList, sizeof(next));
        ParentFree(m_freeList);
        m_freeList = next;
    }
}

void* cPoolAllocator::ParentAlloc(int32_t size)
{
    return m_parent ? m_parent->Alloc(size) : memAlloc(static_cast<size_t>(size));
}

void cPoolAllocator::ParentFree(void* memory)
{
    if (m_parent)
        m_parent->Free(memory);
    else
        memFree(memory);
}

void* cPoolAllocator::Alloc(int32_t size)
{
    if (size < 0 || (m_itemSize && size > m_itemSize))
        return nullptr;
    if (!m_freeList) {
        if (!m_itemSize)
            m_itemSize = size < static_cast<int32_t>(sizeof(void*)) ? static_cast<int32_t>(sizeof(void*))
                                                                   : size;
        void* next = nullptr; // the last item ends the list
        // Runs once even for a refill count of 0. When the parent fails midway, the items obtained
        // so far still form a valid list; the item obtained last is its head.
        for (int32_t i = 0; i <= m_itemsPerRefill; ++i) {
            void* item = ParentAlloc(m_itemSize);
            if (!item)
                break;
            std::memcpy(item, &next, sizeof(next));
            next = item;
        }
        m_freeList = next;
        if (!m_freeList)
            return nullptr;
    }
    void* item = m_freeList;
    std::memcpy(&m_freeList, item, sizeof(m_freeList));
    return item;
}

// The link overwrites the item's first bytes, so its contents are lost at once. The item must come
// from this pool and not be on the list already; the next Alloc returns it first.
void cPoolAllocator::Free(void* memory)
{
    if (!memory)
        return;
    std::memcpy(memory, &m_freeList, sizeof(m_freeList));
    m_freeList = memory;
}
