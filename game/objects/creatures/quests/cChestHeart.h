// Map::cChestHeart (type "heart", sub-type "ChestHeart"): a heart in a locked chest. Until a
// worker brings the cave's key home (GameEvent::KeyBroughtHome) an order is a kind-2 try whose
// arrival posts GameEvent::HeartChestOpened. With the key, the order (OperationKind::GetResource,
// (2, 8, 1), workers kept) opens it: slot 1 with the "Heart" effect, then slot 2 and its cells
// freed; 1200 ms later, as soon as the opening work has ended with the workers kept, the chest lets
// them go and starts a 200 ms collection of its own at the front of the queue (carried home:
// GameEvent::HeartBroughtHome). When that ends: GameEvent::HeartPicked, a 200 ms fade over slot 3,
// not clickable. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kChestHeartHeartMs = 3500;
constexpr int32_t kChestHeartOpenWaitMs = 1200;
constexpr int32_t kChestHeartCollectMs = 200;
constexpr int32_t kChestHeartFadeMs = 200;

class cChestHeart : public cSubjectObject {
public:
    cChestHeart(); // timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys and soundKey, the section of "data/obstacles/sounds.ini" for sounds.
    bool LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;                     // + soundKey, childScript
    void GetChildScriptIni(char* out, int size) override;          // "data/bonus/icons.ini"
    void RegisterInLists(Game::cEventRegistry* registry) override; // + 138
    void OnEvent(const Game::cEvent& event) override;              // 138: the key is here
    bool IsOperable() override;                                    // while shut
    // "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" only when OperationKind::GetResource costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::GetResource's
    const char* GetBlockedHint() override;
    // With the key: OperationKind::GetResource, (2, 8, 1), workers kept (Refused when it cannot be
    // paid); without: the kind-2 try, (2, 8, 1) (Refused when it cannot be paid).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool StartOperation(int kind) override; // sound entry 1 at its x, then the subject's
    // All in: OperationKind::GetResource while shut: the opening; OperationKind::GetResource once
    // open: the collection; else GameEvent::HeartChestOpened.
    bool OnWorkerArrived(int32_t personId) override;
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // fading: slot 3 under the fading chest

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedString<100> soundKey;
    Core::cObjectSounds sounds;
    bool shut = true; // the lid (the subject's closed is its click lock)
    bool hasKey = false;
    bool fading = false;
    Core::cTimer openTimer;
    Core::cTimer fadeTimer;  // the emptied chest's fade (cObject::fadeTimer is the removal fade)
    bool collectDue = false; // the opening wait is over: collect once the workers are kept
    bool collecting = false; // the collection runs

private:
    void Open();
    void StartCollecting();
};

} // namespace Map
