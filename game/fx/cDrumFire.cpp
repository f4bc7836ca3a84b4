// The drum fire.
#include "game/fx/cDrumFire.h"

#include "core/fx/cSimplePyro.h"
#include "game/fx/cEffect.h"
#include "game/fx/fxObjectDraw.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Ties one owned particle effect to a map object and lets the drums' beat put it out. LoadFromIni
// makes and starts the effect through helpers shared with cEffect, and RegisterInLists has to
// subscribe the object before the beat can reach OnEvent. UpdateAnimation advances the particles,
// while Update ages the effect and removes the object once it has stopped.
cDrumFire::~cDrumFire()
{
    if (effect)
        effect->Delete();
}

void cDrumFire::SetEffect(const char* text)
{
    effectName.Set(text);
    if (effect)
        effect->Delete();
    effect = mapMakeObjectEffect(*this, effectName.c_str());
}

bool cDrumFire::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    const gFixedString<20> text(mapReadEffectKeys(file, section, waiting, deleteOutsideFog));
    mapApplyEffectKeys(*this, text.c_str());
    return true;
}

void cDrumFire::RegisterInLists(Game::cEventRegistry* registry)
{
    if (registry)
        registry->Subscribe(GameEvent::DrumsBeat, this);
}

void cDrumFire::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (event.type == GameEvent::DrumsBeat && effect)
        effect->Stop(false);
}

void cDrumFire::SetPosition(gPointF point)
{
    cObject::SetPosition(point);
    if (effect)
        effect->SetPosition(point.x, point.y);
}

bool cDrumFire::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    if (!effect)
        return fired;
    return effect->Update(static_cast<float>(dt)) != 0;
}

bool cDrumFire::Update(int dt)
{
    if (!effect || waiting)
        return false;
    mapStepEffectLife(*this, effect, effectName.c_str(), lifetime, elapsed, deleteOutsideFog, dt);
    // The IsRemoved test keeps Remove from being called again on later updates.
    if (effect->IsStopped(true) && !IsRemoved())
        Remove();
    return false;
}

void cDrumFire::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !effect)
        return;
    // Taken from x and y at each draw, so the effect is drawn at the right point even if those
    // fields changed without SetPosition.
    effect->SetPosition(x, y);
    fxRenderAtMapPoint(effect, *context);
}

} // namespace Map
