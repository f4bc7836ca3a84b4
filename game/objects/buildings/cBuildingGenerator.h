// Map::cBuildingGenerator: a production building. Standing built it delivers its resource into
// the level's store at every game minute (GameEvent::GameMinute), more at each upgrade level and
// twice as much while the FastGen bonus runs (GameEvent::BonusFastGenOn,
// GameEvent::BonusFastGenOver, with the "Bonus2X" effect). The resource kind is the level key
// `resource`; the amounts of levels 0 to 3 are `resourceValue` and `resourceValue1` ..
// `resourceValue3`.
//
// The store's production counter of the kind holds the sum of the current amounts of the
// standing generators: a generator adds its amount once when it stands built (load, build,
// repair), the difference at an upgrade, and takes it back when it breaks;
// GameEvent::ProductionChanged announces every change. The three concrete classes (food, gold, ore)
// differ in their worker animations. Game-loop thread only.
#pragma once

#include "game/objects/buildings/cBuilding.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

class cBuildingGenerator : public cBuilding {
public:
    cBuildingGenerator() = default;
    ~cBuildingGenerator() override; // the "Bonus2X" effect

    // ---- Overrides ----------------------------------------------------------------------------
    // The building's; 15: DeliverProduction in states 0, 10 and 11; 144: factor 2 and "Bonus2X"
    // started; 145: factor 1 and "Bonus2X" stopped softly.
    void OnEvent(const Game::cEvent& event) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the building's, 15, 144, 145
    // The building's keys (failing when they fail), then the resource pair, the four level
    // amounts and the "Bonus2X" effect.
    bool LoadFromIni(const char* file, const char* section) override;
    // The building's step; production = the current level's amount; standing built: the work
    // animation (the counter already holds the amount from the built step).
    void OnLevelLoaded() override;
    void OnBuilt(bool flag) override;     // counted, the building's step, the work animation
    void OnRepaired() override;           // counted, the building's step, the work animation
    void OnBroken(bool flag) override;    // the building's step, the amount taken back
    void OnUpgraded(bool silent) override; // the next level's production and the difference
    void OnBuildFinished(bool flag) override; // the work animation
    // States 4 and 1 as the building; other states but 0 can pay; state 0: the gain, the
    // upgrade's cost and the next level's gain.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* nextGain) override;
    bool Update(int dt) override; // "Bonus2X" advances in state 0; the building's update
    void Draw(const sDrawContext* context) override; // the building's; "Bonus2X" in state 0

    // ---- Virtual operations added -------------------------------------------------------------
    virtual int GetResourceKind(); // the resource kind
    virtual void StartWorkAnimation(); // nothing here; the classes start their worker scripts
    // production x factor (truncated) added to the store (gathered flag 1), then
    // GameEvent::ProductionDelivered.
    virtual void DeliverProduction();

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The amount of a level: 0 outside 0..3.
    int32_t LevelAmount(int level) const;
    // With a store: the counter of the kind moves by amount, GameEvent::ProductionChanged (kind,
    // amount 0).
    void AddRate(int32_t amount);
    // The counter brought to the current level's amount (no event when it holds it already).
    void CountStanding();

    // ---- Data, in order -----------------------------------------------------------------------
    float factor = 1.0f;
    int32_t resourceKind = ResourceKind::None;
    int32_t production = 0;
    Game::cResources levelAmounts; // indexed by upgrade level
    FxManager::cSimplePyro* bonusEffect = nullptr; // "Bonus2X"
    int32_t counted = 0; // what this generator holds in the store's counter

protected:
    // The "Bonus2X" effect at the building's screen point, in state 0.
    void DrawBonusEffect(const sDrawContext& context);
};

} // namespace Map
