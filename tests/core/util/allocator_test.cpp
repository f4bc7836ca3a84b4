// The arena and the pool.
#include "core/util/cAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

TEST(ArenaAllocator, PiecesAreRoundedAndFillABlockStrictly)
{
    cArenaAllocator arena(50000, 4);
    auto* first = static_cast<uint8_t*>(arena.Alloc(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(arena.Used(), 4) << "Alloc(1) takes a 4-byte piece";
    EXPECT_EQ(static_cast<uint8_t*>(arena.Alloc(4)), first + 4);

    cArenaAllocator full(50000, 4);
    uint8_t* start = nullptr;
    // 12,499 pieces of 4 bytes fill 49,996. One more would make exactly 50,000, and a block has to
    // stay below its size, so the next Alloc opens a second one. Used then counts the new block
    // alone.
    for (int i = 0; i < 12499; ++i) {
        auto* p = static_cast<uint8_t*>(full.Alloc(4));
        if (i == 0)
            start = p;
        ASSERT_EQ(p, start + 4 * i);
    }
    EXPECT_EQ(full.Used(), 49996);
    EXPECT_EQ(full.BlockCount(), 1);
    void* next = full.Alloc(4);
    EXPECT_EQ(full.BlockCount(), 2) << "the 12,500th piece starts a second block";
    EXPECT_EQ(full.Used(), 4);
    EXPECT_NE(next, static_cast<void*>(start + 49996));
}

TEST(ArenaAllocator, RefusesRequestsOfABlockOrMore)
{
    cArenaAllocator arena(50000, 4);
    EXPECT_EQ(arena.Alloc(50000), nullptr);
    EXPECT_EQ(arena.Alloc(49998), nullptr) << "rounded up to 50000";
    EXPECT_EQ(arena.Alloc(-1), nullptr);
    EXPECT_NE(arena.Alloc(49996), nullptr);
    // Adding the rounding to the largest int32 would pass its range, so such a request has to be
    // refused without that sum.
    EXPECT_EQ(arena.Alloc(0x7FFFFFFF), nullptr) << "no overflow in the rounding";
}

TEST(ArenaAllocator, TheDefaultAlignmentSuitsEveryType)
{
    cArenaAllocator arena;
    // Odd sizes such as 1 and 13 would leave the following piece misaligned if they were not
    // rounded up.
    for (int size : {1, 3, 8, 13, 24}) {
        const auto address = reinterpret_cast<uintptr_t>(arena.Alloc(size));
        EXPECT_EQ(address % alignof(std::max_align_t), 0u) << size;
    }
}

TEST(PoolAllocator, ItemsComeFromRefillsAndReturnToTheFreeList)
{
    cPoolAllocator pool(3);
    std::set<void*> items;
    // The set keeps distinct addresses, so a size of 4 shows that no item was given out twice.
    for (int i = 0; i < 4; ++i)
        items.insert(pool.Alloc(16));
    EXPECT_EQ(items.size(), 4u) << "one refill holds items per refill + 1";
    EXPECT_EQ(pool.ItemSize(), 16);
    void* again = *items.begin();
    pool.Free(again);
    EXPECT_EQ(pool.Alloc(8), again) << "a freed item is handed out first; smaller sizes fit";
    pool.Free(nullptr);
    // The freed item was handed out again above, so all four are in use here and each is freed
    // once.
    for (void* item : items)
        pool.Free(item);
}

TEST(PoolAllocator, RefusesLargerSizesAndKeepsItemsPointerWide)
{
    cPoolAllocator pool(2);
    // The first Alloc fixes the item size, raised here from 1 to the width of a pointer. One byte
    // more than that is refused from then on.
    void* small = pool.Alloc(1);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(pool.ItemSize(), static_cast<int32_t>(sizeof(void*)));
    EXPECT_EQ(pool.Alloc(sizeof(void*) + 1), nullptr);
    pool.Free(small);
}

TEST(PoolAllocator, TakesItemsFromItsParent)
{
    struct CountingParent : cAllocator {
        void* Alloc(int32_t size) override
        {
            ++allocs;
            return cAllocator::Alloc(size);
        }
        void Free(void* memory) override
        {
            ++frees;
            cAllocator::Free(memory);
        }
        int allocs = 0, frees = 0;
    } parent;
    {
        // A refill takes 4 + 1 items from the parent, one call each. The scope ends the pool's
        // life before frees is checked, and a was returned first, so all five are free by then.
        cPoolAllocator pool(4, &parent);
        void* a = pool.Alloc(32);
        EXPECT_EQ(parent.allocs, 5);
        pool.Free(a);
    }
    EXPECT_EQ(parent.frees, 5) << "the destructor gives back the free items";
}

} // namespace
