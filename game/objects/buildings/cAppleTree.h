// Map::cAppleTree (type appletree): a food source gathered `growingTimes` times; after each
// gather it regrows for `growingPeriod` ms while gathers remain, and stays bare for good once
// none are left. Its look shows the gathers left (slots 0 to 3).
#pragma once

#include "game/objects/buildings/cFoodBush.h"

#include <cstdint>

namespace Map {

constexpr int32_t kAppleTreeDefaultGathers = 3;

class cAppleTree : public cFoodBush {
public:
    // The subject's keys, then growingPeriod, growingTimes and gatherValue; the kind Food.
    bool LoadFromIni(const char* file, const char* section) override;
    StartAnswer TryStartOperation(bool byPlayer) override; // work order 2, 28, 3
    void GetHintKeys(const char** title, const char** spend, const char** stock) override;
    // The gather's missing resources; gain[Food] (0 with no gathers left) and the stock.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* stock) override;
    char16_t* GetProgress(char16_t* text, float* fraction, bool* flag) override;
    bool IsOperable() override; // gathers left, ripe or regrowing
    // The finished gather: one gather less, GameEvent::ObjectGathered, regrowing while gathers
    // remain; the regrowth's end ripens it ("BerryGrow"). Then the subject's update.
    bool Update(int dt) override;
    // The slot of the gathers left minus one under the current slot of the gathers left.
    void Draw(const sDrawContext* context) override;

    int32_t growingTimes = kAppleTreeDefaultGathers;
};

} // namespace Map
