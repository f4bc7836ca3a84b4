// The jumping heart: out of the fog, a leap, collected.
#include "game/objects/creatures/quests/cJumpingHeart.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "core/util/mathPoint.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/fx/fxFogQuery.h"
#include "game/map/cFog.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economyOneShot.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/quests/heartCollection.h"
#include "game/objects/creatures/quests/heartDraw.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// Takes one heart from hidden to collected by stepping state forward in Update, which changes it
// at most once per call. jumpTimer serves the wait first and the leap after it. Once the heart has
// landed, TryStartOperation and OnWorkerArrived work on the operation record, and its Finished
// state leads Update into OnCollected. That starts fadeTimer, whose end removes the heart. Draw
// reads the same state and timers, so it needs no data of its own.
constexpr int kJumpingHeartWalkAction = 2;
constexpr int kJumpingHeartWorkAction = 8;
constexpr int kJumpingHeartReleaseMode = 3;
} // namespace

cJumpingHeart::cJumpingHeart()
{
    // The heart stays unclickable until the leap ends; Update sets the flag again in the same step
    // that makes the state JUMPING_HEART_LANDED.
    SetFlag(OBJECT_CLICKABLE, false);
    jumpTimer.Stop();
    fadeTimer.Stop();
}

bool cJumpingHeart::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // A missing key counts as 0, and both coordinates pass through LimitCoord before Jump uses
    // them as the end of the arc.
    targetPos = gPoint{Core::LimitCoord(iniGetInt(file, section, "targetPosX", 0)),
                       Core::LimitCoord(iniGetInt(file, section, "targetPosY", 0))};
    // An effect already in slot 0 is deleted first, because the next assignment overwrites the
    // only pointer used here to reach it.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro("Heart");
    return true;
}

void cJumpingHeart::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    // The object's name is the section that the keys go under, so an unnamed heart writes none of
    // its own.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetInt(file, name.c_str(), "targetPosX", targetPos.x, false);
    iniSetInt(file, name.c_str(), "targetPosY", targetPos.y, false);
    errandSaveChildScript(*this, file, kSourceChildScript);
}

void cJumpingHeart::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

bool cJumpingHeart::IsOperable()
{
    return state == JUMPING_HEART_LANDED;
}

void cJumpingHeart::GetHintKeys(const char** title, const char** spend, const char** get)
{
    economyOneShotHintKeys(*this, title, spend, get);
}

bool cJumpingHeart::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

StartAnswer cJumpingHeart::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::GetResource, kJumpingHeartWalkAction,
                              kJumpingHeartWorkAction, kJumpingHeartReleaseMode);
    // The flag is set only after the order has started, and only for the player's orders; any
    // other order keeps the value it already has.
    if (answer == StartAnswer::Started && byPlayer)
        operation.deliver = true;
    return answer;
}

bool cJumpingHeart::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // With several workers, the earlier arrivals return true without effect; the one that makes
    // the record Arrived hands out the bags.
    if (heartAllIn(*this))
        heartCollectWithEffect(*this, HEART_BAG_HEART);
    return true;
}

// Places the heart on a quadratic curve whose control point lies straight above the target at y 0.
// From (100, 400) to (300, 200), half the progress gives x = 25 + 150 + 75 = 250 and y = 100 + 0 +
// 50 = 150, a smaller y than at either end.
void cJumpingHeart::Jump()
{
    const gPointF start{static_cast<float>(jumpStart.x), static_cast<float>(jumpStart.y)};
    const gPointF control{static_cast<float>(targetPos.x), 0.0f};
    const gPointF end{static_cast<float>(targetPos.x), static_cast<float>(targetPos.y)};
    gPointF point;
    mathQuadBezier(&point, start, control, end, jumpTimer.GetProgress());
    mapMoveSubjectGroup(this, point);
}

void cJumpingHeart::OnCollected()
{
    mapPostItemEvent(GameEvent::HeartPicked, *this);
    // Update tests this flag before calling here, so a record that stays Finished cannot post the
    // pick or restart the fade on later frames.
    fading = true;
    heartFinish(*this);
    heartRunFade(fadeTimer, kJumpingHeartFadeMs);
    StopEffect(0);
}

bool cJumpingHeart::Update(int dt)
{
    switch (state) {
    case JUMPING_HEART_HIDDEN:
        if (gFog && !gFog->IsHidden() && fxFogClearAt(*this)) {
            state = JUMPING_HEART_WAITING;
            obstacleRunTimer(jumpTimer, kJumpingHeartWaitMs);
        }
        break;
    case JUMPING_HEART_WAITING:
        if (jumpTimer.Update(dt)) {
            state = JUMPING_HEART_JUMPING;
            obstacleRunTimer(jumpTimer, kJumpingHeartJumpMs);
            // The start is stored once because Jump moves x and y on each frame; reading them
            // again as the start would bend the curve.
            jumpStart = gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
            StartEffect(0);
        }
        break;
    case JUMPING_HEART_JUMPING:
        if (jumpTimer.Update(dt)) {
            SetFlag(OBJECT_CLICKABLE, true);
            --layer;
            state = JUMPING_HEART_LANDED;
        } else {
            Jump();
        }
        break;
    case JUMPING_HEART_LANDED:
        if (operation.state == Game::OperationState::Finished && !fading)
            OnCollected();
        break;
    default:
        break;
    }
    // Checked in every state, yet only OnCollected starts this timer, so removal cannot come
    // before the collection.
    if (fadeTimer.Update(dt))
        Remove();
    return cSubjectObject::Update(dt);
}

void cJumpingHeart::Draw(const sDrawContext* context)
{
    if (state == JUMPING_HEART_HIDDEN || state == JUMPING_HEART_WAITING ||
        !mapContextUsable(context))
        return;
    // The leap's progress doubles as the size: 0.5 halfway through draws the heart at half size,
    // and a landed heart uses 1.
    const float scale = state == JUMPING_HEART_JUMPING ? jumpTimer.GetProgress() : 1.0f;
    const int32_t alpha = fading ? heartFadeOutAlpha(fadeTimer) : context->alpha;
    if (effects[0])
        effects[0]->SetPosition(static_cast<float>(static_cast<int32_t>(x) + gameSideOffset()),
                                static_cast<float>(static_cast<int32_t>(y)));
    heartDrawSubject(*this, *context, alpha, scale);
}

void cJumpingHeart::EditSupportPoint(int key, gPoint mapPoint)
{
    cSubjectObject::EditSupportPoint();
    if (key == '1')
        targetPos = mapPoint;
}

void cJumpingHeart::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (context)
        heartDrawTargets(*this, *context, &targetPos, 1, false);
}

} // namespace Map
