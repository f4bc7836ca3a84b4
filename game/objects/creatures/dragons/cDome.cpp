// The dome: the melted stones counted, the dissolve and the fade.
#include "game/objects/creatures/dragons/cDome.h"

#include "core/fx/cSimplePyro.h"
#include "engine/base/strText.h"
#include "game/fx/fxObjectDraw.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"


namespace Map {

namespace {

// Counts broken ice stones and, once the count runs out, fades the dome away and asks to be
// removed. RegisterInLists subscribes it to the stone event, OnEvent does the counting, and
// Dissolve starts fadeTimer and sets the fading flag. From then on Update advances that timer
// while DrawAlpha turns its value into the alpha that Draw uses.
constexpr const char* kDomeSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kDomeChildScript = "data/bonus/icons.ini";
constexpr const char* kDomeLightEffect = "DomeLight";

} // namespace

cDome::cDome()
{
    SetFlag(OBJECT_CLICKABLE, false);
}

void cDome::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::IceStoneBroken)
        return;
    // The count starts at 6, so the first five events only lower it and the sixth brings it to 0
    // and dissolves the dome.
    --stonesLeft;
    if (stonesLeft < 1)
        Dissolve();
}

void cDome::Dissolve()
{
    soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    StopEffect(0);
    obstacleRunTimer(fadeTimer, kDomeFadeMs);
    fading = true;
    mapPostObjectEvent(GameEvent::DomeOpened, *this);
}

bool cDome::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kDomeSoundsFile, subType.c_str());
    return true;
}

void cDome::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    // An effect already in slot 0 is deleted first, because the assignment below overwrites the
    // pointer to it.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(kDomeLightEffect);
    StartEffect(0);
}

bool cDome::Update(int dt)
{
    soundSet.Update(dt);
    // The end of the fade returns at once, so the subject's own update does not run in that tick.
    if (fadeTimer.Update(dt))
        return true;
    return cSubjectObject::Update(dt);
}

int32_t cDome::DrawAlpha() const
{
    if (!fading)
        return kDomeAlpha;
    // Multiplying before dividing keeps the integer fraction: 500 ms in, this is 128 - 64000 /
    // 2000 = 96, and at 2000 ms it is 0.
    return kDomeAlpha - kDomeAlpha * fadeTimer.value / kDomeFadeMs;
}

void cDome::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    fxDrawCurrentScaled(*this, *context, DrawAlpha());
    fxRenderAtScreenPoint(effects[0], *context);
}

void cDome::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::IceStoneBroken, this);
}

void cDome::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kDomeChildScript, size);
}

} // namespace Map
