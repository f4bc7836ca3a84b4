// The engine's raw buffer pair. Whole-file reads, image decoders and the string
// converters return buffers from memAlloc; the caller releases them with memFree.
#pragma once

#include <cstddef>

void* memAlloc(size_t size);   // heap buffer of size bytes (never null for size 0)
void  memFree(void* buffer);   // releases a memAlloc buffer; null is allowed
