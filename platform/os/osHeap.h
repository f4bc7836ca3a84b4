// The process heap.
#pragma once

// Keeps freed heap memory mapped: raises the heap's trim threshold (256 MB) and its mmap
// threshold (32 MB, the most glibc takes), so memory that the graphics driver allocates and
// frees every frame is reused instead of being given back to the system and faulted in again.
// Freed memory up to the trim threshold stays counted in the resident size. Call once at
// start-up, before the render device exists. False when the heap refused a threshold.
bool osHeapKeepFreedMemory();
