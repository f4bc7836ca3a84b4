// The workers controller: the roster, counting, choosing and sending persons.
#include "game/model/cWorkersController.h"

#include "core/util/strHash.h"
#include "game/map/IPersonPassage.h"
#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPerson.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameModes.h"

#include <cmath>

// Counts, chooses and sends the persons whose ids are on the roster. FindWorker tries the roster
// persons of a kind through GetWorkerOfKind and IsFree, measures their paths and hands the best
// one to gameSendPersonToObject, which starts the walk; SendWorker starts the walk home. Both
// sends tell the passages on the path before the person sets off. Ids become persons through
// GetPerson at each use, so an id the map no longer knows is skipped. Once levelOver is set,
// IsFree turns everyone down and FindWorker finds nobody.
Game::cWorkersController* gWorkersController = nullptr;

namespace {

gPoint workersTruncated(const Map::cObject* object)
{
    // The cast drops the fraction towards zero, so 12.9 gives 12 and -3.7 gives -3.
    return gPoint{static_cast<int32_t>(object->x), static_cast<int32_t>(object->y)};
}

// Whether a point of the path lies strictly inside the object's obstacle rectangle (centred on
// its position plus the obstacle offset, rounded; the obstacle sizes are half sizes).
bool workersPathCrosses(const cPath& path, const Map::cObject* object)
{
    // With x 100.4, offset 10.2 and half size 20 the centre rounds to 111, so points with x from
    // 92 to 130 are inside, while 91 and 131 lie on the edge and do not count.
    const int32_t cx = static_cast<int32_t>(std::lround(object->x + object->obstacleX));
    const int32_t cy = static_cast<int32_t>(std::lround(object->y + object->obstacleY));
    for (const sPathPoint& p : path)
        if (p.x > cx - object->obstacleXS && p.x < cx + object->obstacleXS &&
            p.y > cy - object->obstacleYS && p.y < cy + object->obstacleYS)
            return true;
    return false;
}

void workersTellPassage(Map::cObject* object, Map::cPerson* person, bool wayHome)
{
    // The queries pick objects by type name, which does not prove that they take persons, so one
    // without the interface is passed over.
    auto* passage = dynamic_cast<Game::IPersonPassage*>(object);
    if (!passage)
        return;
    if (wayHome)
        passage->AddPersonOnWayHome(person);
    else
        passage->AddPersonOnWayOut(person);
}

} // namespace

