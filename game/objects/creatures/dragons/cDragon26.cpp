// The dragon of level 26: its stages, its overlay and its one order.
#include "game/objects/creatures/dragons/cDragon26.h"

#include "core/util/gameScreen.h"
#include "game/map/sDrawContext.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Plays an opening animation, fades an overlay in, waits for one paid order, then fades the
// overlay out and plays a closing animation. animTimer ends the two animated stages and fadeTimer
// the two fades, each starting the next step in Update, while the finished order leads from the
// waiting stage into the fade out. Stages 1 to 3 keep the animation slot of stage 0; what changes
// on screen is the overlay, whose alpha OverlayAlpha works out from the stage and the fade's
// progress.
constexpr const char* kDragon26SoundsFile = "data/obstacles/sounds.ini";
constexpr int kDragon26OrderStage = 2;
constexpr int kDragon26WalkAction = 2;
constexpr int kDragon26WorkAction = 10;
constexpr int kDragon26ReleaseMode = 2;

} // namespace

bool cDragon26::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    sounds.Load(kDragon26SoundsFile, subType.c_str());
    return true;
}

void cDragon26::OnLevelLoaded()
{
    SetAnimation(stage, false);
    // Must follow SetAnimation, since the timer takes the length of the current slot. Its expiry
    // is what takes the dragon out of stage 0.
    RestartAnimTimer();
    // Closed from the start; Update reopens it when the overlay has faded in and the order stage
    // begins.
    Close();
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
}

void cDragon26::RestartAnimTimer()
{
    obstacleRunTimer(animTimer, creatureSlotLength(*this, currentAnim));
}

StartAnswer cDragon26::TryStartOperation(bool byPlayer)
{
    if (stage != kDragon26OrderStage)
        return StartAnswer::Refused;
    return creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kDragon26WalkAction,
                                 kDragon26WorkAction, kDragon26ReleaseMode);
}

bool cDragon26::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return stage == kDragon26OrderStage && GetMissingResources(OperationKind::Repair, cost, true);
}

bool cDragon26::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // Each accepted arrival plays sound 0, with the repair's scaled time and the speed factor
    // passed along; a refused arrival has already returned.
    sounds.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::Repair),
                operationTable.speedFactor);
    return true;
}

int32_t cDragon26::OverlayAlpha() const
{
    const float f = fadeTimer.GetProgress();
    switch (stage) {
    case 1:
        // Halfway through the fade in, 0.5 * 255 = 127.5 rounds to 128. The fade out mirrors it: a
        // quarter of the way through, 0.75 * 255 = 191.25 gives 191.
        return static_cast<int32_t>(std::lround(f * 255.0f));
    case 2:
        return 255;
    case 3:
        return static_cast<int32_t>(std::lround((1.0f - f) * 255.0f));
    default:
        // A negative value means no overlay, so Draw skips it; 0 still counts as an overlay to
        // draw.
        return -1;
    }
}

void cDragon26::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    cSubjectObject::Draw(context);
    const int32_t alpha = OverlayAlpha();
    if (alpha >= 0) {
        // The alpha is set on a copy, so the caller's context and the sign drawn afterwards keep
        // their own.
        sDrawContext overlay = *context;
        overlay.alpha = alpha;
        const gPoint offset = animDeltas[kDragon26OverlaySlot];
        DrawFrame(&overlay, &anims[kDragon26OverlaySlot], offset.x, offset.y);
    }
    DrawSign(gPoint{static_cast<int>(std::lround(x)) + gameSideOffset() + context->x,
                    static_cast<int>(std::lround(y)) + context->y});
}

bool cDragon26::Update(int dt)
{
    sounds.Update(dt);
    if (fadeTimer.Update(dt)) {
        if (stage == 1) {
            stage = 2;
            closed = false;
        } else if (stage == 3) {
            stage = 4;
            SetAnimation(4, false);
            RestartAnimTimer();
        }
    }
    if (animTimer.Update(dt)) {
        if (stage == 0) {
            // Only the stage changes here, not the slot: the first animation stays selected under
            // the overlay.
            stage = 1;
            obstacleRunTimer(fadeTimer, kDragon26FadeMs);
        } else if (stage == 4) {
            stage = 5;
            SetAnimation(5, false);
            const int32_t name = nameId;
            gamePostEvent(GameEvent::Dragon26Step, [name](Game::cEvent& e) { e.nameId = name; });
        }
    }
    // Handled after the fade timer, so the fade out started here gets its first step in the next
    // update.
    if (operation.state == Game::OperationState::Finished) {
        stage = 3;
        obstacleRunTimer(fadeTimer, kDragon26FadeMs);
        Close();
    }
    return cSubjectObject::Update(dt);
}

} // namespace Map
