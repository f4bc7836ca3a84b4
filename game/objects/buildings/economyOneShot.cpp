// What the one-shot sources share.
#include "game/objects/buildings/economyOneShot.h"

#include "game/map/cSubjectObject.h"
#include "game/objects/buildings/economySources.h"

#include <algorithm>

// Adapts the shared resource source code to sources that are gathered once. Starting an order goes
// through economySourceTryStart, with the store's ability to pay as the readiness test; the other
// two functions choose hint keys and request workers from the source's own settings.
Map::StartAnswer economyOneShotTryStart(Map::cSubjectObject& source, bool byPlayer, int walkAction,
                                        int workAction, int releaseMode)
{
    return economySourceTryStart(source, byPlayer, economyStoreCoversGather(source), walkAction,
                                 workAction, releaseMode);
}

void economyOneShotHintKeys(Map::cSubjectObject& source, const char** title, const char** spend,
                            const char** stock)
{
    // Each output is optional, and a null pointer skips just that key.
    if (title)
        *title = "#OBJECT_HINT_GET";
    if (spend)
        *spend = source.operationTable.Cost(OperationKind::GetResource).IsZero()
                     ? nullptr
                     : "#OBJECT_HINT_SPEND";
    if (stock)
        *stock = nullptr;
}

void economyOneShotRequestWorkers(Map::cSubjectObject& source)
{
    // At least one worker is requested: a requiredWorkers of 0 asks for 1, while 3 asks for 3.
    source.operation.AssignWorker(&source, source.workerKindId, source.WantsWorkerFromHome(),
                                  std::max(1, source.requiredWorkers), -1);
}
