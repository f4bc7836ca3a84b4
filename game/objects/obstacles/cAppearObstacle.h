// Map::cAppearObstacle (level type "appear_obstacle"): an obstacle that is not there at first.
// 5000 ms after an event (27, 83 or 108) names its handler object it starts to appear; it stands
// and blocks the path only once no worker still has to pass through its place (the workers
// controller tells it whose paths lead through it); workers then take it away
// (OperationKind::GetResource) and it fades out for 1000 ms and is deleted.
//
// Appear states: 0 absent, 1 appearing, 2 standing, 3 fading. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/IPersonPassage.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/obstacles/cCrossingWatch.h"

#include <cstdint>

namespace Map {

constexpr int32_t kAppearDelayMs = 5000;
constexpr int32_t kAppearFadeMs = 1000;

enum AppearState : int32_t {
    APPEAR_ABSENT = 0,
    APPEAR_APPEARING = 1,
    APPEAR_STANDING = 2,
    APPEAR_FADING = 3,
};

class cAppearObstacle : public cSubjectObject, public Game::IPersonPassage {
public:
    cAppearObstacle(); // not clickable

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's; 27, 83 or 108 naming the handler (re)starts the 5000 ms wait.
    void OnEvent(const Game::cEvent& event) override;
    // The subject's keys, then handlerName, effectName and soundKey; the sound set of soundKey;
    // effect 0 named by effectName.
    bool LoadFromIni(const char* file, const char* section) override;
    // The watches; appearing, standing once nobody has to pass, fading once taken; true (the
    // map deletes it, no GameEvent::ObjectRemoved) when the fade ends.
    bool Update(int dt) override;
    // Nothing while absent; faded while fading; else the subject's.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override; // slot 0; no obstacle in the path grid
    // GameEvent::DrivenAway, GameEvent::ObjectCompleted and GameEvent::ObjectGathered besides the
    // subject's.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    bool IsOperable() override; // standing
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" when the take costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool OnWorkerArrived(int32_t personId) override; // the take's sound; no more orders
    // The player's order: the take (OperationKind::GetResource, delivered); Refused when it cannot
    // be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Added operations ---------------------------------------------------------------------
    void AddPersonOnWayOut(cPerson* person) override;
    void AddPersonOnWayHome(cPerson* person) override;
    virtual const char* GetHandlerName();
    virtual void SetHandlerName(const char* text);
    virtual bool RemoveNow(); // Remove; true
    virtual void WatchPersonsOnWayHome();
    virtual void WatchPersonsOnWayOut();
    virtual bool ContainsPerson(int32_t personId, int list);
    virtual void RemovePerson(int32_t personId, int list);

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cObjectSounds soundSet;
    int32_t appearState = APPEAR_ABSENT;
    gFixedString<100> handlerName;
    gFixedString<100> effectName;
    Core::cTimer appearTimer;
    Core::cTimer fadeTimer;
    cCrossingWatch watch;
};

} // namespace Map
