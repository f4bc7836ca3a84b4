// The snowball: the stage's order, the two workers placed, the roll, the trail and the burst.
#include "game/objects/obstacles/cSnowball.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"
#include "game/fx/fxObjectDraw.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPerson.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Map {

namespace {

// Runs a snowball through repeated orders, each of which waits for two workers, rolls the ball and
// then either reopens it or bursts it into a heap. TryStartOperation starts the order,
// OnWorkerArrived calls StartRolling on the second arrival, and Update ends the roll on stateTimer
// and calls NextStage. These steps share rollState, stage and stateTimer, and Draw picks the look
// from the state and the timer. ApplyStageCost has to run before the order of each stage, because
// the cost, affordability and hint code reads a single row of the operation table.
constexpr const char* kSnowballSoundsFile = "data/obstacles/sounds.ini";
constexpr int kSnowballOrderKind = OperationKind::GetResource;
constexpr int kSnowballWalkAction = 2;
constexpr int kSnowballWorkAction = 0;
constexpr int kSnowballReleaseMode = 2;
constexpr int kSnowballHeapSlot = 9;
constexpr int kSnowballTrailSlot = 10;
constexpr int32_t kSnowballSecondRowDy = 16;
constexpr uint32_t kSnowballDebugColour = 0xc80000ffu;

} // namespace

// The roll starts when the arrival count is exactly 2, so an order for fewer workers would never
// set the ball moving.
cSnowball::cSnowball()
{
    requiredWorkers = 2;
    needsFreeWorkers = true;
}

bool cSnowball::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    stagedCost.ReadIni(file, section);
    stagesMax = iniGetInt(file, section, "stagesMax", 0);
    // There are four targets, so this keeps stage within 0 to 3 for every roll: 3 stays 3, while 4
    // or 9 gives 4. A value of 0 still allows one roll, since NextStage counts up before it
    // compares.
    if (stagesMax > 3)
        stagesMax = 4;
    for (int i = 0; i < kSnowballTargets; ++i) {
        // Key numbers start at 1: index 0 reads target1X and target1Y, index 3 reads target4X and
        // target4Y.
        const std::string key = "target" + std::to_string(i + 1);
        targets[i].x = Core::LimitCoord(iniGetInt(file, section, (key + "X").c_str(), 0));
        targets[i].y = Core::LimitCoord(iniGetInt(file, section, (key + "Y").c_str(), 0));
    }
    underlay.x = Core::LimitCoord(iniGetInt(file, section, "underlayX", 0));
    underlay.y = Core::LimitCoord(iniGetInt(file, section, "underlayY", 0));
    ballSounds.Load(kSnowballSoundsFile, subType.c_str());
    const char* names[2] = {"SnowBallRolling", "SnowBallExplode"};
    for (int i = 0; i < 2; ++i) {
        // A repeated load replaces both effects, so the old ones are released first.
        if (effects[i])
            effects[i]->Delete();
        effects[i] = new FxManager::cSimplePyro(names[i]);
    }
    return true;
}

gPoint cSnowball::Target(int index) const
{
    return index >= 0 && index < kSnowballTargets ? targets[index] : gPoint{0, 0};
}

// Copies the current stage's row over the GetResource row, the one the rest of the class reads.
// Stage 0 takes row 1, stage 1 takes row 2. The former cost is overwritten, so stages can only go
// forwards. A stage past the end of the table keeps the cost already there.
void cSnowball::ApplyStageCost()
{
    const int kind = stage + 1 < OperationKind::Count ? stage + 1 : kSnowballOrderKind;
    operationTable.costs[kSnowballOrderKind] = operationTable.costs[kind];
    // 10,000,000 ms is about 2.8 hours, so in play the order ends through Finish in Update and not
    // by its own time.
    operationTable.times[kSnowballOrderKind] = kSnowballOrderTimeMs;
}

void cSnowball::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    ApplyStageCost();
}

bool cSnowball::IsOperable()
{
    return true;
}

bool cSnowball::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    const bool enough = GetMissingResources(kSnowballOrderKind, cost, true);
    // Before the click the Worker entry shows the full need, whatever GetMissingResources wrote
    // there. The returned answer is not affected.
    if (!clicked && cost)
        (*cost)[ResourceKind::Worker] = requiredWorkers;
    return enough;
}

void cSnowball::GetHintKeys(const char** title, const char** spend, const char** get)
{
    bool anyCost = false;
    // A cost made up solely of resource kinds past the first four gives no spend line.
    for (int kind = 0; kind < 4; ++kind)
        anyCost = anyCost || operationTable.costs[kSnowballOrderKind][kind] > 0;
    if (title)
        *title = nullptr;
    if (spend)
        *spend = anyCost ? "#OBJECT_HINT_SPEND" : nullptr;
    if (get)
        *get = nullptr;
}

const char* cSnowball::GetHint()
{
    return nullptr;
}

