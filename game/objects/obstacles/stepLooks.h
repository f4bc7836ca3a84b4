// The looks of the objects rebuilt in steps (the multi-step object, the castle): the start of a
// step's work with its cross-fade from the old look into the next, the finished look's
// flickering glow, and the drawing of the three. The owner keeps the step timer, the alpha and
// its step. Game-loop thread only.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

namespace Core {
class cObjectSounds;
class cTimer;
} // namespace Core
namespace Map {
class cObject;
class cSubjectObject;
struct sDrawContext;
} // namespace Map

constexpr int kStepFadeSteps = 7;
constexpr int32_t kStepFadeStep = 36;

// A worker began the work of the kind. With T the kind's time divided by the speed factor:
// GameEvent::TimedWorkStarted (T), "RepairDust_verybig" one layer above the subject at its point
// for T ms and sound 0 of the set at its x for T ms. T.
int32_t stepAnnounceWork(Map::cSubjectObject& subject, int kind, Core::cObjectSounds& sounds);
// The cross-fade over the work time: period T / 7 started, alpha 255, step 36.
void stepStartFade(Core::cTimer& timer, int32_t& alpha, int32_t& alphaStep, int32_t workMs);
// One firing of the cross-fade: alpha lowered by the step (not below 0), the timer restarted.
void stepFadeFired(Core::cTimer& timer, int32_t& alpha, int32_t alphaStep);
// The glow begins: period 200..500 ms, alpha 0, step 200..255 (game stream, in this order).
void stepStartFlicker(Core::cTimer& timer, int32_t& alpha, int32_t& alphaStep);
// One firing of the glow: alpha raised by the step (not above 255), a new period 200..500 ms
// and a restart, a new step aiming at 245..255 from 200 and below, else at 164..199.
void stepFlickerFired(Core::cTimer& timer, int32_t& alpha, int32_t& alphaStep);

// The screen point of the looks: truncated position, side offset and context offset.
gPoint stepLookPoint(const Map::cObject& object, const Map::sDrawContext& context);
// The current look, scaled by objectScale and the context; again with the highlight while
// highlighted.
void stepDrawWaiting(Map::cObject& object, const Map::sDrawContext& context, gPoint point);
// The current look at alpha, then the next slot's at 255 - alpha.
void stepDrawCrossFade(Map::cObject& object, const Map::sDrawContext& context, gPoint point,
                       int32_t alpha);
// The finished look, then the glow at its slot's delta with step x progress + alpha.
void stepDrawFinished(Map::cObject& object, const Map::sDrawContext& context, gPoint point,
                      int finishedSlot, int glowSlot, const Core::cTimer& timer, int32_t alpha,
                      int32_t alphaStep);
