// Map::cFire (level type "fireforwell"): a fire on the path, put out with water from the
// level's well. A click hands the fire to the repaired well (Map::cWell::AddFire); the well
// sends a worker to draw water and hands that carrier over (QueueIndirectOperation); the water
// puts the fire out and it fades away over the put-out time + 500 ms. While the well is broken
// a click points the hint arrow at the well; a level without a well closes every fire. The
// drums' rain (GameEvent::DrumsBeat) puts every fire out at once, without events.
//
// Map::cFireRoses (fireroses): a burning rose bush; once it is out the worker stays, roses grow
// (1000 ms) and are gathered (200 ms, the "roses_bush" bag). Map::cFireTorch (firetorch): a
// burning torch that stays on the map, burnt out.
//
// Animation slots: 0 burning, 1 burnt out (the rose bush also 2, picked). Effect 0 is the fire.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cWell;

constexpr int32_t kFireFadeExtraMs = 500;
constexpr int32_t kFireRosesMs = 1000;
constexpr int32_t kFireRosesGatherMs = 200;

class cFire : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 98
    void OnEvent(const Game::cEvent& event) override;              // rain puts the fire out
    // Impossible while the well is broken; else the subject's.
    OperationStatus GetOperationStatus() override;
    // Slot 0, the fire effect started (mirrored with the object), the sound set "Fire"; closed
    // at once when the level has no well. The object's and subject's steps are not run.
    void OnLevelLoaded() override;
    // The sound set; a finished put-out ends the fire (GameEvent::ObjectCompleted,
    // GameEvent::IndirectCompleted); the fade's end removes it; otherwise the subject's update.
    bool Update(int dt) override;
    bool UpdateAnimation(int dt) override; // the subject's
    // Put out: the current slot through the fade, then the fire effect; else the subject's.
    void Draw(const sDrawContext* context) override;
    bool IsOperable() override; // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // "#REPAIR_THE_WELL" while the well is broken
    // The subject's arrival: the fire effect stops, put out, the fade starts, sound 0.
    bool OnWorkerArrived(int32_t personId) override;
    // The arrow at a broken well; a real paid order with a repaired well closes the fire,
    // hands it to the well, shows yes and posts 209. Always Allowed then (the well starts it).
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual void OnPutOut(); // nothing
    // The put-out operation with the carrier the well hands over; the fire queued once.
    virtual bool QueueIndirectOperation(int32_t personId);
    virtual const char* GetEffectName(); // "MapFire"
    virtual cWell* FindWell();           // the first object of type and sub-type "well"

    // ---- Non-virtual operations ---------------------------------------------------------------
    bool IsWellBroken(); // a well exists and is not repaired
    // Burnt out: slot 1, the obstacle and its cells cleared, closed.
    void BurnOut();
    // The fade of the put-out time + 500 ms.
    void StartFade();
    // Slot 1, the cells freed, closed, GameEvent::ObjectCompleted and GameEvent::IndirectCompleted,
    // OnPutOut.
    void Complete();

    // ---- Data, in order -----------------------------------------------------------------------
    bool putOut = false;
    Core::cTimer burnOutTimer;
    Core::cObjectSounds soundSet;
};

class cFireRoses : public cFire {
public:
    // Only the subject's arrival: before the roses sound 0 and the fire effect stops; after
    // them the gathering dust and the "roses_bush" bag.
    bool OnWorkerArrived(int32_t personId) override;
    // The put-out ends with the worker kept; the roses timer; the gathering started; then the
    // subject's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override;        // the fire's, then the signs
    void OnPutOut() override;                               // the roses grow
    bool QueueIndirectOperation(int32_t personId) override; // the worker kept
    const char* GetEffectName() override;                   // "FireRoses"

    Core::cTimer rosesTimer;
    bool rosesMade = false;
};

class cFireTorch : public cFire {
public:
    // Only the subject's arrival: the fire effect stops, sound 0, "ExorcistSpell"; no fade.
    bool OnWorkerArrived(int32_t personId) override;
    void OnPutOut() override;             // GameEvent::FireTorchOut
    const char* GetEffectName() override; // "FireTorch"
};

} // namespace Map
