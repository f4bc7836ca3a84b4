// The effect object and the helpers its family shares.
#include "game/fx/cEffect.h"

#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"
#include "game/fx/fxFogQuery.h"
#include "game/fx/fxObjectDraw.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cstdio>
#include <cstring>

namespace Map {

// Carries one owned particle effect on a map object and provides the helpers that other effect
// objects share. Loading reads the keys, makes the effect through SetEffect and starts it unless
// the object waits for an event. Update then counts the lifetime and tests the fog; both end in a
// soft stop, and Update returns true once the effect reports itself fully stopped. The id counter
// is shared by the objects that come without an id.
int32_t cEffect::idCounter = 0;

namespace {

bool effectNamed(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

} // namespace

FxManager::cSimplePyro* mapMakeObjectEffect(cObject& owner, const char* effectName)
{
    auto* effect = new FxManager::cSimplePyro(effectName);
    // The casts cut the fraction towards zero, so an owner at 10.7 gets its effect at 10.
    effect->SetPosition(static_cast<float>(static_cast<int>(owner.x)),
                        static_cast<float>(static_cast<int>(owner.y)));
    // The counter moves only when a name is taken: two objects without an id become "eff0" and
    // "eff1", while one that has an id uses up no number.
    if (owner.id == -1) {
        char idName[24];
        std::snprintf(idName, sizeof idName, "eff%d", cEffect::idCounter);
        owner.id = mapNameId(idName);
        ++cEffect::idCounter;
    }
    return effect;
}

void mapStepEffectLife(cObject& owner, FxManager::cSimplePyro* effect, const char* effectName,
                       int32_t lifetime, int32_t& elapsed, bool deleteOutsideFog, int dt)
{
    // With lifetime 1000 and dt 400, elapsed goes 400, 800, 1200 and the third call stops the
    // effect. From then on elapsed is no longer below lifetime, so this stop is sent once.
    if (lifetime > 0 && elapsed < lifetime) {
        elapsed += dt;
        if (elapsed >= lifetime)
            effect->Stop(false);
    }
    if (deleteOutsideFog && !effect->IsStopped(false) && fxFogClearAt(owner)) {
        effect->Stop(false);
        if (!effectNamed(effectName, "Fire"))
            owner.PlaySound("FireDying");
    }
}

const char* mapReadEffectKeys(const char* file, const char* section, bool& waiting,
                              bool& deleteOutsideFog)
{
    waiting = iniGetInt(file, section, "startOnEffect", 0) != 0;
    deleteOutsideFog = iniGetInt(file, section, "DeleteOutsideFog", 0) != 0;
    const char* name = iniGetString(file, section, "effectname", "");
    // Null becomes an empty text because mapApplyEffectKeys reads the first character without a
    // test.
    return name ? name : "";
}

cEffect::~cEffect()
{
    if (effect)
        effect->Delete();
}

void cEffect::SetEffect(const char* text)
{
    effectName.Set(text);
    if (effect)
        effect->Delete();
    effect = mapMakeObjectEffect(*this, effectName.c_str());
}

bool cEffect::LoadFromIni(const char* file, const char* section)
{
    const bool loaded = cObject::LoadFromIni(file, section);
    if (!loaded)
        return false;
    // This call also fills waiting, which mapApplyEffectKeys reads to decide whether to start the
    // effect, so the order matters.
    const gFixedString<32> text(mapReadEffectKeys(file, section, waiting, deleteOutsideFog));
    mapApplyEffectKeys(*this, text.c_str());
    return true;
}

void cEffect::RegisterInLists(Game::cEventRegistry* registry)
{
    if (registry)
        registry->Subscribe(GameEvent::WitchCasts, this);
}

void cEffect::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (!effect)
        return;
    const char* name = effectName.c_str();
    if (event.type == GameEvent::FeatherPicked && effectNamed(name, "Quill"))
        effect->Stop(false);
    // The object's point is truncated to match the event's whole numbers: x 12.8 matches an event
    // at 12.
    if (event.type == GameEvent::BerriesPicked && effectNamed(name, "Berry") &&
        event.x == static_cast<int32_t>(x) && event.y == static_cast<int32_t>(y))
        effect->Stop(false);
    if (event.type == GameEvent::WitchCasts && event.nameId == nameId && waiting) {
        effect->Start();
        // Cleared so that a second cast neither restarts the effect nor repeats the sound.
        waiting = false;
        if (!effectNamed(name, "Fire"))
            PlaySound("FireStart");
    }
}

void cEffect::Remove()
{
    if (effect)
        effect->Stop(false);
    else
        SetFlag(OBJECT_REMOVED, true);
}

void cEffect::SetPosition(gPointF point)
{
    cObject::SetPosition(point);
    if (effect)
        effect->SetPosition(point.x, point.y);
}

bool cEffect::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    if (!effect)
        return fired;
    return effect->Update(static_cast<float>(dt)) != 0;
}

bool cEffect::Update(int dt)
{
    // mapStepEffectLife uses the effect without a null test, so this guard must stay ahead of it.
    if (!effect || waiting)
        return false;
    mapStepEffectLife(*this, effect, effectName.c_str(), lifetime, elapsed, deleteOutsideFog, dt);
    return effect->IsStopped(true);
}

void cEffect::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !effect)
        return;
    fxRenderAtMapPoint(effect, *context);
}

} // namespace Map
