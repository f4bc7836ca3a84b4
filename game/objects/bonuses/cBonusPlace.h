// Map::cBonusPlace: a spot that creates a bonus from "data/bonus/bonuses.ini" (the section of its
// resource kind, or its scoreBonus section without one) and, once the bonus was taken, waits its
// period before creating the next, showing the wait as five growth effects. The player's
// respawn bonus (GameEvent::BonusRespawn) makes an empty place spawn at once. Game-loop thread
// only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int kBonusPlaceGrowthEffects = 5;

class cBonusPlace : public cSubjectObject {
public:
    cBonusPlace();
    ~cBonusPlace() override; // the growth effects

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // 83 for its bonus; 146
    // The subject's keys, then resource, resourceValue, scoreBonus, period and isOnce; the
    // growth effects made.
    bool LoadFromIni(const char* file, const char* section) override;
    // The wait (a spawn at its end); the growth effect of the wait; a bonus that left the map
    // without a take forgotten; the subject's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // the growth effects, then the animation
    // Spawns the first bonus; an isOnce place then leaves.
    void OnLevelLoaded() override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 146
    bool OnMouseOver(gPoint point) override; // true; the hint child while no bonus is out
    void OnMouseOut(gPoint point) override;  // the hint child hidden
    void DrawDebug(const sDrawContext* context) override; // the green square by the switch
    // Always shown: the elapsed wait / period (0 for period 0).
    char16_t* GetProgress(char16_t* text, float* fraction, bool* flag) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // the amount at the kind; true

    // ---- Non-virtual operations ---------------------------------------------------------------
    // Creates the bonus (the caller says whether the level is being loaded); its map id, 0 when
    // nothing could be made, -1 when the section gave no bonus.
    int32_t SpawnBonus(bool atLoad);
    // The spawned bonus is gone: forgotten, the wait restarted from 0.
    void RestartWait();

    // ---- Data, in order -----------------------------------------------------------------------
    FxManager::cSimplePyro* growth[kBonusPlaceGrowthEffects] = {};
    Core::cTimer waitTimer;
    int32_t resourceKind = 4;
    int32_t resourceValue = 0;
    gFixedString<100> scoreBonus;
    int32_t spawnedId = -1;
    bool isOnce = false;

protected:
    // Where the spawned bonus stands and whether it is mirrored (a place: its own point).
    virtual gPoint BonusPoint(bool* mirrored) const;
    virtual const char* SpawnEffectName() const; // "BonusRespawn"
    virtual int32_t GrowthOffsetX() const;       // the side offset
    virtual void OnBonusTaken() {}
    virtual void OnRespawnOrdered() {}
    bool sectionErrorLogged = false;
};

} // namespace Map
