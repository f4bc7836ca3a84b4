// Map::cWitch_47lvl (level type "Witch_47lvl"): the witch the player defeats on level 47. She
// idles and throws a fireball at every obstacle creature that appears (GameEvent::WolvesAppear);
// when both necromancers are done (GameEvent::DrivenAway) she flies to her place in a bat cloud
// (GameEvent::Witch47Step) and can be ordered there: one order sends a Warrior at once and an
// Exorcist 500 ms later, each with its own record (the subject's for the warrior, exorcistOp for
// the exorcist). The exorcist's end beats her (fog opened, GameEvent::Witch47FlewAway): she flies
// off the bottom of the screen in the bats and leaves the map. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cOperation.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace FxManager {
class cBezierPyro;
}

namespace Map {

// Animation slots of the witch of level 47 (the idle, gesture and cast of a set follow its base).
enum : int {
    WITCH47_SLOT_IDLE = 0,
    WITCH47_SLOT_GESTURE = 1,
    WITCH47_SLOT_CAST = 2,
    WITCH47_SLOT_FLIGHT = 3,
    WITCH47_SET_LANDED = 4, // the set's base after she has moved
};

constexpr int32_t kWitch47FlightMs = 3000;
constexpr int32_t kWitch47VanishMs = 2000;
constexpr int32_t kWitch47BeatenMs = 1000;
constexpr int32_t kWitch47ExorcistDelayMs = 500;
constexpr int32_t kWitch47BatsDelayMs = 800;
constexpr int32_t kWitch47FireballDelayMs = 1000;
constexpr int32_t kWitch47FireballFlightMs = 1000;
constexpr int kWitch47Fireballs = 2;
constexpr gPointF kWitch47Exit{512.0f, 1000.0f};

class cWitch_47lvl : public cSubjectObject {
public:
    cWitch_47lvl();           // unclickable; the bats, the fireballs
    ~cWitch_47lvl() override; // the fireballs

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + targetX, targetY
    void SaveToIni(const char* file) override; // the subject's, target and the child list
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void RegisterInLists(Game::cEventRegistry* registry) override; // + 196 and 108
    void OnEvent(const Game::cEvent& event) override; // the fireballs; the necromancers
    void OnLevelLoaded() override; // the object's, the worker kind; 6..10 idle lengths
    // The Warrior for the subject's record; the Exorcist 500 ms later.
    void RequestWorkers() override;
    bool WaitsForAllWorkers() override; // true
    // A Warrior and an Exorcist (free ones, or all of them).
    bool HasEnoughWorkers(bool all) override;
    bool IsOperable() override; // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // Both records started by the player's order (the cost on the warrior's).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool OnWorkerArrived(int32_t personId) override; // counted by both records
    bool Update(int dt) override;                    // see the .cpp
    // Flying in: the bats and herself; flying away: the bats alone; else the subject's. Then
    // the fireballs.
    void Draw(const sDrawContext* context) override;
    // A line from her to her place and a square round it (bound drawing).
    void DrawDebug(const sDrawContext* context) override;
    // Level editing: key '1' puts her place at the mouse's map point (after the subject's).
    void EditSupportPoint(int key, gPoint mapPoint);
    using cSubjectObject::EditSupportPoint;

    // ---- Data, in order -----------------------------------------------------------------------
    Game::cOperation exorcistOp;
    Core::cTimer stateTimer;
    Core::cTimer exorcistDelay;
    Core::cTimer batsTimer;
    int32_t mode = 0; // 0 idle, 1 gesture, 2 cast, 3 flying in, 4 beaten, 5 flying away, 6 gone
    struct sFireball {
        FxManager::cBezierPyro* effect = nullptr;
        Core::cTimer timer;
    };
    sFireball fireballs[kWitch47Fireballs];
    int32_t animBase = 0;
    int32_t necroCount = 0;
    gPointF target;
    gPointF flightStart;

private:
    void Launch(sFireball& fireball, gPoint at);
    void StartFlight();
    void Idle(int32_t minLengths, float spread); // mode 0 for that many idle lengths
    void PlaySlot(int slot);                      // stateTimer restarts with its length
    void Beaten();
};

} // namespace Map
