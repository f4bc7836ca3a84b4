// The creature kit: slot lengths, held slots, the order policy and the hand-over.
#include "game/objects/creatures/creatureShared.h"

#include "core/util/Random.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

// The subjects a picked quest item sends away, by section name.
constexpr const char* kCreaturePickAddressed[3] = {"WoodStone61", "Food17", "Ore1"};

// Callers use this before indexing anims or animDeltas, which are plain per-slot arrays.
bool creatureSlotInRange(int slot)
{
    return slot >= 0 && slot < Map::kObjectAnimSlots;
}

void creatureSetWorkActions(Map::cSubjectObject& subject, int walkAction, int workAction,
                            int releaseMode)
{
    subject.operation.walkAction = walkAction;
    subject.operation.workAction = workAction;
    subject.operation.releaseMode = releaseMode;
}

} // namespace

int32_t creatureSlotLength(const Map::cObject& object, int slot)
{
    if (!creatureSlotInRange(slot))
        return 0;
    const Core::cAnimationPlayer& player = object.anims[slot];
    // A slot with neither id nor sprite is empty and counts as length 0, like a slot out of range,
    // so callers can arm a timer with the result without checking the slot first.
    if (player.id == 0 && player.sprite == nullptr)
        return 0;
    return player.timer.period;
}

void creaturePlayOnceHeld(Map::cObject& object, int slot)
{
    if (!creatureSlotInRange(slot))
        return;
    Core::cAnimationPlayer& player = object.anims[slot];
    // The flags belong to the slot's player, not to this one playback, so they stay set when the
    // slot is shown again later.
    player.SetFlag(Core::ANIM_LOOP, false);
    player.SetFlag(Core::ANIM_STICK_ON_END, true);
    object.SetAnimation(slot, false);
}

void creatureDrawCurrent(Map::cObject& object, const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    Core::cAnimationPlayer& player = object.CurrentPlayer();
    player.SetFlag(Core::ANIM_STICK_ON_END, (player.flags & Core::ANIM_STICK_ON_END) != 0);
    const int slot = object.currentAnim;
    const gPoint offset = creatureSlotInRange(slot) ? object.animDeltas[slot] : gPoint{};
    object.DrawFrame(context, &player, offset.x, offset.y);
}

void creatureStartAtRandomPhase(Map::cObject& object)
{
    Core::cAnimationPlayer& player = object.CurrentPlayer();
    const int32_t r = Random::Draw(true, "");
    // The product is formed in 64 bits because a long period would overflow 32: 100000 times 32767
    // is 3276700000, above the limit of 2147483647.
    player.Start(static_cast<int32_t>(static_cast<int64_t>(player.timer.period) * r / 32768));
}

void creatureIdleTurn(Map::cObject& object, Core::cTimer& timer, int32_t minMs, int32_t maxMs)
{
    // The current slot serves as the state, so no separate phase is stored: slot 0 leads to a
    // gesture, and any other slot leads back to 0. The timer is not tested here; the caller
    // decides when a turn is due.
    if (object.currentAnim == 0) {
        // A draw of 1 picks slot 3 and a draw of 0 picks slot 1; slot 2 is never chosen here.
        const int slot = Random::getPeriod(0, 1, false) == 1 ? 3 : 1;
        object.SetAnimation(slot, false);
        obstacleRunTimer(timer, creatureSlotLength(object, slot));
    } else {
        object.SetAnimation(0, false);
        obstacleRunTimer(timer, Random::getPeriod(minMs, maxMs, false));
    }
}

void creaturePostEvent(int type, const Map::cObject& object, bool withId, int32_t param0)
{
    gamePostEvent(type, [&](Game::cEvent& e) {
        // Without withId the event keeps its default objectId, and listeners can go only by the
        // name and type ids.
        if (withId)
            e.objectId = object.id;
        e.nameId = object.nameId;
        e.typeId = object.typeId;
        e.subTypeId = object.subTypeId;
        e.x = static_cast<int32_t>(object.x);
        e.y = static_cast<int32_t>(object.y);
        e.param0 = param0;
    });
}

