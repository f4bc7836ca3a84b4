// The workers controller over the level: its events, the per-update duties, dismissing a
// Worker, the end-of-level release with the walk out of the barn, and the exit walk.
#include "game/model/cWorkersController.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPerson.h"
#include "game/map/mapLevel.h"
#include "game/model/smallArrayRemove.h"
#include "game/objects/buildings/cBarn.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace {

// Runs the roster through a level: it answers events, sends idle persons home, hires and dismisses
// Workers, and handles the end. ReleaseWorkers comes first there: it walks home Workers out of the
// barn, notes them in walkOut and sets levelOver; their arrival events then make them wait.
// SendWorkersTo later empties walkOut and walks the roster to an object. Walks home go through
// SendWorker, which after the release makes a Worker wait instead.
constexpr int kWalkOutAttempts = 10;
constexpr int32_t kWalkOutBelowBarn = 80; // the spots lie 80..109 pixels below the barn
constexpr int32_t kWalkOutDepth = 30;
constexpr int32_t kWalkOutHalfWidth = 100; // and up to 100 pixels to either side
constexpr int32_t kExitSpread = 20;        // exit walks start up to 19 pixels right and down

// The waiting state: no timer, a random idle action.
void workersWait(Map::cPerson* person)
{
    person->GoIdle(0, 0);
}

bool workersIsKind(const Map::cPerson* person, const char* kindName)
{
    return person->kind == Map::mapNameId(kindName);
}

bool workersHasId(const gSmallArray<int32_t, 5>& list, int32_t id)
{
    for (const int32_t listed : list)
        if (listed == id)
            return true;
    return false;
}

gPoint workersPositionOf(const Map::cObject* object)
{
    return gPoint{static_cast<int32_t>(object->x), static_cast<int32_t>(object->y)};
}

// The barn's worker point: its position plus its worker offsets; (0, 0) for a barn object
// that keeps none.
gPoint workersBarnWorkerPoint(const Map::cObject* object)
{
    const auto* barn = dynamic_cast<const Map::cBarn*>(object);
    // Callers read (0, 0) as "no point", so a barn whose sum really is (0, 0) is treated the same
    // way.
    if (!barn)
        return gPoint{0, 0};
    const gPoint offset = barn->WorkerPoint();
    return gPoint{static_cast<int32_t>(barn->x) + offset.x, static_cast<int32_t>(barn->y) + offset.y};
}

} // namespace

