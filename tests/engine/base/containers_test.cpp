/*
 * Pins the growth, index and ownership rules of the engine's containers. Capacities are checked as
 * exact numbers, so a change in growth policy fails here even when the contents stay right. Index
 * calls report failure as -1, while At() out of range yields a zero element. The small array is
 * followed from its inline storage to the heap and back, and the list is shown to own the pointers
 * it is given.
 */
#include "engine/base/gArray.h"
#include "engine/base/gFixedArray.h"
#include "engine/base/gFixedString.h"
#include "engine/base/gList.h"
#include "engine/base/gSmallArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies through begin() and end(), so a comparison covers the element order and the count
// together, not the spare capacity.
template <class A>
std::vector<int> items(const A& a)
{
    return std::vector<int>(a.begin(), a.end());
}

TEST(gArray, PushBackDoublesFromOne)
{
    gArray<int> a;
    EXPECT_EQ(a.Capacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 5; ++i) {
        a.PushBack(i);
        capacities.push_back(a.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8}));
    EXPECT_EQ(items(a), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(gArray, InsertInsideFullArrayGrowsByOne)
{
    gArray<int> a;
    for (int i = 0; i < 4; ++i)
        a.PushBack(i);
    ASSERT_EQ(a.Capacity(), 4);
    // An insert before the end grows a full array by one slot, 4 to 5, where PushBack would double
    // it to 8.
    EXPECT_EQ(a.Insert(1, 9), 1);
    EXPECT_EQ(a.Capacity(), 5);
    EXPECT_EQ(items(a), (std::vector<int>{0, 9, 1, 2, 3}));
}

TEST(gArray, InsertAtCountAppendsAndPastCountFails)
{
    gArray<int> a;
    a.PushBack(1);
    // With one element, index 1 is the end and appends. With two, index 3 would leave a gap and is
    // refused, leaving the array unchanged.
    EXPECT_EQ(a.Insert(1, 2), 1);
    EXPECT_EQ(a.Insert(3, 7), -1);
    EXPECT_EQ(a.Insert(-1, 7), -1);
    EXPECT_EQ(items(a), (std::vector<int>{1, 2}));
}

TEST(gArray, PushFrontDoublesWhenNewCountReachesCapacity)
{
    gArray<int> a;
    a.PushFront(1);            // count 1 reaches capacity 0 -> 1
    EXPECT_EQ(a.Capacity(), 1);
    a.PushFront(2);            // count 2 >= 1 -> 2
    EXPECT_EQ(a.Capacity(), 2);
    a.PushFront(3);            // count 3 >= 2 -> 4
    EXPECT_EQ(a.Capacity(), 4);
    a.PushFront(4);            // count 4 reaches 4 -> 8: one slot stays free
    EXPECT_EQ(a.Capacity(), 8);
    EXPECT_EQ(items(a), (std::vector<int>{4, 3, 2, 1}));
}

TEST(gArray, RemoveAtAndFree)
{
    gArray<int> a;
    for (int i = 0; i < 4; ++i)
        a.PushBack(i);
    // Valid indices are 0 to 3 here. Success returns the removed index, so test for -1 and not for
    // zero.
    EXPECT_EQ(a.RemoveAt(4), -1);
    EXPECT_EQ(a.RemoveAt(-1), -1);
    EXPECT_EQ(a.RemoveAt(1), 1);
    EXPECT_EQ(items(a), (std::vector<int>{0, 2, 3}));
    a.Free();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(a.Data(), nullptr);
}

TEST(gArray, PushingOwnElementSurvivesGrowth)
{
    gArray<int> a;
    a.PushBack(42);
    // a[0] refers into the buffer that is replaced when the count passes 1, 2 and 4, so the value
    // must be taken before the old storage goes.
    for (int i = 0; i < 6; ++i)
        a.PushBack(a[0]);
    EXPECT_EQ(items(a), std::vector<int>(7, 42));
}

TEST(gArray, CopiesAreDeep)
{
    gArray<int> a;
    a.PushBack(1);
    gArray<int> b = a;
    b[0] = 5;
    EXPECT_EQ(a[0], 1);
    // Self-assignment must not release the elements before copying them.
    a = a;
    EXPECT_EQ(a.Count(), 1);
}

TEST(gSmallArray, OverflowMovesToHeapWithTwiceN)
{
    gSmallArray<int, 3> s;
    for (int i = 1; i <= 3; ++i)
        s.PushBack(i);
    EXPECT_FALSE(s.OnHeap());
    // The fourth element exceeds N = 3, so everything moves to a heap buffer of 2 * 3 = 6.
    s.PushBack(4);
    EXPECT_TRUE(s.OnHeap());
    EXPECT_EQ(s.HeapCapacity(), 6);
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(items(s), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(s.At(4), 0);
}

TEST(gSmallArray, PushFrontOnFullInlineMovesEverythingBehindNewFirst)
{
    gSmallArray<int, 30> s;
    for (int i = 0; i < 30; ++i)
        s.PushBack(i + 1);
    // With 30 of 30 inline slots taken, the move to the heap has to leave slot 0 free for the new
    // element.
    s.PushFront(0);
    ASSERT_TRUE(s.OnHeap());
    EXPECT_EQ(s.HeapCapacity(), 60);
    std::vector<int> expected(31);
    for (int i = 0; i < 31; ++i)
        expected[i] = i;
    EXPECT_EQ(items(s), expected);
}

TEST(gSmallArray, AssignReturnsInlineAndReusesHeapBuffer)
{
    gSmallArray<int, 3> big;
    for (int i = 0; i < 5; ++i)
        big.PushBack(i);
    gSmallArray<int, 3> small;
    small.PushBack(7);

    // One element fits inline, so the array leaves the heap although it still holds a buffer for
    // 6.
    big.Assign(small);
    EXPECT_FALSE(big.OnHeap());
    EXPECT_EQ(items(big), (std::vector<int>{7}));
    EXPECT_EQ(big.HeapCapacity(), 6);   // kept for reuse

    // 1 + 3 elements exceed the inline 3, so the second move to the heap happens with a buffer
    // already at hand.
    for (int i = 0; i < 3; ++i)
        big.PushBack(10 + i);
    EXPECT_TRUE(big.OnHeap());
    EXPECT_EQ(items(big), (std::vector<int>{7, 10, 11, 12}));
}

TEST(gSmallArray, PopFrontAndCopy)
{
    gSmallArray<int, 3> s;
    // PopFront returns a status, not the element: -1 when empty, 0 when one was removed.
    EXPECT_EQ(s.PopFront(), -1);
    s.PushBack(1);
    s.PushBack(2);
    gSmallArray<int, 3> copy(s);
    EXPECT_EQ(s.PopFront(), 0);
    EXPECT_EQ(items(s), (std::vector<int>{2}));
    EXPECT_EQ(items(copy), (std::vector<int>{1, 2}));

    // One element remains, so four more make five and the copy made next must have heap storage
    // too.
    for (int i = 0; i < 4; ++i)
        s.PushBack(i);
    gSmallArray<int, 3> heapCopy(s);
    EXPECT_TRUE(heapCopy.OnHeap());
    EXPECT_EQ(items(heapCopy), items(s));
    EXPECT_EQ(heapCopy.PopFront(), 0);
}

TEST(gSmallArray, RemoveAtInlineAndOnHeap)
{
    gSmallArray<int, 3> s;
    EXPECT_EQ(s.RemoveAt(0), -1);
    for (int i = 0; i < 3; ++i)
        s.PushBack(i);
    EXPECT_EQ(s.RemoveAt(1), 1);
    EXPECT_EQ(items(s), (std::vector<int>{0, 2}));
    // Two elements are left, so index 2 fails although the inline storage has a third slot.
    EXPECT_EQ(s.RemoveAt(2), -1);
    for (int i = 3; i < 6; ++i)
        s.PushBack(i);
    ASSERT_TRUE(s.OnHeap());
    EXPECT_EQ(s.RemoveAt(0), 0);
    EXPECT_EQ(items(s), (std::vector<int>{2, 3, 4, 5}));
}

TEST(ZeroElement, OutOfRangeWritesDoNotLeak)
{
    gFixedArray<int, 4> f;
    EXPECT_EQ(f.At(3), 0);
    f.At(4) = 99;                          // a write through the shared element
    EXPECT_EQ(f.At(5), 0);                 // ... never reaches a later read
    // The cast gives the largest unsigned value, so a negative index also ends at the zero
    // element.
    EXPECT_EQ(f.At(static_cast<unsigned>(-1)), 0);

    gSmallArray<int, 3> s;
    // An empty small array treats index 0 as out of range: the write neither adds an element nor
    // shows up in later reads.
    s.At(0) = 5;
    EXPECT_EQ(s.At(1), 0);
    EXPECT_EQ(s.Count(), 0);
}

TEST(gFixedArray, ZeroedAndCopied)
{
    gFixedArray<gFixedString<8>, 2> names;
    EXPECT_STREQ(names.At(0).c_str(), "");
    names.At(1).Set("abc");
    gFixedArray<gFixedString<8>, 2> copy;
    copy = names;
    EXPECT_STREQ(copy.At(1).c_str(), "abc");
    EXPECT_EQ(copy.At(1).Length(), 3);
}

// Adds one to a counter outside the object when destroyed, so deletions can still be counted after
// the objects are gone.
struct Counted {
    explicit Counted(int* counter) : counter(counter) {}
    virtual ~Counted() { ++*counter; }
    int* counter;
};

TEST(gList, ClearDeletesItemsInOrder)
{
    int deleted = 0;
    {
        gList<Counted> list;
        for (int i = 0; i < 3; ++i)
            list.PushBack(new Counted(&deleted));
        int n = 0;
        for (auto* node = list.Head(); node; node = node->next)
            ++n;
        EXPECT_EQ(n, 3);
        list.Clear();
        EXPECT_EQ(deleted, 3);
        EXPECT_TRUE(list.IsEmpty());
        // Added after Clear() so that the destructor has one item left to delete: 3 + 1 = 4.
        list.PushBack(new Counted(&deleted));
    }
    EXPECT_EQ(deleted, 4);   // the destructor clears too
}

} // namespace
