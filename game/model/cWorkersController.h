// Game::cWorkersController: the level's roster of persons (workers and heroes). It creates them
// from "data/person/persons.ini", picks the free person of a kind that takes an operation and
// sends persons to their work and back home. Reached through gWorkersController (null outside
// a level). Persons are held by id; the map owns them.
//
// This class has the roster, the choices and the sends that operations use; creating persons,
// its events, its update duties, hiring and dismissing, the end-of-level release and the exit
// walk are not here yet. Game-loop thread only.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Map {
class cObject;
class cPerson;
} // namespace Map

namespace Game {

class cWorkersController : public cObserver {
public:
    cWorkersController() = default;
    ~cWorkersController() = default;
    cWorkersController(const cWorkersController&) = delete;
    cWorkersController& operator=(const cWorkersController&) = delete;

    // A free person of the kind with a path to the subject (the nearest by path length when
    // several, the earliest created on equal lengths) sent there; its id, or -1.
    int32_t FindWorker(Map::cObject* subject, int32_t kind, int action, bool atHomeOnly,
                       int workPoint);
    // Walks the person home along a path (event 64); without a path it is put at home at once
    // (its arrival runs). Whether it started walking.
    bool SendWorker(int32_t personId, int action, bool mayBeRedirected);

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
    // State 0 or 6, or 3 with may-be-redirected set; never while the level is over.
    bool IsFree(const Map::cPerson* person) const;

    // ---- Data, in order -----------------------------------------------------------------------
    bool levelOver = false;
    bool autoReturn = true;
    gSmallArray<int32_t, 10> roster; // person ids in order of creation
    gSmallArray<int32_t, 5> walkOut;
};

// Kind 0 stands for "Worker".
int32_t gameWorkerKind(int32_t kind);

} // namespace Game

// Walks the person to the subject's work point (-1: the nearest) with the action. False when
// either is missing or there is no path; true otherwise (also for an object that is no person).
bool gameSendPersonToObject(int32_t personId, int32_t subjectId, int action, int workPoint,
                            float speed);
// The map object of type "building" and sub-type "barn", or null.
Map::cObject* gameFindBarn();

extern Game::cWorkersController* gWorkersController; // null outside a level
