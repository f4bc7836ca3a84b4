/*
 * Raw buffers drawn from malloc and given back to free.
 */
#include "engine/base/memAlloc.h"

#include <cstdlib>

void* memAlloc(size_t size)
{
    // malloc(0) may return null, hence the one byte.
    return std::malloc(size ? size : 1);
}

void memFree(void* buffer)
{
    std::free(buffer);
}
