// Helpers shared by the repairable barriers (barricade, doors, gate wall, cave block, stone wall,
// covers): the order with its work order, the hint rules of the repaired barriers and the
// drawing of one slot with an alpha.
#pragma once

#include "engine/base/gFixedString.h"
#include "engine/base/gPoint.h"
#include "game/map/operationAnswers.h"

#include <cstdint>

namespace Game {
struct cEvent;
struct cResources;
} // namespace Game

namespace Map {
class cObject;
class cSubjectObject;
struct sDrawContext;
} // namespace Map

namespace Core {
class cObjectSounds;
class cTimer;
} // namespace Core

constexpr int32_t kBarrierFadeSteps = 7;
constexpr int32_t kBarrierFadeStep = 36;
constexpr const char* kBarrierSoundsFile = "data/obstacles/sounds.ini";
constexpr int32_t kCoverFadeMs = 2000;

// The player's repair order after the subject answered: unless the answer is Allowed and the
// order is the player's, the answer; Refused without a store or when the repair cannot be
// paid; else the work order set and the repair (OperationKind::Repair) Started.
Map::StartAnswer barrierTryStart(Map::cSubjectObject& subject, Map::StartAnswer subjectAnswer,
                                 bool byPlayer, int32_t walkAction, int32_t workAction);
// The hint keys of the repaired barriers: title and get null, spend "#OBJECT_HINT_SPEND".
void barrierHintKeys(const char** title, const char** spend, const char** get);
// The subject's blocked text, or "#OBJECT_HINT_REPAIR" when that is empty while working.
const char* barrierBlockedHint(const Map::cSubjectObject& subject, const char* subjectText);
// True once the barrier left state 0; else the missing repair cost (or the cost unclicked).
bool barrierCost(const Map::cSubjectObject& subject, int32_t state, Game::cResources* cost);
// The drawing point: (side offset + (int)x + context x, (int)y + context y).
gPoint barrierDrawPoint(const Map::cObject& object, const Map::sDrawContext& context);
// The slot's frame at the drawing point plus the slot's offset (scaled), with the alpha and the
// object's scale; then, when asked and the object is highlighted, the overlay pass.
void barrierDrawSlot(Map::cObject& object, const Map::sDrawContext& context, int slot,
                     int32_t alpha, bool highlightPass);
// The work time (repair time ÷ speed factor, truncated).
int32_t barrierWorkTime(const Map::cSubjectObject& subject);

// ---- The covers ---------------------------------------------------------------------------------
// Whether the event is a 27 naming the block; an empty name (id 0) names nothing.
bool barrierCoverNamesBlock(const Game::cEvent& event, const char* blockname);
// The fraction of the timer's run; 0 for a zero period.
float barrierRunFraction(const Core::cTimer& timer);
// The removal fade's alpha while it runs, else the cover fade's (255 while it is idle).
int32_t barrierCoverFadeOutAlpha(const Map::cObject& cover, const Core::cTimer& coverFade);
// The cover's key blockname and the sound set "cavecover"; true.
bool barrierCoverLoad(const char* file, const char* section, gFixedString<32>& blockname,
                      Core::cObjectSounds& sounds);
