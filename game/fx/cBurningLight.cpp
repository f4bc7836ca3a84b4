// The lights the fire brother lights: their light, update and drawing (see cBurningLight.h).
#include "game/fx/cBurningLight.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/fx/cDarkFog.h"

#include <algorithm>
#include <cmath>

namespace Map {

// Keeps a light source, its timers and its glow in step with the state. Level load registers a
// burning light at full strength, while an unlit one waits until Update finds its spot no longer
// dark and adds a weak light. When the timeout fires and BurnsOut agrees, the light shrinks
// towards a floor. The night layer is given the address of the member light, so Remove and the
// destructor take it out.
cBurningLight::cBurningLight()
{
    SetFlag(OBJECT_CLICKABLE, false);
}

cBurningLight::~cBurningLight()
{
    if (cDarkFog* night = mapNightLayer())
        night->RemoveLight(&light);
}

bool cBurningLight::LoadFromIni(const char* file, const char* section)
{
    if (!cIndirectSubjectObject::LoadFromIni(file, section))
        return false;
    // A missing key overwrites the member's default with 0, so a radius left out is 0 and not 200.
    clickCountMax = iniGetInt(file, section, "clickCountMax", 0);
    intensity = iniGetFloat(file, section, "intensity", 0.0f);
    radius = iniGetInt(file, section, "radius", 0);
    timeout = iniGetInt(file, section, "timeout", 0);
    state = ReadState(file, section);
    return true;
}

void cBurningLight::FillLight(float strength, float reach)
{
    // Starting from a fresh source drops whatever an earlier fill left in it.
    light = cLightSource();
    light.x = static_cast<int32_t>(x) + gameSideOffset();
    light.y = static_cast<int32_t>(y);
    light.baseIntensity = strength;
    light.target = strength;
    light.radius = reach;
}

bool cBurningLight::RegisterLight()
{
    cDarkFog* night = mapNightLayer();
    if (!night)
        return false;
    night->AddLight(&light);
    return true;
}

void cBurningLight::OnLevelLoaded()
{
    cIndirectSubjectObject::OnLevelLoaded();
    PrepareFire();
    SetAnimation(0, false);
    if (state == LIGHT_UNLIT)
        return;
    FillLight(intensity, static_cast<float>(radius));
    RegisterLight();
    timeoutTimer.SetPeriod(timeout);
    timeoutTimer.Restart();
    glow.Restart();
    // Set even without a night layer; it keeps Update from replacing the full light by a weak one.
    registered = true;
}

bool cBurningLight::Update(int dt)
{
    cDarkFog* night = mapNightLayer();
    if (!registered && night &&
        !night->IsDark({static_cast<int32_t>(x), static_cast<int32_t>(y)})) {
        FillLight(kWeakLightIntensity, kWeakLightRadius);
        night->AddLight(&light);
        registered = true;
    }
    glow.Update(dt);
    // Read before the timeout can start the timer, so the step that begins the burning out does
    // not also count towards it.
    const bool burningOut = !burnOutTimer.IsStopped();
    if (timeoutTimer.Update(dt) && BurnsOut()) {
        burnOutTimer.SetPeriod(kLightBurnOutMs);
        burnOutTimer.Restart();
        state = LIGHT_BURNING_OUT;
        closed = false;
    }
    if (burningOut) {
        const bool ended = burnOutTimer.Update(dt);
        const float progress =
            ended ? 1.0f
                  : static_cast<float>(burnOutTimer.value) / static_cast<float>(kLightBurnOutMs);
        const float full = static_cast<float>(radius);
        // With radius 200, progress 0.2 gives 160 and anything past 0.5 stays at 100; a radius of
        // 80 is below the floor and stays 80 throughout.
        light.radius = std::max(std::min(kLightBurnOutFloor, full), (1.0f - progress) * full);
    }
    return cSubjectObject::Update(dt);
}

void cBurningLight::Draw(const sDrawContext* context)
{
    cIndirectSubjectObject::Draw(context);
    // The glow needs the burning state, so it goes as soon as the burning out starts.
    if (state == LIGHT_BURNING && mapContextUsable(context)) {
        const gPoint point{
            static_cast<int>(std::lrintf(x + static_cast<float>(gameSideOffset()))) + context->x +
                animDeltas[0].x,
            static_cast<int>(std::lrintf(y)) + context->y + animDeltas[0].y};
        anims[1].DrawScaledAtInt(point, objectScale,
                                 static_cast<int32_t>(std::lround(glow.Value())));
    }
    DrawOwnFire(context);
}

void cBurningLight::DrawOwnFire(const sDrawContext* context)
{
    (void)context;
}

void cBurningLight::Remove()
{
    if (cDarkFog* night = mapNightLayer())
        night->RemoveLight(&light);
    cObject::Remove();
}

// ---- Accessors -----------------------------------------------------------------------------------

void cBurningLight::SetRadius(int32_t value)
{
    radius = value;
}
int32_t cBurningLight::GetRadius()
{
    return radius;
}
void cBurningLight::SetTimeout(int32_t value)
{
    timeout = value;
}
int32_t cBurningLight::GetTimeout()
{
    return timeout;
}
void cBurningLight::SetIntensity(float value)
{
    intensity = value;
}
float cBurningLight::GetIntensity()
{
    return intensity;
}
void cBurningLight::SetClickCountMax(int32_t value)
{
    clickCountMax = value;
}
int32_t cBurningLight::GetClickCountMax()
{
    return clickCountMax;
}
bool cBurningLight::IsUnlit()
{
    return state == LIGHT_UNLIT;
}
// Changes the state alone: neither the light source nor the timers follow. To choose how a level
// starts, call it after LoadFromIni, which overwrites the state, and before OnLevelLoaded, which
// acts on it.
void cBurningLight::SetUnlit(bool unlit)
{
    state = unlit ? LIGHT_UNLIT : LIGHT_BURNING;
}

} // namespace Map
