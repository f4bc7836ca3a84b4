// Map::cWhiteWolf (level type "WhiteWolf"): a wolf freed in up to three paid stages. It stands and
// howls at its place; each paid order sends it running along a path to its next resting place,
// carrying its obstacle, focus marker and support point with it; after the last stage it lies
// down for good. Its animations are directional sets of "data/creatures/whitewolf/whitewolf.ini".
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cDirectionalAnimation.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"

#include <cstdint>

namespace Map {

// Actions of the white wolf (one directional set each).
enum class WhiteWolfAction : int32_t {
    Stay = 0,
    StartMove = 1,
    Move = 2,
    Howl = 3,
    LieDown = 4,
    Rest = 5,
};
constexpr int kWhiteWolfActions = 6;

constexpr int kWhiteWolfStages = 3;
constexpr float kWhiteWolfRunSpeed = 0.215f; // pixels per ms
constexpr int kWhiteWolfIdleMin = 26000;
constexpr int kWhiteWolfIdleMax = 91000;
constexpr int kWhiteWolfFogRadius = 80;
constexpr const char* kWhiteWolfFile = "data/creatures/whitewolf/whitewolf.ini";

class cWhiteWolf : public cSubjectObject {
public:
    cWhiteWolf(); // effect 0 "WhiteWolfRun"; the walker plays the move set

    // ---- Overrides ----------------------------------------------------------------------------
    // + GameEvent::TaskCompleted of "SaveWolf": the long howl
    void OnEvent(const Game::cEvent& event) override;
    bool LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override; // + the stage keys and the idle bounds
    void OnLevelLoaded() override; // closed without target 0; the idle period
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // the run; the sound set; the subject's
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // + GameEvent::TaskCompleted
    void GetChildScriptIni(char* out, int size) override;         // "data/obstacles/icons.ini"
    bool WantsWorkerFromHome() override;                           // true: workers on the map
    bool IsOperable() override;                                    // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // A repair order (walking with the bag, gathering, sent home walking), delivered.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool OnOperationComplete() override;           // the run to target[stage]

    // ---- Own operations -----------------------------------------------------------------------
    // The player of (a, d) at frame f, started; (a, d) current.
    void SetActionAnimation(WhiteWolfAction a, int d, int frame);
    Core::cAnimationPlayer& Player(WhiteWolfAction a, int d);
    void Howl(bool isLong);
    void StartRun(const cPath& path);
    void Arrive();
    // The move player of the new direction at the fraction of its frames the old one reached.
    void TurnKeepingPhase(int from, int to);
    // A new idle period of the idle bounds (the game stream's draw).
    void RestartIdle();
    gPoint Target(int i) const; // (0, 0) outside the stages

    // ---- Data, in order -----------------------------------------------------------------------
    WhiteWolfAction action = WhiteWolfAction::Stay;
    int32_t direction = kWalkerStartDirection;
    cDirectionalAnimation anims[kWhiteWolfActions];
    cCreatureWalker walker{kWhiteWolfRunSpeed, 0, WalkerMode::Own, true};
    int32_t stage = 0; // runs made
    gPoint targets[kWhiteWolfStages] = {};
    gPoint wolfSupports[kWhiteWolfStages] = {};
    bool flips[kWhiteWolfStages] = {};
    gPoint obstacleSizes[kWhiteWolfStages] = {};
    gPoint obstacleDeltas[kWhiteWolfStages] = {};
    int32_t prices[kWhiteWolfStages] = {}; // the Food price set after run i
    Core::cTimer idleTimer;
    int32_t idlePeriodMin = kWhiteWolfIdleMin;
    int32_t idlePeriodMax = kWhiteWolfIdleMax;
    Core::cTimer startMoveTimer;
    Core::cObjectSounds wolfSounds; // entry 0: the howl
};

} // namespace Map
