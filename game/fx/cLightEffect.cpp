// The light that keeps burning (see cLightEffect.h).
#include "game/fx/cLightEffect.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"

namespace Map {

// Gives the burning light a fire of its own, which lives in effect slot 0 with ownFire as a second
// pointer to it. PrepareFire sets both together, and Draw and DrawOwnFire rely on them matching.
int32_t cLightEffect::ReadState(const char* file, const char* section)
{
    (void)file;
    (void)section;
    return LIGHT_BURNING;
}

void cLightEffect::PrepareFire()
{
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro("MapFire");
    ownFire = effects[0];
    StartEffect(0);
}

void cLightEffect::Draw(const sDrawContext* context)
{
    FxManager::cSimplePyro* fire = effects[0];
    // Only the own fire is taken out; another effect in slot 0 is left for the base to draw.
    if (fire && fire == ownFire)
        effects[0] = nullptr; // drawn by DrawOwnFire, after the glow
    cBurningLight::Draw(context);
    // Slot 0 owns the fire, so it must be put back.
    effects[0] = fire;
}

void cLightEffect::DrawOwnFire(const sDrawContext* context)
{
    if (!ownFire)
        return;
    const int32_t offsetX = mapContextUsable(context) ? context->x : 0;
    const int32_t offsetY = mapContextUsable(context) ? context->y : 0;
    ownFire->SetPosition(x + static_cast<float>(gameSideOffset() + offsetX),
                         y + static_cast<float>(offsetY));
    ownFire->Render();
}

} // namespace Map
