// Start-up stages of the animations file.
#include "core/anim/animFile.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "engine/base/logMessage.h"

namespace Core {

int animFileStageCount(int32_t records)
{
    const int32_t stages = records / kAnimRecordsPerStage;
    return stages < 1 ? 1 : stages;
}

bool animLoadFileStage(cBinaryStream& stream, int32_t records, int stage,
                       cAnimationManager& registry)
{
    const int stages = animFileStageCount(records);
    if (stage < 1 || stage > stages)
        return false;
    const bool last = stage == stages;
    const int32_t first = (stage - 1) * kAnimRecordsPerStage;
    const int32_t end = last ? records : first + kAnimRecordsPerStage;
    for (int32_t i = first; i < end && !stream.RanOut(); ++i) {
        if (!registry.LoadBinaryRecord(stream))
            logPrint("[cAnimationManager] %s ends inside record %d of %d: loading stops",
                     kAnimFilePath, i + 1, records);
    }
    if (!last)
        return false;
    registry.Sort();
    stream.Close();
    return true;
}

} // namespace Core
