// The daughters' tent: the hero moved into the tent and the girl animations beside it.
#include "game/objects/buildings/cDaughtersTent.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/Random.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cstdio>

namespace Map {

namespace {

// Adds the girls' animations beside the hut and sets the hero at the tent. SelectGirlMode is where
// mode, animation index and timer change together; Update calls it when the timer ends, and
// events, building, repair and level loading call it too. UpdateAnimation and Draw then use the
// chosen animation unless the mode is Off. The animations must be loaded before a mode is
// selected, since action and call take their length from them.
constexpr int32_t kTentIdleMinMs = 5000;
constexpr int32_t kTentIdleMaxMs = 10000;
const gPoint kTentHeroSupport{-20, 0};

} // namespace

bool cDaughtersTent::LoadFromIni(const char* file, const char* section)
{
    if (!cHunterBuilding::LoadFromIni(file, section))
        return false;
    girlX = Core::LimitCoord(iniGetInt(file, section, "girlanimDelta0x", 0));
    girlY = Core::LimitCoord(iniGetInt(file, section, "girlanimDelta0y", 0));
    for (int i = 0; i < kTentGirlAnims; ++i) {
        char key[24];
        std::snprintf(key, sizeof key, "girlanim0_%d", i);
        const char* name = iniGetString(file, section, key, "");
        // An empty name or "null" leaves this slot as it was, and the other slots are still read.
        if (!name || !*name || strCompareNoCase(name, "null") == 0)
            continue;
        if (const Core::cAnimationPlayer* record = Core::gAnimationManager.Get(name))
            girls[i] = *record;
    }
    return true;
}

void cDaughtersTent::RegisterInLists(Game::cEventRegistry* registry)
{
    cHunterBuilding::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::PersonStartsWalk, this);
}

void cDaughtersTent::OnEvent(const Game::cEvent& event)
{
    cHunterBuilding::OnEvent(event);
    // Other persons setting out post the same event; only the spell's type calls the girls.
    if (event.type == GameEvent::PersonStartsWalk && event.typeId == mapNameId("DaughtersSpell"))
        SelectGirlMode(GirlMode::Called);
}

void cDaughtersTent::OnBuilt(bool flag)
{
    // Calls the building's step directly, so an OnBuilt of the hut's own would not run from here.
    cBuilding::OnBuilt(flag);
    // Built during play: the hero too, as at load, and the girls come out.
    CreateHero();
    // With the flag the mode is left as it is; for a loaded level OnLevelLoaded chooses it.
    if (!flag)
        SelectGirlMode(GirlMode::Idle);
}

void cDaughtersTent::OnRepaired()
{
    cBuilding::OnRepaired();
    CreateHero();
    SelectGirlMode(GirlMode::Idle);
}

void cDaughtersTent::CreateHero()
{
    // The hut's step must come first, because the hero is then looked up by heroId.
    cHunterBuilding::CreateHero();
    if (!gWorkersController)
        return;
    if (cPerson* hero = gWorkersController->GetPerson(heroId)) {
        hero->SetPosition(gPointF{x, y});
        hero->SetSupportOffset(0, kTentHeroSupport);
    }
}

// Each mode sets index and period first, and the shared end starts timer and animation together,
// so they run in step. An idle spell of, say, 7000 ms is followed by one action lasting its own
// period, then by a new idle spell.
void cDaughtersTent::SelectGirlMode(int mode)
{
    switch (mode) {
    case GirlMode::Idle:
        girlIndex = 0;
        girlTimer.SetPeriod(
            static_cast<int32_t>(Random::getPeriodf(kTentIdleMinMs, kTentIdleMaxMs)));
        break;
    case GirlMode::Action:
        girlIndex = Random::getPeriod(1, 3, false);
        girlTimer.SetPeriod(girls[girlIndex].timer.period);
        break;
    case GirlMode::Called:
        girlIndex = 3;
        girlTimer.SetPeriod(girls[girlIndex].timer.period);
        break;
    // Off and any unknown number stop the timer and return before the shared start below.
    default:
        girlTimer.Stop();
        girlMode = GirlMode::Off;
        return;
    }
    girlTimer.Start(0);
    girls[girlIndex].Start(0);
    girlMode = mode;
}

bool cDaughtersTent::Update(int dt)
{
    // A timer that ends in idle leads to an action; one that ends in an action or a call leads
    // back to idle.
    if (girlTimer.Update(dt))
        SelectGirlMode(girlMode == GirlMode::Idle ? GirlMode::Action : GirlMode::Idle);
    return cHunterBuilding::Update(dt);
}

// The result is the hut's alone; the girls' animation does not affect it.
bool cDaughtersTent::UpdateAnimation(int dt)
{
    const bool fired = cHunterBuilding::UpdateAnimation(dt);
    if (girlMode != GirlMode::Off)
        girls[girlIndex].Update(dt);
    return fired;
}

void cDaughtersTent::Draw(const sDrawContext* context)
{
    cHunterBuilding::Draw(context);
    if (!mapContextUsable(context) || girlMode == GirlMode::Off)
        return;
    // The girls are drawn after the hut and so lie over it. With the tent at (400, 300) and an
    // offset of (30, -10) they appear at (430, 290).
    const gPoint point = ScreenPoint(*context);
    girls[girlIndex].DrawAt(gPointF{static_cast<float>(point.x + girlX),
                                    static_cast<float>(point.y + girlY)});
}

void cDaughtersTent::OnLevelLoaded()
{
    // A building without a usable tent starts with the girls switched off; OnBuilt or OnRepaired
    // brings them out later.
    const bool noGirls = state == BuildingState::NotBuilt || state == BuildingState::Broken;
    SelectGirlMode(noGirls ? GirlMode::Off : GirlMode::Idle);
    cHunterBuilding::OnLevelLoaded();
}

} // namespace Map
