// What the resource sources share.
#include "game/objects/buildings/economySources.h"

#include "game/map/cSubjectObject.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Gives resource sources their common steps: starting a gather, checking its cost, showing timer
// progress and posting what was gathered. The functions keep no state and work on the source or
// timer passed in. For a start, the subject's own answer comes first, then the caller's ready
// flag, and the work order is written just before StartOperation.
Map::StartAnswer economySourceTryStart(Map::cSubjectObject& source, bool byPlayer, bool ready,
                                       int walkAction, int workAction, int releaseMode)
{
    // The qualified name bypasses virtual dispatch. A source whose override calls this helper
    // would otherwise be called again from here without end.
    const Map::StartAnswer result = source.cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || result != Map::StartAnswer::Allowed)
        return result;
    if (!ready)
        return Map::StartAnswer::Refused;
    source.operation.walkAction = walkAction;
    source.operation.workAction = workAction;
    source.operation.releaseMode = releaseMode;
    return source.StartOperation(OperationKind::GetResource) ? Map::StartAnswer::Started
                                                             : Map::StartAnswer::Refused;
}

bool economyStoreCoversGather(const Map::cSubjectObject& source)
{
    // Without a store the answer is false, so a source using this as its readiness refuses the
    // player's start.
    return gResourceStore &&
           gResourceStore->amounts.IsEnough(source.operationTable.Cost(OperationKind::GetResource));
}

char16_t* economySourceProgress(const Core::cTimer& timer, bool shown, char16_t* text,
                                float* fraction, bool* flag)
{
    if (text)
        text[0] = 0;
    if (flag)
        *flag = shown;
    // While not shown, fraction keeps the caller's value, so flag has to be checked before it is
    // used.
    if (shown && fraction)
        *fraction = timer.GetProgress();
    return text;
}

void economyPostGathered(const Map::cSubjectObject& source, int kind, int32_t amount)
{
    // Kinds outside the range Worker to Gold post no event at all.
    if (kind < ResourceKind::Worker || kind > ResourceKind::Gold)
        return;
    gamePostEvent(GameEvent::ObjectGathered, [&](Game::cEvent& e) {
        mapFillObjectEvent(e, source);
        e.resourceKind = kind;
        e.amount = amount;
    });
}

void economySourceChildScript(char* out, int size)
{
    // snprintf cuts the path to size - 1 characters and always terminates it.
    if (out && size > 0)
        std::snprintf(out, static_cast<size_t>(size), "%s", kSourceChildScript);
}

int32_t economyTimerAlpha(const Core::cTimer& timer)
{
    const float alpha = 255.0f * timer.GetProgress();
    // The cast drops the fraction, so half progress, 127.5, gives 127; the clamp bounds the result
    // to 0..255.
    return std::clamp(static_cast<int32_t>(alpha), 0, 255);
}