StartAnswer cSnowball::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Only a player's call goes on to start an order; other callers get the subject's answer and
    // nothing is started here.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(kSnowballOrderKind))
        return StartAnswer::Refused;
    operation.walkAction = kSnowballWalkAction;
    operation.workAction = kSnowballWorkAction;
    operation.releaseMode = kSnowballReleaseMode;
    operation.waitAction = 1;
    StartOperation(kSnowballOrderKind);
    return StartAnswer::Started;
}

bool cSnowball::OnWorkerArrived(int32_t personId)
{
    const bool taken = cSubjectObject::OnWorkerArrived(personId);
    const int n = operation.arrivedWorkers;
    cPerson* person = gMap ? dynamic_cast<cPerson*>(gMap->FindById(personId)) : nullptr;
    if (person) {
        const gPoint target = Target(stage);
        // The worker stands one boundXS left of the target, or right of it when flipped, and the
        // second stands 16 lower. With target (300, 200) and boundXS 40, unflipped, the places are
        // (260, 200) and (260, 216), and their supports are (-40, 0) and (-40, 16).
        const gPoint place{isFlipX ? target.x + boundXS : target.x - boundXS,
                           n <= 1 ? target.y : target.y + kSnowballSecondRowDy};
        person->SetPositionInt(place);
        // The first arrival fills entries 0 and 1; the second overwrites 1 and also writes 2 if
        // the array reaches that far. The range test drops index -1 when n is 0.
        for (int i : {n - 1, n})
            if (i >= 0 && i < kObjectSupports)
                supports[i] = gPoint{place.x - target.x, place.y - target.y};
    }
    if (n == 1) {
        SetAnimation(1, false);
    } else if (n == 2) {
        SetAnimation(2, false);
        OpenFogArea(0, 0);
        rollState = SNOWBALL_ROLLING;
        // Closed for the length of the roll; NextStage clears closed again if another stage
        // follows.
        Close();
        StartRolling();
        StartEffect(0);
        if (effects[0]) // born at the map point: drawn where the ball rolls
            effects[0]->SetPosition(static_cast<float>(static_cast<int32_t>(x)),
                                    static_cast<float>(static_cast<int32_t>(y)));
    }
    return taken;
}

void cSnowball::FindPathToTarget(int index, cPath* out) const
{
    // Cleared first, so without a path finder the caller gets an empty path and not its old one.
    out->Clear();
    if (!gPathFinder)
        return;
    gPathFinder->FindPath(out, gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)},
                          Target(index), PATH_MODE_TERRAIN, nullptr);
}

void cSnowball::StartRolling()
{
    // Kept because the ball is moved to the end of the path for a moment, to set the obstacle
    // there, and has to be put back before it rolls.
    startPoint = gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    cPath path;
    FindPathToTarget(stage, &path);
    follower.Start(kSnowballSpeed, path);
    // The destination is blocked from the start of the roll; an empty path blocks where the
    // ball stands.
    SetObstacle(false);
    if (path.Count() > 0) {
        const sPathPoint& last = path.At(static_cast<unsigned>(path.Count() - 1));
        SetPositionInt(gPoint{last.x, last.y});
    }
    SetObstacle(true);
    SetPositionInt(startPoint);
    SetAnimation(2, false);
    // The roll lasts one period of slot 2, whatever the length of the path: at 0.045 pixels per ms
    // a 4000 ms period covers 180 pixels.
    stateTimer.SetPeriod(anims[2].timer.period);
    stateTimer.Start(0);
    ballSounds.Play(0, static_cast<int32_t>(x), anims[2].timer.period, 1.0f);
    rollState = SNOWBALL_ROLLING;
}

void cSnowball::NextStage()
{
    ++stage;
    // stage has already moved on here: with stagesMax 2 the first roll makes it 1 and reopens the
    // ball, the second makes it 2 and starts the burst.
    if (stage < stagesMax) {
        ApplyStageCost();
        closed = false;
        SetAnimation(0, false);
        rollState = SNOWBALL_WAITING;
        return;
    }
    Close();
    SetAnimation(kSnowballHeapSlot, false);
    StartEffect(1);
    rollState = SNOWBALL_BURSTING;
    stateTimer.SetPeriod(kSnowballBurstMs);
    stateTimer.Start(0);
    ballSounds.Play(1, static_cast<int32_t>(x), kSnowballBurstMs, 1.0f);
}

