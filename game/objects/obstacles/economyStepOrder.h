// The order side shared by the objects rebuilt in several orders (the multi-step object, the
// mega bridge, the castle): their blocked hint and the start of one order.
#pragma once

#include "game/map/operationAnswers.h"

namespace Map {
class cSubjectObject;
}

// The subject's own blocked hint; "#OBJECT_HINT_REPAIR" when that is empty while workers work
// (operation Working).
const char* economyStepBlockedHint(Map::cSubjectObject& subject);
// Refused without a store or when it cannot pay the kind's cost; else work order (walkAction,
// 7, 2) and the order of the kind Started.
Map::StartAnswer economyStartStepOrder(Map::cSubjectObject& subject, int kind, int walkAction = 2);
