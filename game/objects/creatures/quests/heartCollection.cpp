// The heart collection and the second operation started by the subject itself.
#include "game/objects/creatures/quests/heartCollection.h"

#include "game/map/cMap.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/creatureShared.h"

// Gives the heart subjects their shared steps around the operation record: testing for a full
// crew, handing out bags, closing a finished subject and starting a follow-up order. A subject
// normally asks heartAllIn after an arrival and then collects. heartStartSecondOrder reuses the
// same record, so it first releases the workers still held by it.
bool heartAllIn(const Map::cSubjectObject& subject)
{
    return subject.operation.state == Game::OperationState::Arrived;
}

void heartFinish(Map::cSubjectObject& subject)
{
    subject.Close();
    subject.SetFlag(Map::OBJECT_CLICKABLE, false);
}

int32_t heartBagId(int bag)
{
    // Any value other than HEART_BAG_KEY gives the heart bag.
    return Map::mapNameId(bag == HEART_BAG_KEY ? "Key" : "heart");
}

void heartNotifyWorkers(Map::cSubjectObject& subject, int bag)
{
    subject.operation.NotifyWorkers(heartBagId(bag));
}

void heartCollectWithEffect(Map::cSubjectObject& subject, int bag)
{
    // Only the effect depends on the map; the workers get their bags without it too.
    if (gMap)
        gMap->SpawnEffect("ResourceCollecting", subject.layer + 1,
                          subject.operationTable.ScaledTime(OperationKind::GetResource),
                          gPoint{static_cast<int32_t>(subject.x), static_cast<int32_t>(subject.y)});
    heartNotifyWorkers(subject, bag);
}

bool heartStartSecondOrder(Map::cSubjectObject& subject, const sHeartSecondOrder& order)
{
    Game::cOperation& record = subject.operation;
    record.DispatchWorkers(0, 0);
    record.state = Game::OperationState::Idle;
    // Written before the start because ScaledTime reads the table; 0 counts as a time, and the new
    // value stays in the table afterwards.
    if (order.timeMs >= 0)
        subject.operationTable.times[OperationKind::GetResource] = order.timeMs;
    record.walkAction = order.walkAction;
    record.workAction = order.workAction;
    record.releaseMode = order.releaseMode;
    record.deliver = order.deliver;
    record.workersStay = false;
    const int kind = OperationKind::GetResource;
    const bool started =
        order.direct ? record.Start(-1, kind, subject.operationTable.ScaledTime(kind),
                                    subject.operationTable.Cost(kind))
                     : subject.StartOperation(kind);
    // With HEART_QUEUE_FRONT_IF_CREW, a subject needing 2 workers goes to the front and one
    // needing 1 goes to the back.
    const bool atFront = order.queue == HEART_QUEUE_FRONT ||
                         (order.queue == HEART_QUEUE_FRONT_IF_CREW && subject.requiredWorkers > 1);
    creatureQueue(subject, atFront);
    return started;
}
