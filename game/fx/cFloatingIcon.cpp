// The floating icon.
#include "game/fx/cFloatingIcon.h"

#include "core/util/gameScreen.h"

#include <cmath>

namespace Map {

// Swings an icon up and down on a sine wave. The constructor starts the bob, UpdateAnimation
// advances it and Draw turns its current value into a height, so the stored position never changes
// through the bobbing.
cFloatingIcon::cFloatingIcon()
{
    SetFlag(OBJECT_CLICKABLE, false);
    overlayColor = gColor(50, 50, 25, 25);
    bob.Setup(kBobPeriod, 0.0f, kBobEnd);
    bob.Restart();
}

void cFloatingIcon::SelectAnimation(bool second) { SetAnimation(second ? 1 : 0, false); }

cObject* cFloatingIcon::Clone() { return new cFloatingIcon(*this); }

void cFloatingIcon::SetPositionInt(gPoint point) { cIcon::SetPositionInt(ClampToScreen(point)); }

bool cFloatingIcon::OnClick(bool) { return false; }

bool cFloatingIcon::UpdateAnimation(int dt)
{
    bob.Update(dt);
    return cIcon::UpdateAnimation(dt);
}

bool cFloatingIcon::Update(int dt) { return cObject::Update(dt); }

void cFloatingIcon::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || IsHidden())
        return;
    // y is truncated before the swing is added and the sum is then rounded: y 100.8 at a bob of
    // 1.57 draws at 103.
    const float bobY = std::sin(bob.current) * bobAmplitude + static_cast<float>(static_cast<int>(y)) +
                       static_cast<float>(context->y);
    DrawAt(*context, gPoint{static_cast<int>(x) + gameSideOffset() + context->x,
                            static_cast<int>(std::lrintf(bobY))});
}

} // namespace Map
