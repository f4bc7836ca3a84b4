// The giant of level 10: the walk in, the strike on the bridge, the walk out and the shakes.
#include "game/objects/creatures/scenes/cGiant_10lvl.h"

#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Plays a fixed scene as a chain of states, each ended by a walk's distance or by stageTimer,
// which is re-armed for every timed state. UpdateStage moves the chain on, while strikeTimer and
// shakeTimer run beside it and are read in Update. Both walks share walkOffset and walkStep: the
// offset shrinks to zero on the way in and grows again on the way out. The walks advance once per
// update regardless of dt, so their speed follows the update rate.
cGiant_10lvl::cGiant_10lvl()
{
    SetFlag(OBJECT_CLICKABLE, false);
}

void cGiant_10lvl::RegisterInLists(Game::cEventRegistry*) {}

void cGiant_10lvl::StartWalkShake()
{
    obstacleRunTimer(shakeTimer, kGiant10ShakeMs);
    firstShake = true;
}

void cGiant_10lvl::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    SetAnimation(GIANT10_SLOT_WALK_IN, false);
    state = GIANT10_WALKING_IN;
    const gPoint delta = animDeltas[GIANT10_SLOT_WALK_IN];
    walkOffset = gPointF{static_cast<float>(delta.x), static_cast<float>(delta.y)};
    // A walk-in delta of (440, -110) gives a step of (2, -0.5), which brings the offset to zero
    // after 220 updates.
    walkStep = gPointF{walkOffset.x / kGiant10WalkSteps, walkOffset.y / kGiant10WalkSteps};
    StartWalkShake();
    PlaySound("GiantArrive");
}

bool cGiant_10lvl::UpdateAnimation(int dt)
{
    // Slot 0 stays set while he waits, so skipping the animation holds the strike's picture still.
    if (state == GIANT10_WAITING)
        return false;
    return cObject::UpdateAnimation(dt);
}

void cGiant_10lvl::UpdateStage(int dt)
{
    switch (state) {
    case GIANT10_WALKING_IN:
        walkOffset.x -= walkStep.x;
        walkOffset.y -= walkStep.y;
        // Rounding touches just the drawn delta; walkOffset keeps its fractions, so steps under
        // one pixel still add up.
        animDeltas[GIANT10_SLOT_WALK_IN] = walkOffset.Round();
        // x alone ends the walk. A delta with x at or below zero therefore ends it on the first
        // update.
        if (walkOffset.x <= 0.0f) {
            state = GIANT10_STOPPING;
            SetAnimation(GIANT10_SLOT_STOP, false);
            obstacleRunTimer(stageTimer, creatureSlotLength(*this, GIANT10_SLOT_STOP));
            shakeTimer.Stop();
        }
        break;
    case GIANT10_STOPPING:
        if (stageTimer.Update(dt)) {
            state = GIANT10_STRIKING;
            obstacleRunTimer(stageTimer, kGiant10StrikeStepMs);
            SetAnimation(GIANT10_SLOT_STRIKE, false);
            // Armed beside the stage timer because the blow falls at a frame's time, not at a
            // stage boundary.
            obstacleRunTimer(strikeTimer,
                             anims[GIANT10_SLOT_STRIKE].FrameToTime(kGiant10StrikeFrame));
            gamePostEvent(GameEvent::ShowQuestDialog,
                          [](Game::cEvent& e) { e.param0 = kGiant10QuestDialog; });
        }
        break;
    case GIANT10_STRIKING:
        if (stageTimer.Update(dt)) {
            state = GIANT10_STRUCK;
            // The remainder of the strike: for 2000 ms, 50 ms have passed and 1950 ms are left, so
            // the wait begins as the animation ends.
            obstacleRunTimer(stageTimer, creatureSlotLength(*this, GIANT10_SLOT_STRIKE) -
                                             kGiant10StrikeStepMs);
            PlaySound("GiantHitBridge");
        }
        break;
    case GIANT10_STRUCK:
        if (stageTimer.Update(dt)) {
            state = GIANT10_WAITING;
            obstacleRunTimer(stageTimer, kGiant10WaitMs);
        }
        break;
    case GIANT10_WAITING:
        if (stageTimer.Update(dt)) {
            state = GIANT10_WALKING_OUT;
            SetAnimation(GIANT10_SLOT_WALK_OUT, false);
            StartWalkShake();
        }
        break;
    case GIANT10_WALKING_OUT:
        // Starting near zero with a step of 2, he covers the 400 pixels in about 200 updates.
        walkOffset.x += walkStep.x;
        walkOffset.y += walkStep.y;
        if (currentAnim >= 0 && currentAnim < kObjectAnimSlots)
            animDeltas[currentAnim] = walkOffset.Round();
        // A walk that cannot advance (no walk-in delta to the right) ends at once.
        if (walkOffset.x >= static_cast<float>(kGiant10OutDistance) || walkStep.x <= 0.0f) {
            state = GIANT10_OFF;
            Remove();
            shakeTimer.Stop();
        }
        break;
    default:
        break;
    }
}

bool cGiant_10lvl::Update(int dt)
{
    // The strike lands at frame 19 whatever the stage steps do (from the update after its start).
    if (strikeTimer.Update(dt))
        gamePostEvent(GameEvent::GiantHitBridge);
    // Runs before the shake timer is read, so a walk that ends in this update stops the timer
    // before it can shake again.
    UpdateStage(dt);
    if (shakeTimer.Update(dt)) {
        if (gMap)
            gMap->StartShake(false);
        if (firstShake) {
            // After the first 300 ms the period becomes half the walking slot: a 1200 ms walk
            // cycle shakes every 600 ms.
            shakeTimer.SetPeriod(creatureSlotLength(*this, currentAnim) / 2);
            firstShake = false;
        }
        shakeTimer.Start(0);
    }
    cObject::Update(dt);
    return IsRemoved();
}

} // namespace Map
