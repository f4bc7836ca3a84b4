// Start-up stages of the animations file.
#include "core/anim/animFile.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "engine/base/logMessage.h"

namespace Core {

int animFileStageCount(int32_t records)
{
    // The division rounds down, so a remainder adds no stage: 25 records give 2 stages, and the
    // second loads 15.
    const int32_t stages = records / kAnimRecordsPerStage;
    return stages < 1 ? 1 : stages;
}

bool animLoadFileStage(cBinaryStream& stream, int32_t records, int stage,
                       cAnimationManager& registry)
{
    const int stages = animFileStageCount(records);
    // The missing buffer is how later stages notice that an earlier one has already closed the
    // stream.
    if (stage < 1 || stage > stages || (stage > 1 && !stream.HasBuffer()))
        return false; // outside the stages, or the loading ended early
    bool last = stage == stages;
    const int32_t first = (stage - 1) * kAnimRecordsPerStage;
    // With 25 records, stage 1 covers indices 0 to 9 and stage 2 covers 10 to 24. A count of 0 or
    // below leaves the loop empty.
    const int32_t end = last ? records : first + kAnimRecordsPerStage;
    for (int32_t i = first; i < end; ++i) {
        if (!registry.LoadBinaryRecord(stream)) {
            logPrint("[cAnimationManager] %s ends inside record %d of %d: loading stops",
                     kAnimFilePath, i + 1, records);
            // Treated as the last stage, so the records loaded so far are still sorted and the
            // stream is still closed.
            last = true;
            break;
        }
    }
    if (!last)
        return false;
    registry.Sort();
    stream.Close();
    return true;
}

} // namespace Core
