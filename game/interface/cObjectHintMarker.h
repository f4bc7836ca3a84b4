// Icon::cObjectHintMarker (type icon, sub-type objectHintMarker): the hint arrow that points at a
// map object.
//
// Stand-in of the in-level interface's hint arrow: AddTarget records the object and counts the
// repeats; nothing is drawn.
#pragma once

#include "game/fx/cIcon.h"

#include <cstdint>

namespace Icon {

class cObjectHintMarker : public Map::cIcon {
public:
    cObjectHintMarker() = default;

    // Points at the object; one more repeat when it already points at it (the last flag kept).
    void AddTarget(int32_t objectId, bool repeat);
    void Draw(const Map::sDrawContext* context) override; // nothing

    int32_t targetId = -1;
    int32_t repeats = 0;
    bool repeatFlag = false;
};

} // namespace Icon
