// The creature kit: slot lengths, held slots, the order policy and the hand-over.
#include "game/objects/creatures/creatureShared.h"

#include "game/map/cSubjectObject.h"
#include "game/model/cOperationsQueue.h"
#include "game/rules/cResourceStore.h"

namespace {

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
    if (player.id == 0 && player.sprite == nullptr)
        return 0;
    return player.timer.period;
}

void creaturePlayOnceHeld(Map::cObject& object, int slot)
{
    if (!creatureSlotInRange(slot))
        return;
    Core::cAnimationPlayer& player = object.anims[slot];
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

int creatureTryStartOrder(Map::cSubjectObject& subject, bool byPlayer, int kind, int walkAction,
                          int workAction, int releaseMode)
{
    const int answer = subject.cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || answer != 2)
        return answer;
    if (!gResourceStore || !subject.CanAfford(kind))
        return 1;
    creatureSetWorkActions(subject, walkAction, workAction, releaseMode);
    subject.StartOperation(kind);
    return 0;
}

bool creatureHandOver(Map::cSubjectObject& subject, int32_t personId, int kind, int walkAction,
                      int workAction, int releaseMode)
{
    subject.operation.workersStay = false;
    creatureSetWorkActions(subject, walkAction, workAction, releaseMode);
    const bool started = subject.operation.Start(
        personId, kind, subject.operationTable.ScaledTime(kind), Game::cResources{});
    if (subject.id != -1 && gOperationsQueue && !gOperationsQueue->IsQueued(subject.id))
        gOperationsQueue->Add(subject.id, true, false);
    return started;
}
