// Map::cGiantFood (type "giantfood"): food the player has a worker cook (OperationKind::Repair).
// While the worker is at work it shows slot 1 with its children hidden; when the work is done
// (GameEvent::ObjectCompleted) it shows slot 2 and its second effect ("MushroomBurnout", a
// path-following effect) flies to the object named "Giant281" in 3000 ms; at that time "KeyFound"
// sounds and GameEvent::GiantFoodReady calls the giants. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "core/util/mathPoint.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Animation slots of the giant food.
enum : int {
    GIANTFOOD_SLOT_IDLE = 0,
    GIANTFOOD_SLOT_COOKING = 1,
    GIANTFOOD_SLOT_DONE = 2,
};

constexpr int32_t kGiantFoodDeliveryMs = 3000;
constexpr int kGiantFoodPathRecords = 6;

class cGiantFood : public cSubjectObject {
public:
    cGiantFood();           // the delivery timer stopped
    ~cGiantFood() override; // the flight through its own Delete

    // ---- Overrides ----------------------------------------------------------------------------
    // The flying effect as the second effect; slot 0; the subject's.
    void OnLevelLoaded() override;
    // The player's order: the cooking (OperationKind::Repair, walk 3, work 0, release 2); Refused
    // when it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The cooking's (OperationKind::Repair) missing resources, its whole cost until ordered;
    // whether the store can pay.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // The subject's; an accepted arrival shows slot 1, hides the children and plays the work.
    bool OnWorkerArrived(int32_t personId) override;
    // GameEvent::ObjectCompleted with the name id, then the subject's
    bool OnOperationComplete() override;
    // A finished record: slot 2, the delivery timer and the flight; the delivery; the subject's.
    bool Update(int dt) override;
    void SaveToIni(const char* file) override; // the subject's, then the child list

    // The flight's records from the start s to the target t (see cGiantFood.cpp).
    static void FlightPath(gPointF s, gPoint t, sBezierRecord out[kGiantFoodPathRecords]);

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer deliveryTimer;

private:
    void LaunchFlight(); // the second effect along the path to "Giant281"
    void DeleteSecondEffect();
};

} // namespace Map