namespace Game {

cWorkersController::cWorkersController()
{
    // The speed is a global and outlives the controller, so a value changed earlier would
    // otherwise carry over.
    gWorkerSpeed = gWorkerBaseSpeed;
}

void cWorkersController::OnEvent(const cEvent& event)
{
    switch (event.type) {
    case GameEvent::Unposted56: {
        if (!gMap || !gPathFinder)
            return;
        // The roster may grow while events are delivered: walk it by index.
        for (int i = 0; i < roster.Count(); ++i) {
            Map::cPerson* person = GetPerson(roster.At(static_cast<unsigned>(i)));
            // Persons already on their way home are in another state and keep their path.
            if (!person || person->state != Map::PersonState::Walking)
                continue;
            Map::cObject* target = gMap->FindById(person->target);
            if (!target)
                continue;
            cPath path;
            // A path still found changes nothing here: the person goes on with the walk it has.
            if (gPathFinder->FindPathToSubject(&path, person, target, PATH_MODE_ALL, -1))
                continue;
            // The ids are copied first, so the event does not depend on the person or target after
            // the send.
            const int32_t personId = person->id;
            const int32_t targetId = target->id;
            // Passing true lets the person be given other work on its way home.
            SendWorker(personId, 2, true);
            gamePostEvent(GameEvent::PersonNoPath, [personId, targetId](cEvent& e) {
                e.objectId = personId;
                e.objectId2 = targetId;
            });
        }
        return;
    }
    case GameEvent::PersonArrived:
        // Arrivals of persons not on the list are ignored here, so ordinary walks to work are not
        // interrupted.
        if (workersHasId(walkOut, event.objectId))
            if (Map::cPerson* person = GetPerson(event.objectId))
                workersWait(person);
        return;
    case GameEvent::BarnEntranceOver:
        // Passing false keeps the person from being chosen for work until this walk is done.
        SendWorker(event.objectId, 2, false);
        return;
    default:
        return;
    }
}

void cWorkersController::Update()
{
    if (autoReturn) {
        for (int i = 0; i < roster.Count(); ++i) {
            Map::cPerson* person = GetPerson(roster.At(static_cast<unsigned>(i)));
            // The stopped timer gives a person who has just finished a moment to be given new work
            // before it turns home.
            if (person && person->state == Map::PersonState::Free && !person->atHome &&
                person->arrivalTimer.IsStopped())
                SendWorker(person->id, 2, true);
        }
    }
    if (levelOver) {
        const int32_t worker = gameWorkerKind(0);
        for (int i = 0; i < roster.Count(); ++i) {
            Map::cPerson* person = GetPerson(roster.At(static_cast<unsigned>(i)));
            // Workers still busy at the release are caught here once they become Free or Released.
            // Those with action 0 are left alone, so their waiting is not started again at each
            // update.
            if (person && person->kind == worker && person->action != 0 &&
                (person->state == Map::PersonState::Free ||
                 person->state == Map::PersonState::Released))
                workersWait(person);
        }
    }
}

Map::cPerson* cWorkersController::AddWorker(bool enter)
{
    const Map::cObject* barn = gameFindBarn();
    if (!barn)
        return nullptr;
    // The enter flag also starts the appearance timer, so a Worker that steps out stays unseen at
    // first.
    Map::cPerson* person = CreatePerson(barn->GetSupportPoint(0), "Worker", -1, enter);
    if (!person || !enter)
        return person;
    const gPoint point = workersBarnWorkerPoint(barn);
    // Moved before the entrance begins; without a worker point it starts from the door, where
    // CreatePerson put it.
    if (point.x != 0 || point.y != 0)
        person->SetPositionInt(point);
    person->EnterFromBarn();
    return person;
}

void cWorkersController::RemoveIdleWorker()
{
    const int32_t worker = gameWorkerKind(0);
    // The map is searched, not the roster, so the order here is the query's and need not be that
    // of hiring.
    cObjectQuery persons("person", nullptr);
    while (Map::cObject* object = persons.Next()) {
        // One already taken stays on the map until the update's end: never take it twice.
        auto* person = dynamic_cast<Map::cPerson*>(object);
        if (!person || person->IsRemoved() || person->kind != worker ||
            person->state != Map::PersonState::Free || !person->atHome)
            continue;
        // The object stays readable until the update's end, so its id can still be used below to
        // find the roster entry.
        person->Remove();
        if (gResourceStore) {
            cResources one;
            one[ResourceKind::Worker] = 1;
            gResourceStore->Spend(one); // nothing under Game_Many_Resources
        }
        for (int i = 0; i < roster.Count(); ++i)
            if (roster.At(static_cast<unsigned>(i)) == person->id) {
                // Leaving the loop at once matters, as the removal changes the list being walked.
                gameRemoveAt(roster, i);
                break;
            }
        return;
    }
}

void cWorkersController::ReleaseWorkers()
{
    const int32_t worker = gameWorkerKind(0);
    cObjectQuery persons("person", nullptr);
    while (Map::cObject* object = persons.Next()) {
        auto* person = dynamic_cast<Map::cPerson*>(object);
        if (!person || person->kind != worker)
            continue;
        // Workers at work are left to finish; Update takes care of them later.
        if (person->state == Map::PersonState::Free && person->atHome)
            WalkOutOfBarn(person);
        else if (person->state != Map::PersonState::Working)
            workersWait(person);
    }
    // From here on IsFree refuses everyone and SendWorker holds Workers where they are.
    levelOver = true;
}

void cWorkersController::WalkOutOfBarn(Map::cPerson* person)
{
    const Map::cObject* barn = gameFindBarn();
    if (!barn || !gPathFinder)
        return;
    person->SetHidden(false);
    const gPoint door = barn->GetSupportPoint(0);
    const gPoint barnAt = workersPositionOf(barn);
    // The door is the fallback when no random spot can be reached.
    gPoint spot = door;
    cPath path;
    for (int attempt = 0; attempt < kWalkOutAttempts; ++attempt) {
        // For a barn at (500, 300) the spots have y from 380 to 409 and x between 400 and 600.
        const int32_t y = barnAt.y + kWalkOutBelowBarn + Random::get(kWalkOutDepth, false);
        const int32_t x =
            barnAt.x - kWalkOutHalfWidth + Random::getPeriod(0, 2 * kWalkOutHalfWidth, false);
        if (gPathFinder->FindPath(&path, door, gPoint{x, y}, PATH_MODE_ALL, nullptr) &&
            path.Count() > 0) {
            spot = gPoint{x, y};
            break;
        }
    }
    // The path is asked for again because the last attempt may have failed and path would not lead
    // to the door spot.
    if ((spot.x != 0 || spot.y != 0) &&
        gPathFinder->FindPath(&path, door, spot, PATH_MODE_ALL, nullptr) && path.Count() > 0) {
        person->actionTimer.Stop(); // no idle variation
        // Effect 0 belongs to a speed above the base; Ragnar goes without it even when fast.
        if (person->speed <= gWorkerBaseSpeed)
            person->StopEffect(0);
        else if (!workersIsKind(person, "Ragnar"))
            person->StartEffect(0);
        if (!person->climbing)
            person->SetAction(2);
        // The target -1 means that no object is waiting at the end, just a spot on the ground.
        person->WalkTo(path, -1, false, 0.0f);
        // Without this entry the arrival event would pass unnoticed and the Worker would not be
        // told to wait.
        walkOut.PushBack(person->id);
        return;
    }
    workersWait(person);
}

void cWorkersController::SendWorkersTo(int32_t objectId)
{
    // Emptied before any check, so that Workers arriving at the object are not made to wait by
    // OnEvent.
    walkOut.Clear();
    Map::cObject* object = gMap ? gMap->FindById(objectId) : nullptr;
    if (!object || !gPathFinder)
        return;
    for (int i = 0; i < roster.Count(); ++i) {
        Map::cPerson* person = GetPerson(roster.At(static_cast<unsigned>(i)));
        if (!person || workersIsKind(person, "DaughtersSpell") || workersIsKind(person, "Aquaman") ||
            workersIsKind(person, "Dragon"))
            continue;
        cPath path;
        // A person without a path stays where it is, and no event is posted for it.
        if (!gPathFinder->FindPathToSubject(&path, person, object, PATH_MODE_ALL, -1) ||
            path.Count() == 0)
            continue;
        const int32_t personId = person->id;
        gamePostEvent(GameEvent::PersonSentToObject,
                      [personId](cEvent& e) { e.objectId = personId; });
        // Shifting the first point keeps persons who start from one place from overlapping: a
        // start at (200, 150) becomes at most (219, 169). The rest of the path is unchanged.
        sPathPoint& first = path.At(0);
        first.x += Random::get(kExitSpread, false);
        first.y += Random::get(kExitSpread, false);
        person->SetAction(2);
        person->WalkTo(path, objectId, false, 0.0f);
        // Persons still inside their home may be hidden and must be seen on the way.
        person->SetHidden(false);
    }
}

} // namespace Game
