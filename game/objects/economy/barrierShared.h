// Helpers shared by the repairable barriers (barricade, doors, gate wall, cave block, stone wall,
// covers): the order with its work order, the hint rules of the repaired barriers and the
// drawing of one slot with an alpha.
#pragma once

#include <cstdint>

namespace Game {
struct cResources;
}

namespace Map {
class cObject;
class cSubjectObject;
struct sDrawContext;
} // namespace Map

namespace Core {
class cAnimationPlayer;
}

constexpr int32_t kBarrierFadeSteps = 7;
constexpr int32_t kBarrierFadeStep = 36;
constexpr const char* kBarrierSoundsFile = "data/obstacles/sounds.ini";

// The player's repair order after the subject answered: unless the answer is 2 and the order
// is the player's, the answer; 1 without a store or when the repair cannot be paid; else the
// work order set, the repair (kind 2) started and 0.
int barrierTryStart(Map::cSubjectObject& subject, int subjectAnswer, bool byPlayer,
                    int32_t walkAction, int32_t workAction);
// The hint keys of the repaired barriers: title and get null, spend "#OBJECT_HINT_SPEND".
void barrierHintKeys(const char** title, const char** spend, const char** get);
// The subject's blocked text, or "#OBJECT_HINT_REPAIR" when that is empty while working.
const char* barrierBlockedHint(const Map::cSubjectObject& subject, const char* subjectText);
// True once the barrier left state 0; else the missing repair cost (or the cost unclicked).
bool barrierCost(const Map::cSubjectObject& subject, int32_t state, Game::cResources* cost);
// The slot's frame at the object's point plus the slot's offset, with the alpha (and the
// highlight pass when highlighted and the alpha is 255).
void barrierDrawSlot(Map::cObject& object, const Map::sDrawContext* context, int slot,
                     int32_t alpha);
// The work time (repair time ÷ speed factor, truncated).
int32_t barrierWorkTime(const Map::cSubjectObject& subject);
