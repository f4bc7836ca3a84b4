// Map::cRagnar_lvl1 (type "Ragnar1"): Ragnar's scene on level 1. He waits (slot 11 held 1500 ms,
// then played), walks (slots 2 + direction) to work point 0 of the object named "LazyWorker1" and
// rouses him (GameEvent::RagnarRousesWorker, slot 10), then walks to the support point of "Barn1"
// and leaves the map. The view hears the scene's start 500 ms after the link
// (GameEvent::ScriptedSceneStarts) and its end when he sets off for the barn
// (GameEvent::ScriptedSceneEnds). Not clickable. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"

#include <cstdint>

namespace Map {

enum : int {
    RAGNAR_SLOT_IDLE = 0,
    RAGNAR_SLOT_WALK = 2, // 2 + direction (0..7)
    RAGNAR_SLOT_ROUSING = 10,
    RAGNAR_SLOT_WAITING = 11,
};

enum : int {
    RAGNAR_WAIT = 0,
    RAGNAR_WAIT_ALT = 1,
    RAGNAR_TO_WORKER = 2,
    RAGNAR_AT_WORKER = 3,
    RAGNAR_TO_BARN = 4,
};

constexpr float kRagnarWalkSpeed = 0.045f; // pixels per ms
constexpr int32_t kRagnarReleaseMs = 1500;
constexpr int32_t kRagnarSceneStartMs = 500;
constexpr int32_t kRagnarAtWorkerExtraMs = 4500;
constexpr const char* kRagnarWorkerName = "LazyWorker1";
constexpr const char* kRagnarBarnName = "Barn1";

class cRagnar_lvl1 : public cSubjectObject {
public:
    cRagnar_lvl1(); // not clickable; the timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    bool UpdateAfterLevelEnd(int dt) override; // he walks on
    // The subject's; slot 0; the waiting timers and slot 11 held.
    void OnLevelLoaded() override;
    bool Update(int dt) override; // the timers, the walk, then the subject's update
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    bool WantsWorkerFromHome() override;                  // OperationKind::Repair
    bool IsOperable() override;                           // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // the kind's missing resources
    void GetHintKeys(const char** title, const char** spend, const char** get) override; // none
    bool OnOperationComplete() override; // the subject's; true

    // ---- Own operations -----------------------------------------------------------------------
    void StartWalk(const cPath& path); // stage 2, the walk slots, effect 0

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = RAGNAR_WAIT;
    Core::cTimer stageTimer;
    Core::cTimer sceneStartTimer;
    cCreatureWalker walker{kRagnarWalkSpeed, RAGNAR_SLOT_WALK, WalkerMode::Switch, true};
    int32_t operationKind = OperationKind::GetResource;
    Core::cTimer walkStartTimer;
    Core::cTimer releaseTimer;
    Core::cObjectSounds ragnarSounds; // names no section: empty

private:
    void OnStageTimer();
    void WalkToWorker();
    void WalkToBarn();
    void OnWalkEnded();
};

} // namespace Map
