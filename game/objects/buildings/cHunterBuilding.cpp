// The heroes' huts: the hero made when the hut stands built.
#include "game/objects/buildings/cHunterBuilding.h"

#include "engine/config/iniApi.h"
#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace Map {

bool cHunterBuilding::LoadFromIni(const char* file, const char* section)
{
    if (!cBuilding::LoadFromIni(file, section))
        return false;
    hunter.Set(iniGetString(file, section, "hunter", ""));
    return true;
}

InfoKind cHunterBuilding::GetInfoKind()
{
    return InfoKind::Dwelling;
}

void cHunterBuilding::RegisterInLists(Game::cEventRegistry* registry)
{
    cBuilding::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::Dragon26Step, this);
}

void cHunterBuilding::OnEvent(const Game::cEvent& event)
{
    cBuilding::OnEvent(event);
    if (event.type != GameEvent::Dragon26Step || std::strcmp(hunter.c_str(), "Dragon") != 0)
        return;
    // The hut stands repaired from here on: drawn and described built, not as the site it was.
    if (state != BuildingState::Built)
        SetState(BuildingState::Built, false);
    OnRepaired();
}

void cHunterBuilding::OnBuilt(bool flag)
{
    cBuilding::OnBuilt(flag);
    // A hut built during play (2 -> 11) makes its hero too: otherwise that level never gets it.
    CreateHero();
}

void cHunterBuilding::OnRepaired()
{
    cBuilding::OnRepaired();
    CreateHero();
}

void cHunterBuilding::CreateHero()
{
    if (!gWorkersController)
        return;
    const gPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (cPerson* hero = gWorkersController->CreatePerson(at, hunter.c_str(), id, false))
        heroId = hero->id;
}

} // namespace Map
