// Map::cRagnarHorn (type "ragnarhorn"): the horn the Workers blow once a ship has been repaired
// (GameEvent::ObjectCompleted of sub-type "ship"). The worker's arrival plays slot 3, the blast
// ("RagnarHorn", slot 4 for 1000 ms) and slot 5; the work lasts slots 3 and 5 plus 800 ms whatever
// the level's time, and its end posts GameEvent::RagnarHornBlown (Rollo of level 4 answers it).
// Idle: slot 0 with slot 1 or 2 now and then. Until the ship is repaired the hint asks for it and
// clicks are refused. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    HORN_SLOT_IDLE = 0,
    HORN_SLOT_IDLE_A = 1,
    HORN_SLOT_IDLE_B = 2,
    HORN_SLOT_RAISE = 3,
    HORN_SLOT_BLOW = 4,
    HORN_SLOT_LOWER = 5,
};

enum : int {
    HORN_IDLE = 0,
    HORN_RAISING = 1,
    HORN_BLOWING = 2,
    HORN_LOWERING = 3,
};

constexpr int32_t kHornBlowMs = 1000;
constexpr int32_t kHornWorkExtraMs = 800;
constexpr int32_t kHornIdleMinMs = 10000;
constexpr int32_t kHornIdleMaxMs = 20000;

class cRagnarHorn : public cSubjectObject {
public:
    cRagnarHorn(); // clickable; the timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override;              // the subject's; 27 of a ship
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 27
    void OnLevelLoaded() override; // the subject's; the hint text; the idle timer
    bool Update(int dt) override;  // the subject's, then the stages and the idle cycle
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    bool IsOperable() override; // the ship repaired and the horn not blown
    // Before the ship's repair true with nothing to pay; then OperationKind::Repair's missing
    // resources.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // "#RAGNAR_REPAIR_THE_SHIP" translated until the repair
    // Refused without the repaired ship; a player's paid OperationKind::Repair of slots 3 + 5 + 800
    // ms, work order (2, 0, 2), the Workers let go at its end.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool OnWorkerArrived(int32_t personId) override; // closed; slot 3 for the slot shown before
    // blown; GameEvent::RagnarHornBlown; the subject's
    bool OnOperationComplete() override;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = HORN_IDLE;
    Core::cTimer idleTimer;
    Core::cTimer stageTimer;
    bool shipRepaired = false;
    bool hornBlown = false;
    gFixedString<100> hint;

private:
    void OnStageTimer();
    void OnIdleTimer();
};

} // namespace Map
