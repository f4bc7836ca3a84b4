// What the one-shot sources (mushroom, roses) share: their order, hint keys and worker request.
#pragma once

#include "game/map/operationAnswers.h"

namespace Map {
class cSubjectObject;
}

// The subject's order step; for the player's start Allowed: Refused without a store covering
// the gather's cost; else the work order (walk, work, release) and the gather Started.
Map::StartAnswer economyOneShotTryStart(Map::cSubjectObject& source, bool byPlayer, int walkAction,
                                        int workAction, int releaseMode);
// "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" when the gather costs anything; no stock key.
void economyOneShotHintKeys(Map::cSubjectObject& source, const char** title, const char** spend,
                            const char** stock);
// Asks the record for max(1, required) workers of the source's kind.
void economyOneShotRequestWorkers(Map::cSubjectObject& source);
