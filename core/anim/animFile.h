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
// Stage (1-based) of the file open in stream, into the registry. A record that runs out of bytes
// ends the loading with one line in the error log; later stages load nothing. True for the last
// stage, which sorts and closes (position and size 0); stages outside 1..count do nothing.
bool animLoadFileStage(cBinaryStream& stream, int32_t records, int stage,
                       cAnimationManager& registry);

} // namespace Core
