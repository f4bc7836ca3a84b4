// Map::cMegaBridge (level type "megabridge"): a bridge drawn with a node animation whose named
// track nodes are the states of its collapse and rebuilding. Event 159 makes it collapse; three
// orders (kinds 2, 4, 5) rebuild it; at state 8 the path over it is free.
//
//   state  track                      meaning
//   0      State_Initial              intact
//   1      State_Destruction          collapsing (the track's duration)
//   2      State_Destructed           waiting for the first order (kind 2)
//   3      State_Construction1        rebuilding (the track's duration)
//   4      State_Construction1_Idle   waiting for the second order (kind 4), work point 1
//   5      State_Construction2        rebuilding
//   6      State_Construction2_Idle   waiting for the third order (kind 5), work point 2
//   7      State_Construction3        rebuilding
//   8      State_Initial              rebuilt: event 27, the path freed
//
// Its handrail (Map::cMegaBridgeHandrail) is a map object of its own; the two know each other by
// id through the map, so either may leave first. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

class N_Animation;

namespace Map {

class cMegaBridgeHandrail;

constexpr int32_t kMegaBridgeHitMs = 1000; // from event 159 to the collapse

class cMegaBridge : public cSubjectObject {
public:
    cMegaBridge();           // the random state from the engine clock
    ~cMegaBridge() override; // the node animation; the handrail stays with the map

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // the subject's; 159: timer and shake
    // The subject's keys, animationDirectory and newAnim (loaded and instantiated), then the
    // handrail.
    bool LoadFromIni(const char* file, const char* section) override;
    // The looping track time, then the subject's.
    bool UpdateAnimation(int dt) override;
    // The subject's update; the state timer moves the timed states on.
    bool Update(int dt) override;
    // The track at (x, y - 50), its "H" node set for the next frame, the sign.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override;       // the root shown, state 0, one work point
    void SetHighlight(bool on) override; // the bridge's, then the handrail's
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 159
    bool OnMouseOver(gPoint point) override; // the subject's while waiting for an order
    bool IsOperable() override;              // waiting for an order: states 2, 4, 6
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;        // null
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // The subject's; event 51 and "RepairDust_big" for the order's work time.
    bool OnWorkerArrived(int32_t personId) override;
    // The hint hidden, the next (rebuilding) state timed by its track (0 ms without one), the
    // subject's.
    bool OnOperationComplete() override;
    // Waiting for an order and ordered by the player: Refused when unpaid, else Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The state's track shown from its start (the handrail's too) and what the state brings.
    void SetState(int32_t n);
    // The handrail from the factory, joined to the map at the bridge; nothing without the
    // factory or the map, or when the bridge already has one.
    void CreateHandrail();
    cMegaBridgeHandrail* GetHandrail() const; // null once it has left the map
    bool WaitsForOrder() const;               // states 2, 4, 6

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = 0;
    int32_t handrailId = -1;
    N_Animation* nodeAnim = nullptr;
    N_Animation* trackNode = nullptr; // in nodeAnim
    gFixedString<100> newAnim;
    gFixedString<100> animationDirectory;
    int32_t randomState = 0; // the generator state the animation's copies draw from
    float time = 0.0f;       // seconds in the current track
    Core::cTimer stateTimer;
    int32_t operationKind = 2;
};

} // namespace Map
