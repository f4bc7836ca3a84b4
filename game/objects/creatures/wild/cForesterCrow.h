// Map::cForesterCrow (level type "forestercrow"): a crow that blocks up to three places on the
// level's paths at once. Each order (paid with the current place's cost) sends it flying along
// a path to the current place's target; on landing that place's block is lifted, the objects
// waiting for its name fade out and the next place becomes current. The object never moves:
// the bird in flight is the walker's slot drawn at the walker's point. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Map {

// Animation slots of the crow.
enum : int {
    CROW_SLOT_PERCHED = 0,
    CROW_SLOT_FIDGET = 1,
    CROW_SLOT_HOME_IN_FLIGHT = 2, // at its own place while it flies
    CROW_SLOT_FLIGHT = 3,         // + the 8-way direction
};

constexpr int kCrowPlaces = 3;
constexpr float kCrowFlightSpeed = 0.165f; // pixels per ms
constexpr int kCrowFogRadius = 30;
constexpr int kCrowFogLevelAbove = 5;

class cForesterCrow : public cSubjectObject {
public:
    cForesterCrow(); // effect 0 "ForesterCrow"

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then each place's target, obstacle size and offset and cost; the own
    // obstacle size 0 x 0.
    bool LoadFromIni(const char* file, const char* section) override;
    // Every place blocked at once, then place 0 current; perched.
    void OnLevelLoaded() override;
    bool Update(int dt) override;          // the flight and the fog along it; the subject's
    bool UpdateAnimation(int dt) override; // the subject's; the flight slot; perch and fidget
    void Draw(const sDrawContext* context) override; // itself once; in flight the bird
    void DrawDebug(const sDrawContext* context) override; // + the targets' chain
    // Level editing: keys '1' to '3' put target 0, 1 or 2 at the mouse's map point.
    void EditSupportPoint(int key, gPoint mapPoint);
    using cSubjectObject::EditSupportPoint;
    // The subject's; then the flight to the current target when a path exists;
    // GameEvent::ForesterCrowFlew.
    bool OnOperationComplete() override;
    // The order policy, OperationKind::Repair, (3, 8, 1).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool WantsWorkerFromHome() override;           // true: only workers out on the map
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;

    // ---- Own operations -----------------------------------------------------------------------
    void StartFlight(const cPath& path);
    // The block of the current place lifted, GameEvent::DrivenAway, the next place current;
    // perched.
    void ArriveAtPlace();

    // The place's entry; zeros for an index outside the places.
    gPoint Target(int place) const;
    bool HasPlace(int place) const; // its target is not (0, 0)
    // The obstacle rectangle and the kind-2 cost of the place.
    void SetUpPlace(int place);

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = 0; // 0 perched, 1 fidget, 2 flying
    cCreatureWalker walker{kCrowFlightSpeed, CROW_SLOT_FLIGHT, WalkerMode::Own, false};
    gPoint targets[kCrowPlaces] = {};
    gPoint obstacleSizes[kCrowPlaces] = {};
    gPoint obstacleDeltas[kCrowPlaces] = {};
    Game::cResources takeResources[kCrowPlaces];
    int32_t placeIndex = 0;
    Core::cTimer waitTimer;

private:
    void Perch(); // stage 0, slot 0, the wait of 7..15 runs of slot 0
    void MarkPlace(int place, bool set);
};

} // namespace Map
