// Map::cRollo4 (type "rollo4"): Rollo on level 4, hidden until the horn is blown
// (GameEvent::RagnarHornBlown). Then he walks (slots 2 + direction) to work point 0 of the object
// named "Ship1", pushes it ("RolloPushShip", slot 10 played once and held) and, at the push's end,
// launches it (GameEvent::ShipDown). The won level (GameEvent::AllTasksCompleted) shows slot 11. He
// is never made clickable; his order path (OperationKind::GetResource, the quest dialog 252, then
// OperationKind::Repair) is kept as it is. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"

#include <cstdint>

namespace Map {

enum : int {
    ROLLO_SLOT_IDLE = 0,
    ROLLO_SLOT_IDLE_ALT = 1,
    ROLLO_SLOT_WALK = 2, // 2 + direction (0..7)
    ROLLO_SLOT_ACT = 10, // pushing the ship; meeting the merman
    ROLLO_SLOT_WON = 11,
};

enum : int {
    ROLLO4_HIDDEN = 0,
    ROLLO4_WALKING = 1,
    ROLLO4_PUSHING = 2,
    ROLLO4_DONE = 3,
};

constexpr float kRolloWalkSpeed = 0.165f; // pixels per ms
constexpr const char* kRollo4ShipName = "Ship1";
constexpr int32_t kRollo4QuestDialog = 252;

class cRollo4 : public cSubjectObject {
public:
    cRollo4(); // not clickable; the timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, 225 and 6
    // The subject's; 225: the walk to the ship and GameEvent::ScriptedSceneStarts; 6: slot 11.
    void OnEvent(const Game::cEvent& event) override;
    bool UpdateAfterLevelEnd(int dt) override; // he walks on
    void OnLevelLoaded() override;             // the subject's; the stage's slot
    bool Update(int dt) override;              // the push's end, the walk, the subject's update
    void Draw(const sDrawContext* context) override;      // nothing while hidden
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    bool WantsWorkerFromHome() override;                  // OperationKind::Repair
    bool IsOperable() override;                           // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // the kind's missing resources
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;                // "#ROLLO_HINT1" for OperationKind::GetResource
    StartAnswer TryStartOperation(bool byPlayer) override; // the Rollos' order of the kind
    // After OperationKind::GetResource: dialog 252 and OperationKind::Repair.
    bool OnOperationComplete() override;

    // ---- Own operations -----------------------------------------------------------------------
    void StartWalk(const cPath& path); // stage 1, the walk slots, effect 0

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = ROLLO4_HIDDEN;
    Core::cTimer stageTimer;
    cCreatureWalker walker{kRolloWalkSpeed, ROLLO_SLOT_WALK, WalkerMode::Switch, true};
    int32_t operationKind = OperationKind::GetResource;

private:
    void WalkToShip();
    void OnArrived();
};

} // namespace Map
