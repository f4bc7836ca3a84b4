// "data/animations.bin" read in start-up stages: a little-endian int32 record count n, then n
// records (cAnimationManager::LoadBinaryRecord). Stages 1 .. animFileStageCount(n) load ten
// records each; the last one loads what remains, sorts the registry and closes the stream.
#pragma once

#include <cstdint>

namespace Core {

class cBinaryStream;
class cAnimationManager;

constexpr int kAnimRecordsPerStage = 10;
constexpr const char* kAnimFilePath = "data/animations.bin";

// n / 10 stages, at least 1 (also for a count of 0 or below, whose one stage only closes).
int animFileStageCount(int32_t records);
// Stage (1-based) of the file open in stream, into the registry; true when the loading is over:
// the last stage, or the stage in which a record runs out of bytes (it is not added, and one line
// goes to the error log), sorts the registry and closes the stream (position and size 0). Later
// stages (from the second on, once the stream is closed) and stages outside 1..count do nothing
// and give false.
bool animLoadFileStage(cBinaryStream& stream, int32_t records, int stage,
                       cAnimationManager& registry);

} // namespace Core
