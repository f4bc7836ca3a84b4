// Helpers shared by the repairable barriers.
#include "game/objects/economy/barrierShared.h"

#include "game/map/cSubjectObject.h"
#include "game/map/sDrawContext.h"
#include "game/rules/cResourceStore.h"

// Lets the barriers share one way to start, price, describe and draw a repair. The functions keep
// no state: the subject or object passed in holds it, and the caller supplies the barrier's own
// state number and the subject's earlier answer. barrierTryStart is the one that starts the
// operation.
int barrierTryStart(Map::cSubjectObject& subject, int subjectAnswer, bool byPlayer,
                    int32_t walkAction, int32_t workAction)
{
    if (subjectAnswer != 2 || !byPlayer)
        return subjectAnswer;
    if (!gResourceStore || !subject.CanAfford(OperationKind::Repair))
        return 1;
    // These fields are filled before StartOperation, which is handed only the kind and so cannot
    // be told them.
    subject.operation.walkAction = walkAction;
    subject.operation.workAction = workAction;
    subject.operation.releaseMode = 2;
    subject.StartOperation(OperationKind::Repair);
    return 0;
}

void barrierHintKeys(const char** title, const char** spend, const char** get)
{
    if (title)
        *title = nullptr;
    if (spend)
        *spend = "#OBJECT_HINT_SPEND";
    if (get)
        *get = nullptr;
}

const char* barrierBlockedHint(const Map::cSubjectObject& subject, const char* subjectText)
{
    if ((!subjectText || !*subjectText) && subject.operation.state == 5)
        return "#OBJECT_HINT_REPAIR";
    return subjectText;
}

bool barrierCost(const Map::cSubjectObject& subject, int32_t state, Game::cResources* cost)
{
    if (state != 0)
        return true;
    return subject.GetMissingResources(OperationKind::Repair, cost, true);
}

void barrierDrawSlot(Map::cObject& object, const Map::sDrawContext* context, int slot,
                     int32_t alpha)
{
    if (!Map::mapContextUsable(context) || slot < 0 || slot >= Map::kObjectAnimSlots)
        return;
    // The alpha goes into a copy, so the caller's context stays as it was for whatever is drawn
    // next.
    Map::sDrawContext faded = *context;
    // Clamped to 0..255: -20 becomes 0 and 300 becomes 255.
    faded.alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    const gPoint offset = object.animDeltas[slot];
    object.DrawFrame(&faded, &object.anims[slot], offset.x, offset.y);
}

int32_t barrierWorkTime(const Map::cSubjectObject& subject)
{
    return subject.operationTable.ScaledTime(OperationKind::Repair);
}