namespace Game {

void gameNotifyPassages(const cPath& path, Map::cPerson* person, bool wayHome)
{
    cObjectQuery doors("brokenPath", "armdoor");
    // Each door is tested on its own, because one path may lead through several of them.
    while (Map::cObject* door = doors.Next())
        if (workersPathCrosses(path, door))
            workersTellPassage(door, person, wayHome);
    cObjectQuery appearing("appear_obstacle", "simple");
    while (Map::cObject* obstacle = appearing.Next()) {
        if (workersPathCrosses(path, obstacle)) {
            workersTellPassage(obstacle, person, wayHome);
            // The search ends at the first obstacle crossed, even if that object turns out not to
            // be a passage.
            break;
        }
    }
}

int32_t gameWorkerKind(int32_t kind)
{
    // The name is looked up on the first call and kept, which spares the roster loops a lookup
    // each time.
    static const int32_t kWorker = Map::mapNameId("Worker");
    return kind == 0 ? kWorker : kind;
}

Map::cPerson* cWorkersController::GetPerson(int32_t id) const
{
    // -1 is the "nobody" answer of FindWorker, so its result can be passed in here unchecked.
    if (!gMap || id == -1)
        return nullptr;
    // Other objects share the same ids space on the map; the cast turns an id that belongs to one
    // of them into null.
    return dynamic_cast<Map::cPerson*>(gMap->FindById(id));
}

bool cWorkersController::IsFree(const Map::cPerson* person) const
{
    if (levelOver)
        return false;
    // A person walking home can be called back only if that walk was started with mayBeRedirected;
    // a walk to work clears the flag, and a person in the Walking state is not free in any case.
    const bool byState =
        person->state == Map::PersonState::Free || person->state == Map::PersonState::Released ||
        (person->state == Map::PersonState::WalkingHome && person->mayBeRedirected);
    // A rope holds its person in Multiclick and NoTime only.
    return byState && (!person->onRope || cProfile::Instance()->mode == GameMode::Normal);
}

int cWorkersController::CountWorkers(int32_t kind) const
{
    const int32_t wanted = gameWorkerKind(kind);
    int count = 0;
    // Ids without a living person are not counted, so the result can be smaller than the number of
    // roster entries.
    for (const int32_t id : roster)
        if (const Map::cPerson* person = GetPerson(id); person && person->kind == wanted)
            ++count;
    return count;
}

Map::cPerson* cWorkersController::GetWorkerOfKind(int32_t kind, int n) const
{
    const int32_t wanted = gameWorkerKind(kind);
    for (const int32_t id : roster) {
        Map::cPerson* person = GetPerson(id);
        // The order of the tests matters: n falls only for a person of the right kind. With a
        // roster of Worker, Dragon, Worker and n = 1, the first Worker lowers n to 0, the Dragon
        // leaves it alone and the second Worker is returned. A negative n finds nobody.
        if (person && person->kind == wanted && n-- == 0)
            return person;
    }
    return nullptr;
}

int cWorkersController::CountFreeWorkers(int32_t kind, bool atHomeOnly) const
{
    if (levelOver)
        return 0;
    const int32_t wanted = gameWorkerKind(kind);
    // The home restriction applies to Workers alone; for another kind atHomeOnly changes nothing.
    const bool homeWorkers = atHomeOnly && wanted == gameWorkerKind(0);
    int count = 0;
    for (const int32_t id : roster) {
        const Map::cPerson* person = GetPerson(id);
        if (!person || person->kind != wanted)
            continue;
        // The stricter test leaves out Released persons and those on their way home, whom IsFree
        // would accept, and does not look at the rope.
        if (homeWorkers ? (person->state == Map::PersonState::Free && person->atHome)
                        : IsFree(person))
            ++count;
    }
    return count;
}

Map::cObject* cWorkersController::GetHomeOfKind(int32_t kind) const
{
    // The first person stands for the whole kind: a later one with a different home does not
    // affect the answer.
    const Map::cPerson* first = GetWorkerOfKind(kind, 0);
    return first && gMap ? gMap->FindById(first->homeId) : nullptr;
}

bool cWorkersController::CanReach(int32_t objectId, bool fromHome, int32_t kind,
                                  bool freeOnly) const
{
    if (!gMap || !gPathFinder)
        return false;
    Map::cObject* object = gMap->FindById(objectId);
    Map::cObject* home = GetHomeOfKind(kind);
    if (!object || !home)
        return false;
    cPath path;
    // The path is asked for once, from the home, and its answer is reused for the whole roster
    // below.
    const bool homeReaches = gPathFinder->FindPathToSubject(&path, home, object, PATH_MODE_ALL, -1);
    if (fromHome)
        return homeReaches;
    const int32_t wanted = gameWorkerKind(kind);
    for (const int32_t id : roster) {
        const Map::cPerson* person = GetPerson(id);
        // Where the person stands plays no part; the loop only establishes that a suitable person
        // exists. With fromHome even that is skipped, so the kind's persons may all be busy.
        if (person && person->kind == wanted && (!freeOnly || IsFree(person)) && homeReaches)
            return true;
    }
    return false;
}

bool cWorkersController::KindCanReach(int32_t kind, int32_t objectId) const
{
    return CanReach(objectId, true, kind, false);
}

bool cWorkersController::CanReachHome(const Map::cPerson* person) const
{
    const Map::cObject* home = gMap ? gMap->FindById(person->homeId) : nullptr;
    if (!home || !gPathFinder)
        return false;
    cPath path;
    // A path without points counts as no path, the same test by which SendWorker decides between
    // walking and placing the person at home.
    return gPathFinder->FindPath(&path, workersTruncated(person), home->GetSupportPoint(0),
                                 PATH_MODE_ALL, nullptr) &&
           path.Count() > 0;
}

int32_t cWorkersController::FindWorker(Map::cObject* subject, int32_t kind, int action,
                                       bool atHomeOnly, int workPoint)
{
    if (!subject || !gPathFinder)
        return -1;
    Map::cPerson* first = nullptr; // the only candidate goes whatever its length
    Map::cPerson* best = nullptr;
    int bestLength = -1;
    int candidates = 0;
    // The count and GetWorkerOfKind skip the same entries, so n from 0 to count - 1 reaches every
    // person of the kind in roster order.
    const int count = CountWorkers(kind);
    for (int n = 0; n < count; ++n) {
        Map::cPerson* person = GetWorkerOfKind(kind, n);
        if (!person || !IsFree(person) || (atHomeOnly && !person->atHome))
            continue;
        cPath path;
        // Whoever cannot reach the subject is dropped before being counted as a candidate.
        if (!gPathFinder->FindPathToSubject(&path, person, subject, PATH_MODE_ALL, workPoint))
            continue;
        if (++candidates == 1)
            first = person;
        // The length needs a definite end point, so for -1 the nearest work point of this person
        // is taken; it can differ from one candidate to the next.
        const int point = workPoint >= 0
                              ? workPoint
                              : gPathFinder->NearestWorkPoint(person, subject, PATH_MODE_ALL);
        const int length = gPathFinder->PathLength(workersTruncated(person),
                                                   subject->GetSupportPoint(point), PATH_MODE_ALL);
        // Strictly shorter wins, so the earliest created keeps a tie; no length never wins.
        if (length != -1 && (bestLength == -1 || length < bestLength)) {
            // Lengths 120, 80 and 80 choose the second person: 80 beats 120, and the third is not
            // strictly shorter.
            best = person;
            bestLength = length;
        }
    }
    // A sole candidate may have length -1 and so never become best, yet a path to the subject was
    // found, so it is sent. With several candidates, all of length -1, nobody goes.
    if (candidates == 1)
        best = first;
    // The original workPoint is passed on, so -1 leaves the choice of point to the send. A refused
    // send gives -1, and no order voice is heard.
    if (!best || !gameSendPersonToObject(best->id, subject->id, action, workPoint, 0.0f))
        return -1;
    best->PlayOrderVoice();
    return best->id;
}

bool cWorkersController::SendWorker(int32_t personId, int action, bool mayBeRedirected)
{
    Map::cPerson* person = GetPerson(personId);
    if (!gMap || !gPathFinder || !person)
        return false;
    // After the release Workers stay outside; persons of other kinds still go home.
    if (levelOver && person->kind == gameWorkerKind(0)) {
        person->GoIdle(0, 0);
        return false;
    }
    const Map::cObject* home = GetHomeOfKind(person->kind);
    if (!home)
        return false;
    const gPoint target = home->GetSupportPoint(0);
    cPath path;
    // Without a way home the person would be stranded, so it is put at the door and marked as
    // home. The answer is still false, as no walk began.
    if (!gPathFinder->FindPath(&path, workersTruncated(person), target, PATH_MODE_ALL, nullptr) ||
        path.Count() == 0) {
        person->SetPositionInt(target);
        person->ResetAction();
        person->atHome = true;
        person->ComeOut(false);
        return false;
    }
    gameNotifyPassages(path, person, true);
    person->SetAction(action);
    // Set for each walk home, since the last walk to work cleared it; true lets IsFree offer the
    // person again before it arrives.
    person->mayBeRedirected = mayBeRedirected;
    person->WalkTo(path, home->id, true, 0.0f);
    gamePostEvent(GameEvent::PersonSentHome, [person](Game::cEvent& e) {
        e.objectId = person->id;
        e.x = static_cast<int32_t>(person->x);
        e.y = static_cast<int32_t>(person->y);
        e.resourceKind = person->cargo.kind;
        e.amount = person->cargo.amount;
    });
    return true;
}

} // namespace Game

