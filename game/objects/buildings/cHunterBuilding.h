// Map::cHunterBuilding (building, sub-types WarriorHut, ExorcistHut, CracksmanHut, RagnarHut,
// AquamanHut, DragonHut): a hero's hut; standing built, it creates the hero named by its key
// `hunter`, with the hut as the hero's home.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/objects/buildings/cBuilding.h"

#include <cstdint>

namespace Map {

class cHunterBuilding : public cBuilding {
public:
    // The building's keys, then hunter.
    bool LoadFromIni(const char* file, const char* section) override;
    InfoKind GetInfoKind() override; // Dwelling
    // The building's; GameEvent::Dragon26Step repairs the Dragon's hut: it stands built (whatever
    // state it waited in) and creates its hero.
    void OnEvent(const Game::cEvent& event) override;
    // The building's events and 234.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // The building's step, then the hero: standing built at load, after a wait for a worker, and
    // at the end of a build during play.
    void OnBuilt(bool flag) override;
    void OnRepaired() override; // the building's step, then the hero

    // ---- Virtual operation added --------------------------------------------------------------
    // With a workers controller: a person of the hunter kind at the hut with the hut as home;
    // its id becomes the hero id.
    virtual void CreateHero();

    gFixedString<100> hunter;
    int32_t heroId = -1;
};

} // namespace Map