bool cSnowball::Update(int dt)
{
    if (rollState == SNOWBALL_ROLLING) {
        if (stateTimer.Update(dt)) {
            // The order's own time is still far from over, so it is finished by hand before
            // NextStage opens the ball to a new one.
            operation.Finish(0, 0);
            const int32_t last = stage == stagesMax ? 1 : 0; // before the stage advances
            const int32_t px = static_cast<int32_t>(x);
            const int32_t py = static_cast<int32_t>(y);
            gamePostEvent(GameEvent::SnowballRollEnded, [&](Game::cEvent& e) {
                e.param0 = last;
                e.x = px;
                e.y = py;
            });
            // These resets come before NextStage because on the last stage it replaces both with
            // the heap and the bursting state.
            SetAnimation(0, false);
            rollState = SNOWBALL_WAITING;
            NextStage();
            StopEffect(0);
        } else {
            if (!follower.ended)
                follower.Advance(static_cast<float>(dt));
            // Without path points there is no position to take, so the ball plays its rolling
            // animation on the spot until the timer ends.
            if (follower.points.Count() > 0)
                mapMoveSubjectGroup(this, follower.GetPosition());
            if (effects[0])
                effects[0]->SetPosition(static_cast<float>(static_cast<int32_t>(x)),
                                        static_cast<float>(static_cast<int32_t>(y)));
        }
    } else if (rollState == SNOWBALL_BURSTING && stateTimer.Update(dt)) {
        rollState = SNOWBALL_BURST;
        SetAnimation(kSnowballHeapSlot, false);
    }
    ballSounds.Update(dt);
    cSubjectObject::Update(dt);
    return IsRemoved();
}

void cSnowball::DrawTrail(const sDrawContext& context)
{
    CBaseSprite* trail = anims[kSnowballTrailSlot].sprite;
    if (rollState == SNOWBALL_BURST || !trail)
        return;
    int32_t alpha = 255;
    // The trail fades over the burst: at progress 0.25 its alpha is 0.75 * 255, rounded to 191.
    if (rollState == SNOWBALL_BURSTING)
        alpha = static_cast<int32_t>(std::lround((1.0f - stateTimer.GetProgress()) * 255.0f));
    const uint32_t colour = (static_cast<uint32_t>(alpha < 0 ? 0 : alpha) << 24) | 0x00ffffffu;
    const int width = trail->GetWidth();
    const int height = trail->GetHeight();
    const int ballX = gameSideOffset() + static_cast<int32_t>(x) + context.x;
    // Held within the sprite: a ball farther than the sprite's width shows the whole trail.
    int d = std::abs(underlay.x - ballX);
    if (d > width)
        d = width;
    const sRenderState state = mapDefaultDrawState();
    // The sprite is cut at the ball. With width 400, underlay.x 100 and ballX 250, d is 150:
    // flipped, columns 0 to 149 are drawn from x 100; otherwise columns 150 to 399 are drawn from
    // x 250 and end at 500, where the full sprite would.
    if (isFlipX)
        grDrawSprite(state, underlay.x, underlay.y, d, height, trail, 0, 0, d, height, colour, 0);
    else
        grDrawSprite(state, ballX, underlay.y, width - d, height, trail, d, 0, width - d, height,
                     colour, 0);
}

void cSnowball::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    DrawTrail(*context);
    fxRenderAtMapPoint(effects[0], *context);
    // Heap and ball cross-fade: at progress 0.25 the heap has alpha 64 and the ball 191.
    // currentAnim is switched for each draw and left on the heap, the look that stays.
    if (rollState == SNOWBALL_BURSTING) {
        const float t = stateTimer.GetProgress();
        sDrawContext faded = *context;
        faded.alpha = static_cast<int32_t>(std::lround(t * 255.0f));
        currentAnim = kSnowballHeapSlot;
        cObject::Draw(&faded);
        faded.alpha = static_cast<int32_t>(std::lround((1.0f - t) * 255.0f));
        currentAnim = 0;
        cObject::Draw(&faded);
        currentAnim = kSnowballHeapSlot;
    } else {
        cObject::Draw(context);
    }
    if (effects[1])
        effects[1]->Render();
}

void cSnowball::DrawDebug(const sDrawContext* context)
{
    cObject::DrawDebug(context);
    if (!mapContextUsable(context) || !(debugDraw & 1))
        return;
    // The ball and the targets are map points and get this shift; underlay is used directly as a
    // screen point, as in DrawTrail.
    const int dx = gameSideOffset() + context->x;
    const int dy = context->y;
    const int bx = static_cast<int32_t>(x) + dx;
    const int by = static_cast<int32_t>(y) + dy;
    grDrawLine(bx, by, underlay.x, underlay.y, kSnowballDebugColour);
    grDrawRect(underlay.x - 4, underlay.y - 4, underlay.x + 4, underlay.y + 4,
               kSnowballDebugColour);
    for (int i = 0; i < kSnowballTargets; ++i) {
        const gPoint t{targets[i].x + dx, targets[i].y + dy};
        grDrawRect(t.x - 4, t.y - 4, t.x + 4, t.y + 4, kSnowballDebugColour);
        if (i + 1 < kSnowballTargets)
            grDrawLine(t.x, t.y, targets[i + 1].x + dx, targets[i + 1].y + dy,
                       kSnowballDebugColour);
    }
}

} // namespace Map
