// Map::cIceStone (level type "icestone"): a frozen stone. A click hands it to the fire brother,
// whose person thaws it ("Unice"); once thawed the stone's own workers break it
// ("TotemExplosionSnow") and, 500 ms after the break, it reports itself broken
// (GameEvent::ObjectCompleted and 215). The broken stone stays on the map and is no longer
// operable.
//
// Stone states: 0 frozen, 1 thawed and waiting, 2 breaking, 3 broken. Animation slots: 0 frozen
// (held on its first frame), 1 thawed, 2 broken; slots 0 and 1 also serve as overlays that fade
// out over the next look. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cIndirectSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kIceStoneStepMs = 500;
constexpr int32_t kIceStoneWorkMs = 1000;

enum IceStoneState : int32_t {
    ICE_FROZEN = 0,
    ICE_THAWED = 1,
    ICE_BREAKING = 2,
    ICE_BROKEN = 3,
};

class cIceStone : public cIndirectSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The indirect subject's step; slot 0 held on its first frame; "IceStoneLight" under a dome.
    void OnLevelLoaded() override;
    // The timers of the thaw, the overlay and the break, then the stone's steps; last the
    // subject's update (the indirect completion does not run).
    bool Update(int dt) override;
    // The stone, then the fading overlay slot.
    void Draw(const sDrawContext* context) override;
    bool IsOperable() override; // the fire brother can act and the stone is not broken
    // The cost of OperationKind::Repair in states 0 and 2; false otherwise.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    const char* GetHint() override; // "#NO_PATH_TO_FIRE_BROTHER" unless the brother can act
    // The subject's arrival; effect 0 stops; the thaw or the break begins.
    bool OnWorkerArrived(int32_t personId) override;
    // A real order on a frozen stone that can be paid hands it to the fire brother; always
    // Allowed then (nothing started here).
    StartAnswer TryStartOperation(bool byPlayer) override;
    void OnIndirectOperationDone() override; // nothing
    // The thaw (1000 ms) with the brother's person, the workers kept; the stone queued.
    bool QueueIndirectOperation(int32_t personId) override;
    const char* GetEffectName() override; // none
    bool CanActNow() override;            // the fire brother exists and can act
    void ActOnTarget() override;          // the fire brother's AddTarget
    void SetWorkActions() override;       // walk action 26, work action 27, release mode 2

    // ---- Added operations ---------------------------------------------------------------------
    // The first map object of type and sub-type "firebrother", or null.
    virtual cObject* FindFireBrother();

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer stateTimer;
    int32_t stoneState = ICE_FROZEN;
    Core::cTimer thawTimer;
    Core::cTimer overlayTimer;
    Core::cTimer breakTimer;
    int32_t overlaySlot = -1; // -1: none

private:
    void Queue(); // into the operations queue unless it is there
};

} // namespace Map
