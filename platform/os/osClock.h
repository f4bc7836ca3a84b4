// Clock: the engine's millisecond counter, a high-resolution counter and sleeping.
//
// Real mode reads the monotonic system clock. Manual mode (for tests and scripted runs)
// freezes both counters at their current value; only osClockAdvance moves them then.
// Both counters never run backwards, also across a switch between the modes.
// Every function may be called from any thread.
#pragma once

#include <cstdint>

// Milliseconds on a monotonic clock, wrapping at 2^32 (compute differences in uint32_t).
uint32_t osTimeMs();
// High-resolution counter for profiling; osPerfFrequency() counts make one second.
uint64_t osPerfCounter();
// Counts per second of osPerfCounter (constant for the whole run).
uint64_t osPerfFrequency();
// Blocks the calling thread for at least ms milliseconds of real time (also in manual mode).
void osSleep(uint32_t ms);

// Manual mode on: the counters freeze at their current value. Off: they run on from there.
void osClockSetManual(bool manual);
bool osClockIsManual();
// Moves the frozen counters forward by ms milliseconds; nothing in real mode.
void osClockAdvance(uint32_t ms);
