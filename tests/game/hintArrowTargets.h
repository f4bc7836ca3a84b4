// The hint arrow's targets as the tests read them: the last one listed, one by id.
#pragma once

#include "game/interface/cObjectHintMarker.h"

#include <cstdint>

// The id of the target listed last; -1 with none.
inline int32_t hintLastTarget(const Icon::cObjectHintMarker& marker)
{
    const int n = marker.targets.Count();
    return n > 0 ? marker.targets.At(static_cast<unsigned>(n - 1)).id : -1;
}

// The target of that id, or null.
inline const Icon::sHintTarget* hintTarget(const Icon::cObjectHintMarker& marker, int32_t id)
{
    for (const Icon::sHintTarget& target : marker.targets)
        if (target.id == id)
            return &target;
    return nullptr;
}

// The target is listed and its 3 s run (the arrow shows at it).
inline bool hintShown(const Icon::cObjectHintMarker& marker, int32_t id)
{
    const Icon::sHintTarget* target = hintTarget(marker, id);
    return target && !target->timer.IsStopped();
}
