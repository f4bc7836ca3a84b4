// The looks of the objects rebuilt in steps: work start, cross-fade, glow and their drawing.
#include "game/objects/obstacles/stepLooks.h"

#include "core/anim/cObjectSounds.h"
#include "core/util/Random.h"
#include "core/util/cTimer.h"
#include "core/util/gameScreen.h"
#include "game/map/cMap.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/economyShared.h"

namespace {

// Runs and draws the looks of an object under rebuilding: waiting, fading into the next slot, and
// finished with a pulsing glow. The owner keeps the timer, alpha and alpha step and passes them
// in. A start function sets them, the matching fired function must be called at each firing of the
// timer, and the draw functions only read them.
constexpr const char* kStepWorkDust = "RepairDust_verybig";

int32_t stepClampAlpha(int32_t value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

float stepScaleX(const Map::cObject& object, const Map::sDrawContext& context)
{
    return object.objectScale * context.scaleX;
}

float stepScaleY(const Map::cObject& object, const Map::sDrawContext& context)
{
    return object.objectScale * context.scaleY;
}

} // namespace

int32_t stepAnnounceWork(Map::cSubjectObject& subject, int kind, Core::cObjectSounds& sounds)
{
    const int32_t workMs = subject.operationTable.ScaledTime(kind);
    economyPostWorkStarted(subject, workMs);
    // Without a map only the dust is left out; the event and the sound still go out.
    if (gMap)
        gMap->SpawnEffect(kStepWorkDust, subject.layer + 1, workMs,
                          gPoint{static_cast<int32_t>(subject.x), static_cast<int32_t>(subject.y)});
    sounds.Play(0, static_cast<int32_t>(subject.x), workMs, subject.operationTable.speedFactor);
    return workMs;
}

void stepStartFade(Core::cTimer& timer, int32_t& alpha, int32_t& alphaStep, int32_t workMs)
{
    // Integer division: 3000 ms of work gives a period of 428 ms. Seven firings of step 36 take
    // alpha from 255 to 3, so the old look is almost gone when the work ends; an eighth would
    // clamp it to 0.
    timer.SetPeriod(workMs / kStepFadeSteps);
    timer.Start(0);
    alpha = 255;
    alphaStep = kStepFadeStep;
}

void stepFadeFired(Core::cTimer& timer, int32_t& alpha, int32_t alphaStep)
{
    alpha = stepClampAlpha(alpha - alphaStep);
    timer.Start(0);
}

void stepStartFlicker(Core::cTimer& timer, int32_t& alpha, int32_t& alphaStep)
{
    // The period is drawn before the step; swapping the two calls would change which random values
    // each one gets.
    timer.SetPeriod(Random::getPeriod(200, 500, false));
    alpha = 0;
    alphaStep = Random::getPeriod(200, 255, false);
}

void stepFlickerFired(Core::cTimer& timer, int32_t& alpha, int32_t& alphaStep)
{
    alpha = stepClampAlpha(alpha + alphaStep);
    timer.SetPeriod(Random::getPeriod(200, 500, false));
    timer.Start(0);
    // The step is the distance from the new alpha to a random target, so the glow swings between
    // bright and dim. At alpha 180 the step is 65 to 75, reaching 245 to 255; at 230 it is -66 to
    // -31, falling to 164 to 199.
    alphaStep = alpha <= 200 ? Random::getPeriod(245, 255, false) - alpha
                             : Random::getPeriod(164, 199, false) - alpha;
}

gPoint stepLookPoint(const Map::cObject& object, const Map::sDrawContext& context)
{
    return gPoint{static_cast<int32_t>(object.x) + gameSideOffset() + context.x,
                  static_cast<int32_t>(object.y) + context.y};
}

void stepDrawWaiting(Map::cObject& object, const Map::sDrawContext& context, gPoint point)
{
    Core::cAnimationPlayer& look = object.CurrentPlayer();
    const float scaleX = stepScaleX(object, context);
    const float scaleY = stepScaleY(object, context);
    look.DrawScaledAlpha(point, 255, scaleX, scaleY);
    if (!object.IsHighlighted())
        return;
    Core::sAnimationDrawParams params;
    // The parameters hold a pointer to the local point, so they must not be used after this
    // function returns.
    params.position = &point;
    params.state = object.drawState;
    params.color = object.overlayColor;
    params.frame = -1;
    params.scaleX = scaleX;
    params.scaleY = scaleY;
    look.DrawWithTransform(params);
}

void stepDrawCrossFade(Map::cObject& object, const Map::sDrawContext& context, gPoint point,
                       int32_t alpha)
{
    const float scaleX = stepScaleX(object, context);
    const float scaleY = stepScaleY(object, context);
    object.CurrentPlayer().DrawScaledAlpha(point, alpha, scaleX, scaleY);
    // The last slot has no successor; the bounds check then leaves only the current look, still
    // drawn at its falling alpha.
    const int next = object.currentAnim + 1;
    if (next >= 0 && next < Map::kObjectAnimSlots)
        object.anims[next].DrawScaledAlpha(point, 255 - alpha, scaleX, scaleY);
}

void stepDrawFinished(Map::cObject& object, const Map::sDrawContext& context, gPoint point,
                      int finishedSlot, int glowSlot, const Core::cTimer& timer, int32_t alpha,
                      int32_t alphaStep)
{
    const float scaleX = stepScaleX(object, context);
    const float scaleY = stepScaleY(object, context);
    object.anims[finishedSlot].DrawScaledAlpha(point, 255, scaleX, scaleY);
    const gPoint glowAt{point.x + object.animDeltas[glowSlot].x,
                        point.y + object.animDeltas[glowSlot].y};
    // Between firings the glow is interpolated: alpha 230 with step -40 at half the period gives
    // 210. At each firing stepFlickerFired adds the whole step to alpha, so the brightness
    // continues from where the interpolation ended.
    const int32_t glow = static_cast<int32_t>(static_cast<float>(alphaStep) * timer.GetProgress() +
                                              static_cast<float>(alpha));
    object.anims[glowSlot].DrawScaledAlpha(glowAt, stepClampAlpha(glow), scaleX, scaleY);
}
