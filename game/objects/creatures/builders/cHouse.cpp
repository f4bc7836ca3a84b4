// The built house: the build fade and the glow.
#include "game/objects/creatures/builders/cHouse.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/economyLevel.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Turns a builder's work event into a timed fade from the old look to the finished house, then
// keeps the glow running. OnEvent sets the step period, Update lowers alpha until it reaches zero
// and announces completion, and Draw reads the same alpha. Timer, alpha and step are references
// into the glow, so the fade and the glow must never run at once; the state separates them.
constexpr const char* kHouseSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kHouseDustEffect = "RepairDust_big";

} // namespace

cHouse::cHouse()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cHouse::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    sounds.Load(kHouseSoundsFile, subType.c_str());
    // Any value but 0 loads as built, so a house saved in the middle of its build (state 1) comes
    // back finished.
    ApplyState(iniGetInt(file, section, "state", 0) == 0);
    return true;
}

void cHouse::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
    // The object's name is the section written to, so a house without one has nowhere to store its
    // state.
    if (file && *file && name.Length() != 0)
        iniSetInt(file, name.c_str(), "state", state, false);
}

void cHouse::ApplyState(bool notBuilt)
{
    if (notBuilt) {
        state = HOUSE_NOT_BUILT;
        stepTimer.Stop();
        return;
    }
    state = HOUSE_BUILT;
    glow.Restart();
}

void cHouse::RegisterInLists(Game::cEventRegistry* registry)
{
    if (registry)
        registry->Subscribe(GameEvent::BuilderWorks, this);
}

void cHouse::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    // Each house receives every such event; value1 carries the name id of the one meant.
    if (event.type != GameEvent::BuilderWorks || event.value1 != nameId)
        return;
    const int32_t duration = event.param0;
    if (gMap)
        gMap->SpawnEffect(kHouseDustEffect, economyWorkLayer(layer), duration,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // Integer division: a build of 10000 ms gives steps of 1428 ms.
    stepTimer.SetPeriod(duration / kHouseBuildSteps);
    stepTimer.Restart();
    alphaStep = kHouseFadeStep;
    state = HOUSE_BUILDING;
}

bool cHouse::Update(int dt)
{
    const bool removed = cObject::Update(dt);
    // The state is tested first so that a built house does not advance the shared timer here;
    // glow.Update does that below.
    if (state == HOUSE_BUILDING && stepTimer.Update(dt)) {
        alpha -= alphaStep;
        // From 255 in steps of 36, seven steps leave 3 and the eighth passes zero, so the fade
        // takes eight periods.
        if (alpha <= 0) {
            state = HOUSE_BUILT;
            // Hands the shared values to the glow: a random period, alpha set to exactly 0 so that
            // it starts dark, and a random step.
            stepTimer.SetPeriod(Random::getPeriod(1500, 2500, false));
            alpha = 0;
            alphaStep = Random::getPeriod(200, 255, false);
            creaturePostEvent(GameEvent::ObjectCompleted, *this, true, 0);
        }
        // Needed on both paths: it times the next fade step, or the glow's first period after the
        // last one.
        stepTimer.Restart();
    } else if (state == HOUSE_BUILT) {
        glow.Update(dt);
    }
    sounds.Update(dt);
    return removed;
}

void cHouse::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint p{static_cast<int32_t>(x + static_cast<float>(gameSideOffset() + context->x)),
                   static_cast<int32_t>(y + static_cast<float>(context->y))};
    switch (state) {
    case HOUSE_NOT_BUILT:
        anims[HOUSE_SLOT_RUIN].DrawAtInt(p);
        break;
    case HOUSE_BUILDING:
        anims[HOUSE_SLOT_RUIN].DrawScaledAlpha(p, alpha, context->scaleX, context->scaleY);
        // The two alphas add up to 255: after three steps the ruin is drawn at 147 and the house
        // at 108.
        anims[HOUSE_SLOT_HOUSE].DrawScaledAlpha(p, 255 - alpha, context->scaleX, context->scaleY);
        break;
    default: {
        anims[HOUSE_SLOT_HOUSE].DrawAtInt(p);
        // The glow has its own offset from the house's point, taken from its slot.
        const gPoint glowAt{p.x + animDeltas[HOUSE_SLOT_GLOW].x, p.y + animDeltas[HOUSE_SLOT_GLOW].y};
        anims[HOUSE_SLOT_GLOW].DrawScaledAlpha(glowAt, static_cast<int32_t>(glow.Value()),
                                               context->scaleX, context->scaleY);
        break;
    }
    }
}

} // namespace Map
