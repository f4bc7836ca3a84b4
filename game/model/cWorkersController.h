// Game::cWorkersController: the level's roster of persons (workers and heroes). It creates them
// from "data/person/persons.ini", picks the free person of a kind that takes an operation and
// sends persons to their work and back home. Reached through gWorkersController (null outside
// a level). Persons are held by id; the map owns them.
//
// Files: cWorkersController.cpp (the roster, choices and sends), cWorkersController_create.cpp
// (creating persons), cWorkersController_level.cpp (events, update duties, dismissing, the
// end-of-level release and the exit walk). Game-loop thread only.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"
#include "game/map/pathTypes.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Map {
class cObject;
class cPerson;
} // namespace Map

namespace Game {

class cWorkersController final : public cObserver {
public:
    // Both lists empty, not over, auto-return on; the level's worker speed back to the base.
    cWorkersController();
    ~cWorkersController() = default;
    cWorkersController(const cWorkersController&) = delete;
    cWorkersController& operator=(const cWorkersController&) = delete;

    // The person of section kind name + "1" of "data/person/persons.ini" made by the object
    // factory at the point, hidden, added to the map with its children (each told the level is
    // loaded), inside its home, its appearance timer restarted, its kind set, on the roster.
    // Home -1: the barn, with start the one-second start timer, Worker + 1 in the store (events
    // 78, 79) and GameEvent::WorkerCreated. Null without map or factory, for a section without a
    // type or when the section makes no person (cWorkersController_create.cpp).
    Map::cPerson* CreatePerson(gPoint point, const char* kindName, int32_t homeId, bool start);
    // A free person of the kind with a path to the subject (the nearest by path length when
    // several, the earliest created on equal lengths) sent there; its id, or -1.
    int32_t FindWorker(Map::cObject* subject, int32_t kind, int action, bool atHomeOnly,
                       int workPoint);
    // Walks the person home along a path (GameEvent::PersonSentHome); without a path it is put at
    // home at once (its arrival runs, then it comes out with GameEvent::PersonCameOut). After the
    // release a Worker waits where it stands. Whether it started walking.
    bool SendWorker(int32_t personId, int action, bool mayBeRedirected);

    // A new Worker at the barn's door (home the barn, hired: Worker + 1,
    // GameEvent::ResourcesChanged, GameEvent::ResourcesAdded, GameEvent::WorkerCreated). With enter
    // it steps out of the barn at the barn's worker point (unless that is (0, 0)), starting hidden
    // for a second. Null without a barn.
    Map::cPerson* AddWorker(bool enter);
    // GameEvent::Unposted56 (walkers ask their paths again; one without is sent home and named by
    // 73), 63 (a Worker sent out of the barn at the end waits) and 69 (the person goes home).
    void OnEvent(const cEvent& event) override;
    // Idle persons outside their home go home once their after-work timer ran out (while
    // auto-return is on); after the release, idle Workers with an action wait.
    void Update();
    // The first person-type Worker idle at home leaves the level: Worker - 1 in the store
    // (GameEvent::ResourcesChanged and GameEvent::ResourcesSpent) unless Game_Many_Resources; off
    // the roster.
    void RemoveIdleWorker();
    // The end of the level: Workers idle at home walk out of the barn, the others not at work
    // wait; then the level is over.
    void ReleaseWorkers();
    // Every roster person but the Daughters' spell, Aquaman and Dragon with a path walks to the
    // object (GameEvent::PersonSentToObject); the walk-out list is emptied.
    void SendWorkersTo(int32_t objectId);

    int CountWorkers(int32_t kind) const;
    // The n-th roster person (from 0) of the kind, or null.
    Map::cPerson* GetWorkerOfKind(int32_t kind, int n) const;
    // Free persons of the kind; a Worker count with atHomeOnly takes those in state 0 at home.
    int CountFreeWorkers(int32_t kind, bool atHomeOnly) const;
    // With fromHome: a path from the kind's home to the object. Otherwise: some roster person
    // of the kind (free with freeOnly) while the kind's first person has a home, and a path
    // from that home to the object.
    bool CanReach(int32_t objectId, bool fromHome, int32_t kind, bool freeOnly) const;
    // Whether a path leads from the home of the kind's first person to the object.
    bool KindCanReach(int32_t kind, int32_t objectId) const;
    // Whether the person's home exists and a path leads from the person to its door.
    bool CanReachHome(const Map::cPerson* person) const;
    // The person with the id; null without a map, for -1, an unknown id or another object.
    Map::cPerson* GetPerson(int32_t id) const;
    // The home object of the kind's first roster person, or null.
    Map::cObject* GetHomeOfKind(int32_t kind) const;
    // State 0 or 6, or 3 with may-be-redirected set, and in Multiclick and NoTime not on a
    // rope; never while the level is over.
    bool IsFree(const Map::cPerson* person) const;

    // ---- Data, in order -----------------------------------------------------------------------
    bool levelOver = false;
    bool autoReturn = true;
    gSmallArray<int32_t, 10> roster; // person ids in order of creation
    gSmallArray<int32_t, 5> walkOut; // Workers sent out of the barn at the end of the level
    int32_t level = 0; // the level number, learned at the level's final loading step
    int32_t skin = 0;  // the workers' skin number: the level's iWorkersSkin + 1

private:
    // To a spot near the barn (a Worker idle at home), else waiting.
    void WalkOutOfBarn(Map::cPerson* person);
};

// Kind 0 stands for "Worker".
int32_t gameWorkerKind(int32_t kind);
// Tells the passages (every arm door, then the first appearing obstacle) whose obstacle
// rectangle holds a point of the path that the person crosses them on its way out or home.
void gameNotifyPassages(const cPath& path, Map::cPerson* person, bool wayHome);

} // namespace Game

// Walks the person to the subject's work point (-1: the nearest) with the action; leaving its
// home it posts GameEvent::PersonLeavesHome at the barn. False when either is missing, the first is
// no person or there is no path.
bool gameSendPersonToObject(int32_t personId, int32_t subjectId, int action, int workPoint,
                            float speed);
// The map object of type "building" and sub-type "barn", or null.
Map::cObject* gameFindBarn();

extern Game::cWorkersController* gWorkersController; // null outside a level
