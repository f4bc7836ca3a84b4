// N elements held inline and zeroed on construction; At() is safe for any index.
#pragma once

#include "engine/base/gZeroElement.h"

#include <cstring>
#include <type_traits>

template <class T, int N>
class gFixedArray {
    static_assert(std::is_trivially_destructible_v<T>, "gFixedArray holds plain data");

public:
    gFixedArray() { std::memset(static_cast<void*>(m_items), 0, sizeof(m_items)); }
    gFixedArray(const gFixedArray& other) { *this = other; }
    gFixedArray& operator=(const gFixedArray& other)
    {
        if (this != &other)
            std::memcpy(static_cast<void*>(m_items), other.m_items, sizeof(m_items));
        return *this;
    }

    // Element i, or the shared zero element when i >= N.
    T& At(unsigned i) { return i < static_cast<unsigned>(N) ? m_items[i] : gZeroElement<T>(); }
    const T& At(unsigned i) const
    {
        return i < static_cast<unsigned>(N) ? m_items[i] : gZeroElement<T>();
    }
    T Get(unsigned i) const { return At(i); }   // by value, same rule

    static constexpr int Size() { return N; }
    T* begin() { return m_items; }
    T* end() { return m_items + N; }
    const T* begin() const { return m_items; }
    const T* end() const { return m_items + N; }

private:
    T m_items[N];
};
