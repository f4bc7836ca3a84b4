// The tentacles.
#include "game/fx/cTentacles.h"

#include "game/fx/fxFogQuery.h"

namespace Map {

// Switches from slot 0 to slot 1 when the fog clears; nothing here switches back.
bool cTentacles::Update(int dt)
{
    const bool removed = cObject::Update(dt);
    if (currentAnim == 0 && fxFogExists() && fxFogClearAt(*this))
        SetAnimation(1, false);
    return removed;
}

void cTentacles::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    if (currentAnim != 1) {
        cObject::Draw(context);
        return;
    }
    // A copy, because the caller's context is const. The fade replaces its alpha: progress 0.25
    // gives 191.
    sDrawContext faded = *context;
    faded.alpha = static_cast<int32_t>((1.0f - anims[1].timer.GetProgress()) * 255.0f);
    cObject::Draw(&faded);
}

} // namespace Map
