// The glowing decoration light (see cLight.h).
#include "game/fx/cLight.h"

#include "core/util/gameScreen.h"

#include <cmath>

namespace Map {

// Draws a picture whose opacity follows the glow. Update advances the glow, Draw reads its value
// as the alpha, and OnLevelLoaded restarts it after the base has loaded.
cLight::cLight()
{
    SetFlag(OBJECT_CLICKABLE, false);
}

bool cLight::Update(int dt)
{
    cObject::Update(dt);
    glow.Update(dt);
    return IsRemoved();
}

void cLight::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint point{static_cast<int>(std::lrintf(x + static_cast<float>(gameSideOffset()))) +
                           context->x + animDeltas[0].x,
                       static_cast<int>(std::lrintf(y)) + context->y + animDeltas[0].y};
    // The glow value alone sets the opacity; the context gives offset and scales, but its alpha is
    // not used.
    anims[0].DrawScaledAlpha(point, static_cast<int32_t>(glow.Value()), context->scaleX,
                             context->scaleY);
}

void cLight::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    glow.Restart();
}

void cLight::RegisterInLists(Game::cEventRegistry* registry)
{
    (void)registry;
}

} // namespace Map
