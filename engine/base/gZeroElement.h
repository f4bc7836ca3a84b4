// The shared zero element that safe accessors return for an index out of range.
// It is zeroed on every return, so a write through it never reaches a later read.
#pragma once

#include <cstring>

template <class T>
T& gZeroElement()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    std::memset(storage, 0, sizeof(T));
    return *reinterpret_cast<T*>(storage);
}
