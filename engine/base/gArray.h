// Growable array of plain data {buffer, capacity, count}. Elements are copied byte for
// byte; the array does nothing on their behalf when it is copied or destroyed.
//
// Growth, only through Reserve: PushBack on a full array doubles the capacity (1 when
// it is 0); Insert inside a full array grows it by exactly one; PushFront doubles as
// soon as the new count reaches the capacity. Growing moves the elements.
#pragma once

#include "engine/base/memAlloc.h"

#include <cstring>
#include <type_traits>

template <class T>
class gArray {
    static_assert(std::is_trivially_destructible_v<T>, "gArray holds plain data");

public:
    gArray() = default;
    gArray(const gArray& other) { Assign(other); }
    gArray& operator=(const gArray& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }
    ~gArray() { Free(); }

    void Reserve(int n)
    {
        if (n <= m_capacity)
            return;
        T* buffer = static_cast<T*>(memAlloc(sizeof(T) * static_cast<size_t>(n)));
        if (m_count)
            std::memcpy(static_cast<void*>(buffer), m_data, sizeof(T) * m_count);
        memFree(m_data);
        m_data = buffer;
        m_capacity = n;
    }

    void PushBack(const T& element)
    {
        if (m_count >= m_capacity) {
            const T copy = element;   // element may live in the old buffer
            Reserve(m_capacity ? m_capacity * 2 : 1);
            m_data[m_count++] = copy;
            return;
        }
        m_data[m_count++] = element;
    }

    // 0 <= index < count: inserts there (growing by one when full) and returns index;
    // index == count: appends and returns count - 1; otherwise -1 and nothing changes.
    int Insert(int index, const T& element)
    {
        if (index == m_count) {
            PushBack(element);
            return m_count - 1;
        }
        if (index < 0 || index > m_count)
            return -1;
        const T copy = element;
        Reserve(m_count + 1);
        std::memmove(static_cast<void*>(m_data + index + 1), m_data + index,
                     sizeof(T) * (m_count - index));
        m_data[index] = copy;
        ++m_count;
        return index;
    }

    void PushFront(const T& element)
    {
        const T copy = element;
        if (m_count + 1 >= m_capacity)   // the new count reaches the capacity
            Reserve(m_capacity ? m_capacity * 2 : 1);
        if (m_count)
            std::memmove(static_cast<void*>(m_data + 1), m_data, sizeof(T) * m_count);
        m_data[0] = copy;
        ++m_count;
    }

    // Removes element index (the rest move down); -1 when out of range.
    int RemoveAt(int index)
    {
        if (index < 0 || index >= m_count)
            return -1;
        std::memmove(static_cast<void*>(m_data + index), m_data + index + 1,
                     sizeof(T) * (m_count - index - 1));
        --m_count;
        return index;
    }

    void CopyFrom(const T* elements, int n)
    {
        m_count = 0;
        Reserve(n);
        if (n > 0)
            std::memcpy(static_cast<void*>(m_data), elements, sizeof(T) * n);
        m_count = n > 0 ? n : 0;
    }

    void Assign(const gArray& other) { CopyFrom(other.m_data, other.m_count); }

    void Free()
    {
        memFree(m_data);
        m_data = nullptr;
        m_capacity = 0;
        m_count = 0;
    }

    void Clear() { m_count = 0; }          // keeps the buffer

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    T* Data() { return m_data; }
    const T* Data() const { return m_data; }
    T& operator[](int i) { return m_data[i]; }
    const T& operator[](int i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

private:
    T* m_data = nullptr;
    int m_capacity = 0;
    int m_count = 0;
};
