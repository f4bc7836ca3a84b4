// Removing one element of a gSmallArray in place, the order of the rest kept (the array stays
// where it is, inline or on the heap).
#pragma once

#include "engine/base/gSmallArray.h"

// Removes element index: the elements before it move up by one and the first leaves. Whether
// the index was in range.
template <class T, int N>
bool gameRemoveAt(gSmallArray<T, N>& array, int index)
{
    if (index < 0 || index >= array.Count())
        return false;
    for (int i = index; i > 0; --i)
        array.At(static_cast<unsigned>(i)) = array.At(static_cast<unsigned>(i - 1));
    array.PopFront();
    return true;
}
