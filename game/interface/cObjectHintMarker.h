// Icon::cObjectHintMarker (type icon, sub-type objectHintMarker): the level's hint arrow. The game
// asks it to point at map objects by id (gameShowHintMarker and some object classes); each
// target, once started, is shown for 3 seconds: an arrow on the screen-centre side of the
// object, pointing at it and bobbing towards it twice per 2 seconds. Without force a target is
// shown from its third request on. Visible, not clickable, layer 100.
#pragma once

#include "core/util/cTimedValue.h"
#include "core/util/cTimer.h"
#include "engine/base/gSmallArray.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Icon {

constexpr int kHintTargetMs = 3000;
constexpr int kHintBobMs = 2000;
constexpr float kHintBobAmplitude = 30.0f;
constexpr int kHintArrowLayer = 100;
constexpr int kHintInlineTargets = 5;

struct sHintTarget {
    int32_t count;
    int32_t id;
    int32_t x;
    int32_t y;
    Core::cTimer timer; // 3000 ms; stopped until the target is shown
};

class cObjectHintMarker : public Map::cObject {
public:
    // "ObjectHint_Arrow" in slot 0 and current; visible, not clickable, layer 100; the bob runs.
    cObjectHintMarker();

    // Targets whose 3 s ran out leave the list; the bob moves; then the base step.
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // the base's timers; never removed
    // The arrow beside every shown target: on the left half to its right, not mirrored; on the
    // right half to its left, mirrored.
    void Draw(const Map::sDrawContext* context) override;

    // Asks for the arrow at the object. A listed target counts one more request and is shown
    // (its position taken, 3 s restarted) when it was asked for before or force is set; a new
    // one is listed and shown only with force. Whether it is shown now (false for an object
    // not on the map).
    bool AddTarget(int32_t objectId, bool force);

    gSmallArray<sHintTarget, kHintInlineTargets> targets;
    Core::cTimedValue bob; // phase 0 .. 2 pi over 2000 ms, repeating
};

} // namespace Icon
