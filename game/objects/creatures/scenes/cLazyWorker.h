// Map::cLazyWorker (type "lazywork"): a worker lying about (slot 0) until the player's paid order
// or GameEvent::RagnarRousesWorker rouses him: a reaction (slot 1), then he stands up (slot 10; on
// levels 1 to 3 the quest dialog of the level's number is asked for 100 ms before he is up) and
// walks (slots 2 + direction) to the object named blockname. Arriving he leaves the map: at a barn
// one new Worker joins, any other subject is told OnCharacterArrived (a chest goes away);
// GameEvent::ScriptedSceneEnds ends his scene. The order keeps its Workers; they are let go 3500 ms
// after the work ends. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"

#include <cstdint>

namespace Map {

enum : int {
    LAZY_SLOT_LYING = 0,
    LAZY_SLOT_REACTION = 1,
    LAZY_SLOT_WALK = 2, // 2 + direction (0..7)
    LAZY_SLOT_STANDING_UP = 10,
};

enum : int {
    LAZY_AT_PLACE = 0,
    LAZY_WALKING = 2,
};

constexpr int32_t kLazyReleaseMs = 3500;
constexpr int32_t kLazyQuestLeadMs = 100; // the quest dialog this long before he is up
constexpr float kLazyWalkSpeed = 0.165f;  // pixels per ms
constexpr int kLazyQuestLevels = 3;       // levels 1 to 3 show their quest dialog

class cLazyWorker : public cSubjectObject {
public:
    cLazyWorker(); // the three timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 223
    // The subject's handling; 223: the reaction slot and the wake timer for its length.
    void OnEvent(const Game::cEvent& event) override;
    bool LoadFromIni(const char* file, const char* section) override; // the subject's, blockname
    void SaveToIni(const char* file) override; // the subject's, blockname and the child list
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void OnLevelLoaded() override;                        // the subject's; slot stage
    // The creature order of operationKind with the work order (30, 29, 30), the Workers sent on
    // and kept; the children hidden once it started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // operationKind's missing resources
    // No title, no gain key; "#OBJECT_HINT_SPEND" when operationKind costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // "#ROLLO_HINT1" for OperationKind::GetResource
    // The subject's; GameEvent::ObjectCompleted; the reaction unless it shows already; the release
    // timer.
    bool OnOperationComplete() override;
    // The release, quest and wake timers, the walk, then the subject's update.
    bool Update(int dt) override;

    // ---- Own operations -----------------------------------------------------------------------
    void StartWalk(const cPath& path); // walking from the path's first point, effect 0 started
    // Off the map; the barn gains a Worker or the target subject is told;
    // GameEvent::ScriptedSceneEnds.
    void ArriveAtTarget();

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = LAZY_AT_PLACE;
    int32_t operationKind = OperationKind::GetResource;
    Core::cTimer releaseTimer;
    Core::cTimer questTimer;
    Core::cTimer wakeTimer;
    bool woken = false;
    cCreatureWalker walker{kLazyWalkSpeed, LAZY_SLOT_WALK, WalkerMode::Switch, true};
    gFixedString<100> blockname;

private:
    void React();                // the reaction slot, the wake timer for its length
    void OnWakeTimer();          // stands up, or walks to the target once up
    cObject* FindTarget() const; // the object named blockname; null when none or removed
};

} // namespace Map
