// The witch of level 37 and her snow slip.
#include "game/objects/creatures/witches/cWitch_37lvl.h"

#include "game/map/cMap.h"
#include "game/objects/creatures/witches/witchScene.h"
#include "game/objects/obstacleShared.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs a one-way chain of timed states that ends with the witch leaving the map. OnEvent starts
// the chain, and Update moves it one state further at each expiry of stateTimer, restarting the
// timer with the next state's length. Draw reads the same state and timer, so the timer both ends
// the fade and sets how faint she is. ShowStones runs once, between the fade and her removal.
constexpr const char* kWitch37Stones[3] = {"StoneXXLSnow21", "StoneXXLSnow31", "StoneXXLSnow32"};

} // namespace

cWitch_37lvl::cWitch_37lvl()
{
    SetFlag(OBJECT_CLICKABLE, false);
    // With the timer stopped, Update keeps her in the waiting state until OnEvent runs it.
    stateTimer.Stop();
}

bool cWitch_37lvl::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    sounds.Load(kWitchSoundsFile, "Witch_37lvl");
    return true;
}

void cWitch_37lvl::RegisterInLists(Game::cEventRegistry* registry)
{
    cObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::DrivenAway, this);
}

void cWitch_37lvl::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (event.type != GameEvent::DrivenAway || event.nameId != mapNameId("Wolf_SE1"))
        return;
    state = Witch37State::WolfGone;
    obstacleRunTimer(stateTimer, kWitch37WaitMs);
    sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
}

bool cWitch_37lvl::Update(int dt)
{
    sounds.Update(dt);
    // Counted from the wolf's event, the snow starts at 3000 ms, the fade at 5200, the stones at
    // 6700 and her removal at 9700, each in the first Update that sees the expiry.
    if (stateTimer.Update(dt)) {
        if (state == Witch37State::WolfGone) {
            state = Witch37State::Snowing;
            obstacleRunTimer(stateTimer, kWitch37SnowMs);
            if (gMap)
                gMap->SpawnEffect("Snowslip", layer + 1, -1, obstacleRoundedPoint(*this));
            sounds.Play(1, static_cast<int32_t>(x), 0, 1.0f);
        } else if (state == Witch37State::Snowing) {
            state = Witch37State::Fading;
            obstacleRunTimer(stateTimer, kWitch37FadeMs);
        } else if (state == Witch37State::Fading) {
            state = Witch37State::StonesShown;
            obstacleRunTimer(stateTimer, kWitch37StonesMs);
            ShowStones();
        } else if (state == Witch37State::StonesShown) {
            gamePostEvent(GameEvent::Witch37SendsSnow);
            state = Witch37State::Gone;
            Remove();
            // Returns at once, so the base update is not run for her after Remove.
            return true;
        }
    }
    return cObject::Update(dt);
}

void cWitch_37lvl::ShowStones()
{
    for (const char* name : kWitch37Stones) {
        cObject* stone = gMap ? gMap->FindByName(name) : nullptr;
        if (!stone)
            continue;
        // Only a cBrokenPathPatch has an appearTimer to run; a stone of another type is simply
        // unhidden, and a name not found on the map is skipped.
        if (auto* patch = dynamic_cast<cBrokenPathPatch*>(stone))
            obstacleRunTimer(patch->appearTimer, kWitch37StoneAppearMs);
        stone->SetHidden(false);
    }
}

void cWitch_37lvl::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || state == Witch37State::StonesShown ||
        state == Witch37State::Gone)
        return;
    if (state != Witch37State::Fading) {
        cObject::Draw(context);
        return;
    }
    // The context is const and shared with the caller, so the alpha is changed on a copy.
    sDrawContext faded = *context;
    // At 750 of 1500 ms t is 0.5 and the alpha 127; a zero period counts as fully faded and avoids
    // dividing by zero.
    const float t = stateTimer.period > 0 ? static_cast<float>(stateTimer.value) /
                                                static_cast<float>(stateTimer.period)
                                          : 1.0f;
    faded.alpha = static_cast<int32_t>((1.0f - t) * 255.0f);
    cObject::Draw(&faded);
}

} // namespace Map
