// Map::cMainBuilder21 (type "mainbuilder21"): the main builder of level 21. He idles (slot 0 for
// 0..4 of its lengths, slot 1 once) and can be worked on (OperationKind::Repair) only after the
// giant named by his targetTag was driven away (GameEvent::Giant20Dead naming it); before, a click
// is refused and points at the giant. A worker's arrival plays slot 2 ("Mainbuilder"); at its end
// he posts GameEvent::MainBuilderCalls naming himself. Sound set: the section of his sub-type in
// "data/obstacles/sounds.ini". Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Stages and animation slots of the main builder (stage s shows slot s).
enum : int32_t {
    MAINBUILDER_IDLE = 0,
    MAINBUILDER_TURN = 1,
    MAINBUILDER_WORKED = 2,
};

constexpr int kMainBuilderIdleRuns = 5; // slot 0 runs 0..4 times

class cMainBuilder21 : public cSubjectObject {
public:
    cMainBuilder21(); // clickable, the stage timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // the subject's; 229 naming the target
    void RegisterInLists(Game::cEventRegistry* registry) override;    // the subject's and 229
    bool LoadFromIni(const char* file, const char* section) override; // the subject's; targetTag
    void SaveToIni(const char* file) override;                        // targetTag and childScript
    void GetChildScriptIni(char* out, int size) override;             // "data/obstacles/icons.ini"
    // The subject's link; the sound set; the hint text; the idle.
    void OnLevelLoaded() override;
    bool Update(int dt) override; // the subject's; the stages (157 after slot 2); the sound set
    bool IsOperable() override;   // IsNotWorking
    bool WantsWorkerFromHome() override; // true: only workers already out on the map
    // Giant gone: (3, 1, 2), OperationKind::Repair; Refused when it cannot be paid. Giant there:
    // the giant highlighted and pointed at; Refused.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // Giant gone: OperationKind::Repair's missing resources; else nothing to pay, true.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // "#DRIVE_AWAY_GIANT_FIRST" localised while the giant is there
    // The subject's hint, else "#OBJECT_HINT_REPAIR" while working.
    const char* GetBlockedHint() override;
    // The subject's; slot 2 for its length, closed, the hover markers hidden, "Mainbuilder".
    bool OnWorkerArrived(int32_t personId) override;

    // ---- Virtual operation added --------------------------------------------------------------
    virtual bool IsNotWorking(); // stage is not 2

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = MAINBUILDER_IDLE;
    Core::cTimer stageTimer;
    bool giantGone = false;
    gFixedString<32> targetTag;
    gFixedString<100> hint;
    Core::cObjectSounds soundSet;

private:
    void Idle(); // slot 0 for 0..4 of its lengths
};

} // namespace Map
