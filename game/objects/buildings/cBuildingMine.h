// Map::cBuildingMine (building, sub-type cBuildingMine): a building that, standing built, is a
// limited source: workers dig `resourceValue` of its resource (`resource`, gold or ore) per
// operation until `resourceMax` has been taken; the cargo reaches the store when they bring it
// home. While built and open a progress circle bobs 20 pixels above it: a board, the resource's
// icon and, during a dig, a bar filling over the dig time. Its upgrade runs as a building's but
// never raises its level. Game-loop thread only.
#pragma once

#include "core/util/cTimedValue.h"
#include "core/util/cTimer.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Map {

// Animation slots of the circle.
enum : int {
    kMineSlotBoard = 10,      // "CircleBoard"
    kMineSlotBar = 11,        // "CircleBar"
    kMineSlotIcon = 12,       // "Mine_Gold" or "Mine_Ore"
    kMineSlotBoardEmpty = 13, // "CircleBoardEmpty"
};

constexpr int32_t kMineCircleRise = 20;
constexpr float kMineBobAmplitude = 2.0f;

class cBuildingMine : public cBuilding {
public:
    cBuildingMine(); // the bob running

    // The building's keys, then resource, resourceValue and resourceMax; the circle's slots;
    // for gold and ore the icon, the dust effect (effect 1) and the sound set by kind.
    bool LoadFromIni(const char* file, const char* section) override;
    InfoKind GetInfoKind() override;                 // Mine
    void SetState(int newState, bool flag) override; // the building's; "bar" shown in 0 and 11
    // "#OBJECT_HINT_MINE", the building's operation key, "#OBJECT_HINT_STOCK".
    void GetHintKeys(const char** title, const char** spend, const char** stock) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* stock) override;
    bool IsOperable() override; // built or broken, an upgrade left, or stock left
    // The building's order first; then, for the player's start allowed in state 0 with stock
    // left and the dig payable: the dig (work order 2, 0, 3; OperationKind::GetResource).
    StartAnswer TryStartOperation(bool byPlayer) override;
    // A dig's arrival (state 0): bar, sound entry 2, dust, the cargo; else the building's.
    bool OnWorkerArrived(int32_t personId) override;
    bool Update(int dt) override;          // a finished dig's result; then the building's
    bool UpdateAnimation(int dt) override; // the subject's step, the bar, the bob
    void Draw(const sDrawContext* context) override; // the building, then the circle
    void OnUpgraded(bool silent) override; // nothing: the level stays 0
    void OnBuildFinished(bool flag) override; // nothing

    virtual int GetResourceKind(); // the resource kind

    // Stock taken up to resourceMax.
    bool IsExhausted() const { return taken >= resourceMax; }
    // The circle's point: position, side offset and view offset, 20 pixels up, bobbing.
    gPoint CirclePoint(const sDrawContext& context) const;

    Core::cTimer digTimer;
    int32_t resourceKind = ResourceKind::None;
    int32_t digAmount = 0;
    int32_t resourceMax = 0;
    int32_t taken = 0;
    Core::cTimedValue bob;
    float bobAmplitude = kMineBobAmplitude;

private:
    void FinishDig();
};

} // namespace Map