bool gameSendPersonToObject(int32_t personId, int32_t subjectId, int action, int workPoint,
                            float speed)
{
    if (!gMap || !gPathFinder)
        return false;
    Map::cObject* walker = gMap->FindById(personId);
    Map::cObject* subject = gMap->FindById(subjectId);
    if (!walker || !subject)
        return false;
    cPath path;
    // The path is sought before anything on the person changes, so a failed send leaves it as it
    // was.
    if (!gPathFinder->FindPathToSubject(&path, walker, subject, PATH_MODE_ALL, workPoint))
        return false;
    // Nothing else walks: an answer of true would leave the operation waiting for ever.
    auto* person = dynamic_cast<Map::cPerson*>(walker);
    if (!person)
        return false;
    Game::gameNotifyPassages(path, person, false);
    // Kept before the flag is cleared, because the leaving event below depends on where the person
    // started.
    const bool wasHome = person->atHome;
    person->atHome = false;
    // A person can be hidden while at home, as CreatePerson leaves most of them, and must be seen
    // once it walks.
    person->SetHidden(false);
    person->mayBeRedirected = false;
    person->SetAction(action);
    person->WalkTo(path, subjectId, false, speed);
    if (wasHome) {
        // The event carries the barn's position, so without a barn none is posted, though the
        // person still walks.
        if (const Map::cObject* barn = gameFindBarn()) {
            gamePostEvent(GameEvent::PersonLeavesHome, [barn, person](Game::cEvent& e) {
                e.x = static_cast<int32_t>(barn->x);
                e.y = static_cast<int32_t>(barn->y);
                e.param0 = person->comeOutTimer.IsStopped() ? 1 : 0;
            });
        }
    }
    return true;
}

Map::cObject* gameFindBarn()
{
    return gMap ? gMap->FindByType("building", "barn") : nullptr;
}
