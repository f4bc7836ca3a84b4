// Map::cIceHeart (type "heart", sub-type "IceHeart"): a heart frozen in ice from the start. A
// witch's spell naming it (GameEvent::WitchCasts) shows the freezing picture for 1000 ms. The order
// (OperationKind::GetResource, (2, 10, 1), workers kept) breaks the ice 350 ms after the arrival;
// the end of that work thaws it, and 2400 ms later the heart lets the kept workers go and starts a
// 200 ms collection of its own (carried home: GameEvent::HeartBroughtHome). When that ends:
// GameEvent::HeartPicked, a 1000 ms fade, removed. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kIceHeartFreezeMs = 1000;
constexpr int32_t kIceHeartBreakMs = 350;
constexpr int32_t kIceHeartRequeueMs = 2400;
constexpr int32_t kIceHeartCollectMs = 200;
constexpr int32_t kIceHeartFadeMs = 1000;

class cIceHeart : public cSubjectObject {
public:
    cIceHeart(); // timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, sounds (the section named like the sub-type), effect 0 "IceHeart"
    // (started) and effect 1 "Heart".
    bool LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;                     // + childScript
    void GetChildScriptIni(char* out, int size) override;          // "data/bonus/icons.ini"
    void RegisterInLists(Game::cEventRegistry* registry) override; // + 195
    void OnEvent(const Game::cEvent& event) override;              // 195 naming it: freezing
    bool IsOperable() override;                                    // while frozen
    // "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" only when OperationKind::GetResource costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::GetResource's
    // The creature order of OperationKind::GetResource with (2, 10, 1), workers kept; Refused when
    // it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // All in: frozen: the break timer, the glow, sound entry 0; thawed: the collection.
    bool OnWorkerArrived(int32_t personId) override;
    bool Update(int dt) override;
    // Fading: the heart fading out; while the freezing picture runs: slot 1 under the heart
    // fading in.
    void Draw(const sDrawContext* context) override;

    // ---- Data, in order -----------------------------------------------------------------------
    bool frozen = true;
    Core::cObjectSounds sounds;
    bool preFreeze = true; // the freezing picture has not run yet
    bool fading = false;
    Core::cTimer fadeTimer; // the collected heart's fade (cObject::fadeTimer is the removal fade)
    Core::cTimer requeueTimer;
    Core::cTimer breakTimer;
    Core::cTimer freezeTimer;

private:
    void OnWorkFinished();
};

} // namespace Map
