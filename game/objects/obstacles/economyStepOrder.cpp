// Blocked hint and order start of the objects rebuilt in several orders.
#include "game/objects/obstacles/economyStepOrder.h"

#include "game/map/cSubjectObject.h"
#include "game/rules/cResourceStore.h"

namespace {

// Gives objects rebuilt in several orders one common way to word their blocked hint and to check,
// fill in and start an order.
constexpr int kStepOrderWorkAction = 7;
constexpr int kStepOrderReleaseMode = 2;

} // namespace

const char* economyStepBlockedHint(Map::cSubjectObject& subject)
{
    // The qualified call bypasses virtual dispatch, so an override of GetBlockedHint can call this
    // helper without recursing into itself.
    const char* hint = subject.Map::cSubjectObject::GetBlockedHint();
    if ((!hint || !*hint) && subject.operation.state == Game::OperationState::Working)
        return "#OBJECT_HINT_REPAIR";
    return hint;
}

Map::StartAnswer economyStartStepOrder(Map::cSubjectObject& subject, int kind, int walkAction)
{
    // The affordability check is skipped without a store, and a refusal leaves the operation's
    // fields untouched.
    if (!gResourceStore || !subject.CanAfford(kind))
        return Map::StartAnswer::Refused;
    subject.operation.walkAction = walkAction;
    subject.operation.workAction = kStepOrderWorkAction;
    subject.operation.releaseMode = kStepOrderReleaseMode;
    subject.StartOperation(kind);
    return Map::StartAnswer::Started;
}
