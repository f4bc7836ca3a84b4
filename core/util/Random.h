// The game's random numbers: one generator with two streams. Draws on the game stream write
// one game-log line each (before the state advances), so two runs with the same seed compare
// line by line; draws on the silent stream write nothing. The last argument of a draw picks
// the silent stream. Game-loop thread only; the state is unguarded.
#pragma once

#include "core/util/dbgLog.h"

#include <cmath>
#include <cstdint>

namespace Random {

extern uint32_t gGameState;   // the logged stream
extern uint32_t gSilentState; // the silent stream
extern int32_t gLogTime;      // game ms written into the log lines; +25 per update step

// One generator step: state = state * 214013 + 2531011 (mod 2^32); the draw value r is bits
// 16..30 of the new state, 0..32767.
inline int32_t Step(uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

// One draw value from the chosen stream; a game-stream draw first logs line with the log time.
inline int32_t Draw(bool silent, const char* line)
{
    if (silent)
        return Step(gSilentState);
    dbgLogPrintf(0, line, gLogTime);
    return Step(gGameState);
}

// Both streams take the seed, the log time becomes 0; logs "[Random]:Init %d".
void Init(int32_t seed);
void AdvanceLogTime(); // log time + 25 (the frame callback adds it itself)

// n * r / 32768 truncated towards zero: 0 <= result < n for n >= 1, n + 1 <= result <= 0 for
// a negative n. The product is taken in 64 bits, so any n is safe.
inline int32_t get(int32_t n, bool silent)
{
    const int32_t r = Draw(silent, "[Random - get ]:%d");
    return static_cast<int32_t>(static_cast<int64_t>(n) * r / 32768);
}

// r * x * 2^-15 in single precision: 0 <= result < x for x > 0.
inline float getf(float x, bool silent)
{
    const int32_t r = Draw(silent, "[Random - getf ]:%d");
    return static_cast<float>(r) * x * (1.0f / 32768.0f);
}

// a + round((b - a) * (r / 32767)) with ties to even: both bounds included, each half as
// often as an inner value.
inline int32_t getPeriod(int32_t a, int32_t b, bool silent)
{
    const int32_t r = Draw(silent, "[Random - getPeriod ]:%d");
    const int32_t range = static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
    const float scaled = static_cast<float>(range) * (static_cast<float>(r) / 32767.0f);
    const long steps = std::lrint(scaled); // the current rounding: to nearest, ties to even
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(steps));
}

// a + r * (b - a) * 2^-15 in single precision: a <= result < b for a < b.
inline float getPeriodf(float a, float b, bool silent)
{
    const int32_t r = Draw(silent, "[Random - getPeriodf ]:%d");
    return a + static_cast<float>(r) * (b - a) * (1.0f / 32768.0f);
}

// The same with integer bounds, always on the game stream.
inline float getPeriodf(int32_t a, int32_t b)
{
    return getPeriodf(static_cast<float>(a), static_cast<float>(b), false);
}

} // namespace Random
