// Small array: N inline slots; the first push that finds them full moves the elements
// into a heap gArray of capacity 2N, which every later operation uses. Only Assign
// returns the array to its inline slots (the heap store keeps its buffer for reuse).
// While it holds at most N elements it allocates nothing.
#pragma once

#include "engine/base/gArray.h"
#include "engine/base/gZeroElement.h"

#include <cstring>
#include <type_traits>

template <class T, int N>
class gSmallArray {
    static_assert(std::is_trivially_destructible_v<T>, "gSmallArray holds plain data");

public:
    gSmallArray() { ZeroSlots(); }

    gSmallArray(const gSmallArray& other)
    {
        ZeroSlots();
        m_count = other.m_count;
        m_onHeap = other.m_onHeap;
        m_heap.Assign(other.m_heap);
        if (!other.m_onHeap)
            std::memcpy(static_cast<void*>(m_slots), other.m_slots, sizeof(T) * other.m_count);
    }

    gSmallArray& operator=(const gSmallArray& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }

    ~gSmallArray() { m_heap.Free(); }

    int Count() const { return m_onHeap ? m_heap.Count() : m_count; }
    bool OnHeap() const { return m_onHeap != 0; }
    int HeapCapacity() const { return m_heap.Capacity(); }

    // Element i, or the shared zero element when out of range.
    T& At(unsigned i)
    {
        if (m_onHeap)
            return (m_heap.Data() && i < static_cast<unsigned>(m_heap.Count())) ? m_heap[i]
                                                                              : gZeroElement<T>();
        return i < static_cast<unsigned>(m_count) ? m_slots[i] : gZeroElement<T>();
    }
    const T& At(unsigned i) const { return const_cast<gSmallArray*>(this)->At(i); }

    void PushBack(const T& element)
    {
        if (m_onHeap) {
            m_heap.PushBack(element);
        } else if (m_count < N) {
            m_slots[m_count++] = element;
        } else {
            const T copy = element;
            MoveToHeap();
            m_heap.PushBack(copy);
        }
    }

    void PushFront(const T& element)
    {
        if (m_onHeap) {
            m_heap.PushFront(element);
        } else if (m_count == N) {
            const T copy = element;
            MoveToHeap();
            m_heap.Insert(0, copy);
        } else {
            const T copy = element;
            std::memmove(static_cast<void*>(m_slots + 1), m_slots, sizeof(T) * m_count);
            m_slots[0] = copy;
            ++m_count;
        }
    }

    // Removes the first element: 0, or -1 when empty.
    int PopFront()
    {
        if (m_onHeap)
            return m_heap.RemoveAt(0);
        if (m_count == 0)
            return -1;
        std::memmove(static_cast<void*>(m_slots), m_slots + 1, sizeof(T) * (m_count - 1));
        --m_count;
        return 0;
    }

    // Removes element i (the rest move down): i, or -1 when out of range.
    int RemoveAt(int i)
    {
        if (m_onHeap)
            return m_heap.RemoveAt(i);
        if (i < 0 || i >= m_count)
            return -1;
        std::memmove(static_cast<void*>(m_slots + i), m_slots + i + 1,
                     sizeof(T) * (m_count - i - 1));
        --m_count;
        return i;
    }

    // Empties this array back to its inline slots, then appends every element of other.
    void Assign(const gSmallArray& other)
    {
        if (this == &other)
            return;
        m_heap.Clear();
        m_count = 0;
        m_onHeap = 0;
        const int n = other.Count();
        for (int i = 0; i < n; ++i)
            PushBack(other.At(static_cast<unsigned>(i)));
    }

    void Clear()
    {
        m_heap.Clear();
        m_count = 0;
        m_onHeap = 0;
    }

    T* begin() { return m_onHeap ? m_heap.begin() : m_slots; }
    T* end() { return m_onHeap ? m_heap.end() : m_slots + m_count; }
    const T* begin() const { return m_onHeap ? m_heap.begin() : m_slots; }
    const T* end() const { return m_onHeap ? m_heap.end() : m_slots + m_count; }

private:
    void ZeroSlots() { std::memset(static_cast<void*>(m_slots), 0, sizeof(m_slots)); }

    void MoveToHeap()
    {
        m_heap.Reserve(2 * N);
        m_heap.CopyFrom(m_slots, N);
        m_onHeap = 1;
    }

    T m_slots[N];
    int m_count = 0;
    int m_onHeap = 0;
    gArray<T> m_heap;
};
