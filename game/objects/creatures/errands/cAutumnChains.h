// Map::cAutumnChains (level type "AutumnChains"): a charmed deer held by two chains. A falling
// autumn rock (GameEvent::AutumnRockBroken) breaks the chain on its side: the breaking animation
// fades over its length, the chain then fades out over 2000 ms and is gone. With both gone the deer
// turns clickable (state 1); a worker brings a berry (OperationKind::Repair), the deer eats until
// the work ends and the spell is lifted: "ChainsGirlAppear", "SunShine", the fog opened,
// GameEvent::ChainedDeerStep (state 2). A chain that no longer holds ignores further rocks.
// Game-loop thread only.
#pragma once

#include "core/util/cTimedValue.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// States of the chained deer.
enum class ChainsState : int32_t {
    Chained = 0,
    Free = 1,
    Uncharmed = 2,
};

// States of one chain.
enum class ChainState : int32_t {
    Holding = 0,
    Breaking = 1,
    Fading = 2,
    Gone = 3,
};

// The chains, by index.
constexpr int kChainLeft = 0;
constexpr int kChainRight = 1;

// Animation slots of the chained deer.
enum : int {
    CHAINS_SLOT_IDLE = 0,
    CHAINS_SLOT_GESTURE = 1,
    CHAINS_SLOT_EAT_START = 2,
    CHAINS_SLOT_EATING = 3,
    CHAINS_SLOT_UNCHARMING = 4,
    CHAINS_SLOT_UNCHARMED = 5,
    CHAINS_SLOT_FINAL = 6,
    CHAINS_SLOT_RIGHT_BACK_GESTURE = 7,
    CHAINS_SLOT_RIGHT_BACK = 8,
    CHAINS_SLOT_RIGHT_BREAK = 9,
    CHAINS_SLOT_LEFT_BACK = 10,
    CHAINS_SLOT_LEFT_BREAK = 11,
    CHAINS_SLOT_RIGHT_FRONT_GESTURE = 12,
    CHAINS_SLOT_RIGHT_FRONT = 13,
    CHAINS_SLOT_LEFT_FRONT = 14,
};

constexpr int32_t kChainsFadeMs = 2000;
constexpr int32_t kChainsSunLayer = 52;

class cAutumnChains : public cSubjectObject {
public:
    cAutumnChains(); // unclickable

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // the subject's; 45 breaks a chain
    // Slot 0, the idle timer, "ChainsDeerEffect" started, the object's load, the worker kind.
    void OnLevelLoaded() override;
    // The subject's; the right chain's gesture layers while it holds; the breaking loops.
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // the chains' fades, the main timer, the subject's update
    // Breaking chains, the deer, the chains' layers by state, the sign, the effects.
    void Draw(const sDrawContext* context) override;
    // The subject's request; in state 1 the workers carry "berry".
    void RequestWorkers() override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 45
    void GetChildScriptIni(char* out, int size) override;          // "data/obstacles/icons.ini"
    bool WantsWorkerFromHome() override;                           // true
    bool IsOperable() override;                                    // state 1
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::Repair
    // Slot 2 for its length, state 2, "DeerEats".
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // slot 4 for its length; true
    // The subject's answer; a player's order in state 1 that can be paid: (3, 8, 1),
    // OperationKind::Repair.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The chain starts breaking (nothing unless it holds).
    void BreakChain(int chain);

    // ---- Data, in order -----------------------------------------------------------------------
    ChainsState state = ChainsState::Chained;
    ChainState chainState[2] = {ChainState::Holding, ChainState::Holding};
    Core::cTimedValue chainAlpha[2];
    Core::cTimer mainTimer;
    bool gesture = false;

private:
    void UpdateChain(int chain, int dt);
    void OnMainTimer();
    void Uncharm();
    // The slot at its delta with the alpha (255: the context's own).
    void DrawLayer(const sDrawContext& context, int slot, int32_t alpha);
};

} // namespace Map
