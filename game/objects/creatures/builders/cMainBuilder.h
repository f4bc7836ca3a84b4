// Map::cMainBuilder (level type "mainbuilder"): the character of the builders' scene on whom
// workers perform one order. With useRoses he refuses work until roses were delivered (event
// 198). When his work animation ends he calls the builders (GameEvent::MainBuilderCalls with his
// name id) and then idles and gestures for ever. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Animation slots of the main builder.
enum : int {
    MAINBUILDER_SLOT_IDLE = 0,
    MAINBUILDER_SLOT_GESTURE = 1,
    MAINBUILDER_SLOT_WORK = 2,
};

// Values of cMainBuilder::state.
enum class MainBuilderState : int32_t {
    Idle = 0,
    Gesture = 1,
    Working = 2,
};

class cMainBuilder : public cSubjectObject {
public:
    cMainBuilder(); // animTimer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // + 198: roses delivered, hint emptied
    bool LoadFromIni(const char* file, const char* section) override; // + useRoses, sounds
    void SaveToIni(const char* file) override; // + useRoses, childScript
    void OnLevelLoaded() override; // the roses hint, then the subject's link
    void RegisterInLists(Game::cEventRegistry* registry) override; // + 198
    bool Update(int dt) override; // the idle, gesture and work cycle; 157 after the work
    // The subject's; all workers in: working, slot 2, closed, "Mainbuilder".
    bool OnWorkerArrived(int32_t personId) override;
    // Refused while roses are wanted; else the order policy: OperationKind::Repair, (3, 1, 2).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool WantsWorkerFromHome() override; // true: workers on the map
    bool IsOperable() override;          // not while working
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // hintText while roses are wanted
    const char* GetBlockedHint() override;
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"

    // ---- Data, in order -----------------------------------------------------------------------
    MainBuilderState state = MainBuilderState::Idle;
    Core::cTimer animTimer;
    bool useRoses = true;
    bool hasRoses = false;
    gFixedString<100> hintText;
    Core::cObjectSounds sounds; // his own set (the subtype's section), beside the subject's

private:
    void PlaySlot(int slot, int32_t length); // the slot from its start, animTimer for length
};

} // namespace Map
