// The hint arrow stand-in.
#include "game/interface/cObjectHintMarker.h"

namespace Icon {

void cObjectHintMarker::AddTarget(int32_t objectId, bool repeat)
{
    if (objectId == targetId) {
        ++repeats;
    } else {
        targetId = objectId;
        repeats = 0;
    }
    repeatFlag = repeat;
}

void cObjectHintMarker::Draw(const Map::sDrawContext*) {}

} // namespace Icon
