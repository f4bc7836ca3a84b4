// Map::cRollo28 (type "rollo28"): Rollo on level 28. He idles (slots 0 and 1) and becomes
// clickable when a giant of level 28 steps in (GameEvent::Giant28Step). His paid order
// (OperationKind::Repair) done, he walks (slots 2 + direction) to work point 0 of the merman
// (GameEvent::ScriptedSceneStarts 500 ms after setting off), meets him (the merman leaves the map)
// and shows slot 10. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"
#include "game/objects/creatures/scenes/cRollo4.h"

#include <cstdint>

namespace Map {

enum : int {
    ROLLO28_IDLE = 0,
    ROLLO28_IDLE_ALT = 1,
    ROLLO28_WALKING = 2,
    ROLLO28_MEETING = 3,
    ROLLO28_DONE = 4,
};

constexpr int32_t kRolloSceneStartMs = 500;

class cRollo28 : public cSubjectObject {
public:
    cRollo28(); // not clickable; the timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 236
    void OnEvent(const Game::cEvent& event) override; // the subject's; 236 makes him clickable
    bool UpdateAfterLevelEnd(int dt) override;        // he walks on
    void OnLevelLoaded() override; // the subject's; the stage's slot; the idle timer
    bool Update(int dt) override;  // idling, the walk, the scene's start; the subject's update
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    bool WantsWorkerFromHome() override;                  // OperationKind::Repair
    bool IsOperable() override;                           // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // the kind's missing resources
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;                // "#ROLLO_HINT1" for OperationKind::GetResource
    StartAnswer TryStartOperation(bool byPlayer) override; // the Rollos' order of the kind
    bool OnOperationComplete() override;           // OperationKind::Repair: the walk to the merman

    // ---- Own operations -----------------------------------------------------------------------
    void StartWalk(const cPath& path); // stage 2, the walk slots, effect 0

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = ROLLO28_IDLE;
    Core::cTimer stageTimer;
    Core::cTimer sceneStartTimer;
    cCreatureWalker walker{kRolloWalkSpeed, ROLLO_SLOT_WALK, WalkerMode::Switch, true};
    int32_t operationKind = OperationKind::Repair;

private:
    void OnStageTimer();
    void MeetMerman();
};

} // namespace Map
