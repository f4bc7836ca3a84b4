// What the heart classes share (the bat, jumping, cage, chest and ice hearts, the key cave, the
// winter ice): the collection, in which every worker of the subject's operation takes the heart
// or key bag (the worker who brings it home posts GameEvent::HeartBroughtHome or
// GameEvent::KeyBroughtHome), and the second operation that a subject starts by itself once its
// first one ended with the workers kept (record FinishedKept). Game-loop thread only.
#pragma once

#include <cstdint>

namespace Map {
class cSubjectObject;
}

// The bags of the collection.
enum : int {
    HEART_BAG_HEART = 0, // "heart"
    HEART_BAG_KEY = 1,   // "Key"
};

// Where the second operation puts its subject in the operations queue (unless queued already).
enum : int {
    HEART_QUEUE_FRONT = 0,
    HEART_QUEUE_BACK = 1,
    HEART_QUEUE_FRONT_IF_CREW = 2, // at the front when more than one worker is needed, else back
};

// The last required worker has arrived (the record Arrived).
bool heartAllIn(const Map::cSubjectObject& subject);

// A finished heart object: its hint and marker children hidden, closed, not clickable.
void heartFinish(Map::cSubjectObject& subject);

// The object type name id of the bag ("heart" or "Key").
int32_t heartBagId(int bag);

// The collection: every worker of the subject's operation carries the bag
// (Game::cOperation::NotifyWorkers with the bag's name id). Whether they carry it home is the
// record's deliver flag, set with the order.
void heartNotifyWorkers(Map::cSubjectObject& subject, int bag);

// The collection with the "ResourceCollecting" effect at the subject (integers, layer + 1) for
// the time of OperationKind::GetResource (its table time / speed, truncated).
void heartCollectWithEffect(Map::cSubjectObject& subject, int bag);

// The second operation (OperationKind::GetResource, "Person_Get_Resource_Time").
struct sHeartSecondOrder {
    int32_t timeMs = -1; // its time set first; below 0 keeps the table's
    int walkAction = 2;
    int workAction = 8;
    int releaseMode = 3;
    bool deliver = true; // the workers carry what they take home
    // Set: the record is started directly for OperationKind::GetResource (its scaled time,
    // reserving its cost, no sign). Clear: the subject's StartOperation(1) (needs the cost in the
    // store).
    bool direct = true;
    int queue = HEART_QUEUE_FRONT;
};

// The kept workers released (Game::cOperation::DispatchWorkers), the record Idle,
// the OperationKind::GetResource time, the work actions and flags (deliver as asked, workers-stay
// cleared), the operation started as asked and the subject queued by the rule. Whether the record
// started (a subject is queued either way).
bool heartStartSecondOrder(Map::cSubjectObject& subject, const sHeartSecondOrder& order);
