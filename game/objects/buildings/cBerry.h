// Map::cBerry (berry / berry): berries picked once. Berries still to appear (`berriesAppear`)
// grow in over 2000 ms when the drums beat (GameEvent::DrumsBeat), the bush itself too when
// `bushAppear` is set; a pick fades the berries out over the gather time, the workers carry a bag
// token, and at its end GameEvent::BerriesPicked reports it and the bush closes.
//
// Stages: 0 waiting, 1 appearing, 2 ready, 3 picked. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimedValue.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

namespace BerryStage {
enum : int { Waiting = 0, Appearing = 1, Ready = 2, Picked = 3 };
}

constexpr int32_t kBerryAppearMs = 2000;

class cBerry : public cSubjectObject {
public:
    cBerry(); // clickable, ready, the tween stopped

    // The subject's keys, then bushAppear, berriesAppear, soundKey; effect 0 "Berry".
    bool LoadFromIni(const char* file, const char* section) override;
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    // Hidden with bushAppear; ready and visible: effect 0; otherwise closed, children hidden.
    void OnLevelLoaded() override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's and 98
    void OnEvent(const Game::cEvent& event) override; // 98 while waiting: the berries appear
    // With a store covering the gather: work order 2, the subject's work action, 3, delivered.
    StartAnswer TryStartOperation(bool byPlayer) override;
    void GetHintKeys(const char** title, const char** spend, const char** stock) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* stock) override;
    bool IsOperable() override; // ready
    // The bag token, the berries fading over the gather time, stage 3, sound entry 0.
    bool OnWorkerArrived(int32_t personId) override;
    // The tween; the pick's end ("ResourceCollecting", GameEvent::BerriesPicked, closed).
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override;

    Core::cObjectSounds soundSet;
    bool appearing = false;
    bool bushAppear = false;
    int32_t stage = BerryStage::Ready;
    Core::cTimedValue alpha;
};

} // namespace Map