Map::StartAnswer creatureTryStartOrder(Map::cSubjectObject& subject, bool byPlayer, int kind,
                                       int walkAction, int workAction, int releaseMode)
{
    // The qualified name bypasses virtual dispatch. An override of TryStartOperation that calls
    // this helper would otherwise be called again from here without end.
    const Map::StartAnswer answer = subject.cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || answer != Map::StartAnswer::Allowed)
        return answer;
    // An order that cannot be paid is refused before the operation is touched, so its earlier
    // action numbers survive.
    if (!gResourceStore || !subject.CanAfford(kind))
        return Map::StartAnswer::Refused;
    // The actions are written first so that they are in place when the operation starts.
    creatureSetWorkActions(subject, walkAction, workAction, releaseMode);
    subject.StartOperation(kind);
    return Map::StartAnswer::Started;
}

bool creatureRepairCost(const Map::cSubjectObject& subject, Game::cResources* cost)
{
    Game::cResources missing;
    // A local receives the amounts, so the question can be asked with a null cost. What is handed
    // out is the shortfall, whereas creatureKindCost hands out the full price.
    const bool canPay = subject.GetMissingResources(OperationKind::Repair, &missing, false);
    if (cost)
        *cost = missing;
    return canPay;
}

void creaturePostPicked(const Map::cObject& item, int32_t pickerId)
{
    // An event carries a single nameId, so each addressed subject gets an event of its own, all
    // posted before the one for the taken part.
    for (const char* name : kCreaturePickAddressed)
        gamePostEvent(GameEvent::QuestAddressesSubjects,
                      [name](Game::cEvent& e) { e.nameId = Map::mapNameId(name); });
    gamePostEvent(GameEvent::KeyPartTaken, [&](Game::cEvent& e) {
        e.objectId = item.id;
        e.objectId2 = pickerId;
        e.typeId = item.typeId;
        e.subTypeId = item.subTypeId;
        e.x = static_cast<int32_t>(item.x);
        e.y = static_cast<int32_t>(item.y);
    });
}

void creatureQueue(const Map::cSubjectObject& subject, bool atFront)
{
    // An id of -1 marks an object without an id, which the queue could not refer back to. A
    // subject already queued keeps its place, even when atFront is asked for.
    if (subject.id != -1 && gOperationsQueue && !gOperationsQueue->IsQueued(subject.id))
        gOperationsQueue->Add(subject.id, atFront, false);
}

void creatureQueueFront(const Map::cSubjectObject& subject)
{
    creatureQueue(subject, true);
}

bool creatureHandOver(Map::cSubjectObject& subject, int32_t personId, int kind, int walkAction,
                      int workAction, int releaseMode, bool atFront)
{
    subject.operation.workersStay = false;
    creatureSetWorkActions(subject, walkAction, workAction, releaseMode);
    // The person is already chosen and the resources passed are empty, so unlike
    // creatureTryStartOrder this path makes no check of what can be afforded.
    const bool started = subject.operation.Start(
        personId, kind, subject.operationTable.ScaledTime(kind), Game::cResources{});
    creatureQueue(subject, atFront);
    return started;
}

void creatureSpendHintKeys(const Map::cSubjectObject& subject, int kind, const char** title,
                           const char** spend, const char** get)
{
    const Game::cResources& cost = subject.operationTable.Cost(kind);
    bool costs = false;
    // One positive amount is enough to show the spend line: amounts of 0, 5 and 0 set it, while
    // all zeros leave it null.
    for (int resource = 0; resource < kResourceKinds; ++resource)
        costs = costs || cost[resource] > 0;
    mapSetHintKeys(title, spend, get, nullptr, costs ? "#OBJECT_HINT_SPEND" : nullptr, nullptr);
}

bool creatureKindCost(const Map::cSubjectObject& subject, int kind, Game::cResources* cost)
{
    // The price is written even when it cannot be paid; only the return value tells the two cases
    // apart.
    if (cost)
        *cost = subject.operationTable.Cost(kind);
    return subject.CanAfford(kind);
}
