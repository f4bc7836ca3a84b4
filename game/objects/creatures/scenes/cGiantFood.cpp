// The giant food: the cooking order, its end and the flight that calls the giants.
#include "game/objects/creatures/scenes/cGiantFood.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/fx/cBezierPyro.h"
#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Runs a cooking order, then flies an effect to a giant while a timer of equal length decides when
// the giants are called. Control passes from TryStartOperation through OnWorkerArrived to
// OnOperationComplete; Update reacts to the Finished state by starting deliveryTimer and
// LaunchFlight. The effect lives in effects[1], made at level load and freed by
// DeleteSecondEffect. The timer posts GiantFoodReady, so the call does not depend on the flight
// having started.
constexpr const char* kGiantFoodChildScript = "data/bonus/icons.ini";
constexpr const char* kGiantFoodEffect = "MushroomBurnout";
constexpr const char* kGiantFoodTarget = "Giant281";
constexpr int kGiantFoodWalkAction = 3;
constexpr int kGiantFoodWorkAction = 0;
constexpr int kGiantFoodReleaseMode = 2;
constexpr float kGiantFoodStartDropY = 20.0f;
// The side swing of hops 2..5 (each 5/6 of the one before, alternating sides).
constexpr float kGiantFoodSwing[4] = {-83.33333f, 69.44444f, -57.87036f, 48.2253f};

} // namespace

cGiantFood::cGiantFood()
{
    deliveryTimer.Stop();
}

cGiantFood::~cGiantFood()
{
    DeleteSecondEffect();
}

void cGiantFood::DeleteSecondEffect()
{
    // The flight's own Delete frees its path as well.
    if (auto* flight = dynamic_cast<FxManager::cBezierPyro*>(effects[1]))
        flight->Delete();
    else if (effects[1])
        effects[1]->Delete();
    // Cleared so that a later call, from a new level load or the destructor, finds nothing to
    // delete twice.
    effects[1] = nullptr;
}

void cGiantFood::FlightPath(gPointF s, gPoint t, sBezierRecord out[kGiantFoodPathRecords])
{
    // Integer division gives whole-pixel steps. From s (100, 200) to t (600, 450) dx is 100 and dy
    // is 50; a distance of 503 also gives 100, so the path may end up to 4 pixels short on each
    // axis.
    const int dx = (t.x - static_cast<int>(std::lround(s.x))) / 5;
    const int dy = (t.y - static_cast<int>(std::lround(s.y))) / 5;
    out[0] = {gPointF{0.0f, 0.0f}, s};
    // Control and end both lie on the start, so the first real movement is hop 2, which covers two
    // fifths of the way.
    out[1] = {s, s};
    for (int hop = 2; hop <= 5; ++hop) {
        const float h = static_cast<float>(hop);
        // With those numbers hop 2 ends at (300, 300), and its control is (216.67, 275): half a
        // step back in y and swung 83.33 to the left. Hop 5 ends at (600, 450).
        out[hop].control = gPointF{s.x + h * static_cast<float>(dx) + kGiantFoodSwing[hop - 2],
                                   s.y + (h - 0.5f) * static_cast<float>(dy)};
        out[hop].end = gPointF{s.x + h * static_cast<float>(dx), s.y + h * static_cast<float>(dy)};
    }
}

void cGiantFood::OnLevelLoaded()
{
    // Frees an effect left from an earlier load before the pointer is overwritten.
    DeleteSecondEffect();
    effects[1] = new FxManager::cBezierPyro(kGiantFoodEffect);
    SetAnimation(GIANTFOOD_SLOT_IDLE, false);
    cSubjectObject::OnLevelLoaded();
}

StartAnswer cGiantFood::TryStartOperation(bool byPlayer)
{
    return creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kGiantFoodWalkAction,
                                 kGiantFoodWorkAction, kGiantFoodReleaseMode);
}

bool cGiantFood::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Must name the same operation kind as TryStartOperation, so that the price shown is that of
    // the order.
    return GetMissingResources(OperationKind::Repair, cost, true);
}

bool cGiantFood::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    SetAnimation(GIANTFOOD_SLOT_COOKING, false);
    Close();
    PlaySound("GiantFoodWork");
    return true;
}

bool cGiantFood::OnOperationComplete()
{
    // Copied to a local so the event's filler captures the value and not the object.
    const int32_t foodNameId = nameId;
    gamePostEvent(GameEvent::ObjectCompleted, [&](Game::cEvent& e) { e.nameId = foodNameId; });
    return cSubjectObject::OnOperationComplete();
}

void cGiantFood::LaunchFlight()
{
    auto* flight = dynamic_cast<FxManager::cBezierPyro*>(effects[1]);
    const cObject* target = gMap ? gMap->FindByName(kGiantFoodTarget) : nullptr;
    if (!flight || !target)
        return;
    const float side = static_cast<float>(gameSideOffset());
    // Both ends carry the side offset because the path is in screen coordinates: x 300 with an
    // offset of 40 starts at 340. The offset cancels out in the step lengths.
    const gPointF start{side + x, y + kGiantFoodStartDropY};
    const gPoint support = target->GetSupportOffset(0);
    const gPoint end{gameSideOffset() + static_cast<int>(target->x) + support.x,
                     static_cast<int>(target->y) + support.y};
    sBezierRecord path[kGiantFoodPathRecords];
    FlightPath(start, end, path);
    flight->SetPath(path, kGiantFoodPathRecords);
    flight->SetDuration(kGiantFoodDeliveryMs);
    flight->SetStopAtEnd(false);
    flight->Start();
}

bool cGiantFood::Update(int dt)
{
    if (operation.state == Game::OperationState::Finished) {
        SetAnimation(GIANTFOOD_SLOT_DONE, false);
        // The same period as the flight's duration, so the sound and the event come as the effect
        // reaches its target.
        deliveryTimer.SetPeriod(kGiantFoodDeliveryMs);
        deliveryTimer.Start(0);
        LaunchFlight();
    }
    // The timer advances even without a registry, but its expiry then gives neither sound nor
    // event.
    if (deliveryTimer.Update(dt) && gEventRegistry) {
        PlaySound("KeyFound");
        gamePostEvent(GameEvent::GiantFoodReady);
    }
    return cSubjectObject::Update(dt);
}

void cGiantFood::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "childScript", kGiantFoodChildScript, false);
}

} // namespace Map
