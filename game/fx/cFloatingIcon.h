// Map::cFloatingIcon (type floatingicon): an icon that bobs 3 pixels up and down every 2000 ms.
// Created hidden and not clickable, with a faint overlay colour.
#pragma once

#include "core/util/cTimedValue.h"
#include "game/fx/cIcon.h"

namespace Map {

class cFloatingIcon : public cIcon {
public:
    static constexpr int32_t kBobPeriod = 2000; // ms
    static constexpr float kBobEnd = 6.28f;     // radians per period

    cFloatingIcon(); // hidden, not clickable; the bob started
    cFloatingIcon(const cFloatingIcon& other) = default;

    // ---- Virtual operation added after those of cIcon ----------------------------------------
    virtual void SelectAnimation(bool second); // slot 1 when true, slot 0 when false

    cObject* Clone() override;                  // a heap copy
    void SetPositionInt(gPoint point) override; // ClampToScreen of the point, then the position
    bool OnClick(bool byPlayer) override;       // false
    bool UpdateAnimation(int dt) override;      // the bob, then the base step
    bool Update(int dt) override;               // the base's timers
    // Nothing while hidden; the icon's drawing at the bobbing point (no clamp).
    void Draw(const sDrawContext* context) override;

    Core::cTimedValue bob;
    float bobAmplitude = 3.0f;
};

} // namespace Map
