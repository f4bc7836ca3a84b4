// Map::cRollo_25 (type "rollo_25"): Rollo on level 25. He idles (slots 0 and 1) and becomes
// clickable when the merman is freed (GameEvent::MermanStep). His paid order
// (OperationKind::Repair, work order 3, 1, 2) done, he walks (slots 2 + direction, a turn copying
// the old slot's frame timer) to the merman (GameEvent::ScriptedSceneStarts 500 ms after setting
// off), meets him (sound entry 0 of [Merman], slot 10, the merman leaves the map, the quest dialog
// 262), then walks to the object named "Exit" (GameEvent::Rollo25Step and 203) and leaves the map.
// On level 29 he is clickable from the start but refuses orders until the path finder reports the
// merman reachable (GameEvent::ObjectReachableAgain). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"
#include "game/objects/creatures/scenes/cRollo4.h"

#include <cstdint>

namespace Map {

enum : int {
    ROLLO25_IDLE = 0,
    ROLLO25_GESTURE = 1,
    ROLLO25_TO_MERMAN = 2,
    ROLLO25_MEETING = 3,
    ROLLO25_TO_EXIT = 4,
};

constexpr const char* kRollo25ExitName = "Exit";
constexpr int32_t kRollo25QuestDialog = 262;
constexpr int32_t kRollo25DepartureMs = 500;

class cRollo_25 : public cSubjectObject {
public:
    cRollo_25(); // clickable and waiting for the merman's path on level 29 only

    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, 50 and 204
    // The subject's; 50 for "Merman" clears the path flag; 204 makes him clickable.
    void OnEvent(const Game::cEvent& event) override;
    void OnLevelLoaded() override; // his sounds; the subject's; the state's slot; the idle timer
    bool Update(int dt) override;  // idling, the walks, the departure; the subject's update
    bool UpdateAfterLevelEnd(int dt) override;            // he walks on
    void CancelOperation() override;                      // the subject's, open again
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    bool WantsWorkerFromHome() override;                  // OperationKind::Repair
    bool IsOperable() override;                           // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // path flag: true; else missing
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // "#ROLLO_MERMAN_PATH_HINT" while the path flag is set
    // Refused while the path flag is set; else the Rollos' order of the kind.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool OnOperationComplete() override;           // the walk to the merman

    // ---- Own operations -----------------------------------------------------------------------
    void StartWalk(const cPath& path); // state 2, the walk slots, effect 0

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = ROLLO25_IDLE;
    bool mermanPath = false; // waiting for the merman to become reachable (level 29)
    int32_t operationKind = OperationKind::Repair;
    Core::cTimer idleTimer;
    Core::cTimer departureTimer;
    cCreatureWalker walker{kRolloWalkSpeed, ROLLO_SLOT_WALK, WalkerMode::Copy, true};

private:
    void OnIdleTimer();
    void WalkToExit();
    void MeetMerman();
};

} // namespace Map
