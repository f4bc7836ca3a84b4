// Map::cRedhood (type "berry", sub-type "redhood"): the girl who wants four mushrooms. She takes
// no clicks: each mushroom a worker gathers (GameEvent::KeyPartTaken) calls that worker over on one
// of her four delivery records (work order 3, 16, 1; 1200 ms; nothing to pay). A delivery plays
// sound entry 0 and slot 3; the hint counts the mushrooms still wanted; the fourth brings her
// thanks (slot 2, sound entry 1, "#REDHOOD_THANKS"). Idle: slot 0 with the gesture of slot 1 now
// and then. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cOperation.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    REDHOOD_SLOT_IDLE = 0,
    REDHOOD_SLOT_GESTURE = 1,
    REDHOOD_SLOT_THANKS = 2,
    REDHOOD_SLOT_TAKING = 3,
};

constexpr int kRedhoodRecords = 4;
constexpr int32_t kRedhoodWanted = 4;
constexpr int32_t kRedhoodDeliveryMs = 1200;

class cRedhood : public cSubjectObject {
public:
    cRedhood(); // clickable; the gesture timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 96
    void OnEvent(const Game::cEvent& event) override; // the subject's; 96 calls the gatherer
    bool LoadFromIni(const char* file, const char* section) override; // the subject's; her sounds
    void OnLevelLoaded() override; // the gesture timer; the subject's; the hint for 4
    bool Update(int dt) override;  // the subject's; the records and their deliveries; gestures
    bool OnClick(bool byPlayer) override;                 // false
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    const char* GetHint() override;                       // the hint text
    // The first record that takes the arrival: sound entry 0, slot 3; false when none does.
    bool OnWorkerArrived(int32_t personId) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Game::cOperation deliveries[kRedhoodRecords];
    int32_t delivered = 0;
    Core::cTimer gestureTimer;
    gFixedString<100> hint;

private:
    void CallGatherer(int32_t personId);
    void CountDelivery();
    void SetHintWanted();
    void OnGestureTimer();
};

} // namespace Map
