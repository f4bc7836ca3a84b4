// The white wolf: its stages, idle howls, runs and arrivals.
#include "game/objects/creatures/errands/cWhiteWolf.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <string>
#include <utility>

namespace Map {

namespace {

// Indexed by WhiteWolfAction: LoadFromIni loads anims[a] from entry a, so the order here must
// follow the enum.
constexpr const char* kWhiteWolfActionNames[kWhiteWolfActions] = {
    "stay", "start_move", "move", "howl", "lie_down", "rest"};
constexpr const char* kWhiteWolfChildScript = "data/obstacles/icons.ini";
constexpr const char* kWhiteWolfTask = "SaveWolf";
constexpr int kWhiteWolfWalkAction = 3;
constexpr int kWhiteWolfWorkAction = 8;
constexpr int kWhiteWolfReleaseMode = 2;
constexpr int kWhiteWolfPathMode = 3;

// The key is the stem with the stage index added: "targetX" and 1 read "targetX1". A key that is
// not there reads as 0, which for a target means that the wolf has no such stage.
int whiteWolfKey(const char* file, const char* section, const char* stem, int i)
{
    const std::string key = stem + std::to_string(i);
    return iniGetInt(file, section, key.c_str(), 0);
}

// A stage's place, offset or size, in the window range.
int whiteWolfCoord(const char* file, const char* section, const char* stem, int i)
{
    return Core::LimitCoord(whiteWolfKey(file, section, stem, i));
}

} // namespace

cWhiteWolf::cWhiteWolf()
{
    effects[0] = new FxManager::cSimplePyro("WhiteWolfRun");
    // The walker keeps a pointer into this object's own anims, so its run frames come from the
    // same set that Player returns for Move.
    walker.set = &anims[static_cast<int>(WhiteWolfAction::Move)];
    startMoveTimer.Stop();
}

bool cWhiteWolf::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    for (int i = 0; i < kWhiteWolfStages; ++i) {
        targets[i] = gPoint{whiteWolfCoord(file, section, "targetX", i),
                            whiteWolfCoord(file, section, "targetY", i)};
        wolfSupports[i] = gPoint{whiteWolfCoord(file, section, "wolfSupportX", i),
                                 whiteWolfCoord(file, section, "wolfSupportY", i)};
        flips[i] = whiteWolfKey(file, section, "flipX", i) != 0;
        obstacleSizes[i] = gPoint{whiteWolfCoord(file, section, "obstacleSizeX", i),
                                  whiteWolfCoord(file, section, "obstacleSizeY", i)};
        obstacleDeltas[i] = gPoint{whiteWolfCoord(file, section, "obstacleDeltaX", i),
                                   whiteWolfCoord(file, section, "obstacleDeltaY", i)};
        // Arrive puts prices[i] into the cost table after run i, so entry 0 is the price of the
        // second run, not the first.
        prices[i] =
            Core::LimitSignedCount(whiteWolfKey(file, section, "Person_Repair_Time_Food", i));
    }
    idlePeriodMin = kWhiteWolfIdleMin;
    idlePeriodMax = kWhiteWolfIdleMax;
    wolfSounds.Load(kWhiteWolfFile, "sounds");
    for (int a = 0; a < kWhiteWolfActions; ++a)
        anims[a].LoadFromIni(kWhiteWolfFile, "animations", kWhiteWolfActionNames[a]);
    SetActionAnimation(action, direction, 0);
    return true;
}

void cWhiteWolf::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    if (!file || !*file || name.Length() == 0)
        return;
    const char* section = name.c_str();
    for (int i = 0; i < kWhiteWolfStages; ++i) {
        const std::pair<const char*, int> keys[] = {
            {"targetX", targets[i].x},          {"targetY", targets[i].y},
            {"wolfSupportX", wolfSupports[i].x}, {"wolfSupportY", wolfSupports[i].y},
            {"flipX", flips[i] ? 1 : 0},         {"obstacleSizeX", obstacleSizes[i].x},
            {"obstacleSizeY", obstacleSizes[i].y}, {"obstacleDeltaX", obstacleDeltas[i].x},
            {"obstacleDeltaY", obstacleDeltas[i].y}, {"Person_Repair_Time_Food", prices[i]}};
        for (const auto& [stem, value] : keys)
            iniSetInt(file, section, (stem + std::to_string(i)).c_str(), value, false);
    }
    iniSetInt(file, section, "idlePeriodMin", idlePeriodMin, false);
    iniSetInt(file, section, "idlePeriodMax", idlePeriodMax, false);
}

// An index past the last stage answers like an unset target, so callers can ask for Target(stage)
// after the final run without a check of their own.
gPoint cWhiteWolf::Target(int i) const
{
    return i >= 0 && i < kWhiteWolfStages ? targets[i] : gPoint{0, 0};
}

void cWhiteWolf::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    if (Target(0).x == 0 && Target(0).y == 0)
        Close();
    RestartIdle();
}

void cWhiteWolf::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::TaskCompleted, this);
}

void cWhiteWolf::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::TaskCompleted && event.param1 == mapNameId(kWhiteWolfTask))
        Howl(true);
}

Core::cAnimationPlayer& cWhiteWolf::Player(WhiteWolfAction a, int d)
{
    const int i = static_cast<int>(a);
    if (i < 0 || i >= kWhiteWolfActions)
        return mapEmptyAnimationPlayer();
    return anims[i].Get(d);
}

void cWhiteWolf::SetActionAnimation(WhiteWolfAction a, int d, int frame)
{
    mapStartPlayerAtFrame(Player(a, d), frame);
    action = a;
    direction = d;
}

void cWhiteWolf::RestartIdle()
{
    obstacleRunTimer(idleTimer, Random::getPeriod(idlePeriodMin, idlePeriodMax, false));
}

// The idle timer also times the howl: UpdateAnimation ends the howl when it fires. A long howl
// lasts two animation periods, so a period of 1500 ms gives 3000 ms, and the sound is given the
// same length.
void cWhiteWolf::Howl(bool isLong)
{
    SetActionAnimation(WhiteWolfAction::Howl, direction, 0);
    const int32_t length = Player(WhiteWolfAction::Howl, direction).timer.period * (isLong ? 2 : 1);
    obstacleRunTimer(idleTimer, length);
    wolfSounds.Play(0, static_cast<int32_t>(x), length, 1.0f);
}

// One idle timer drives the resting states, and the current action decides what its end means:
// Stay goes to Howl, Howl back to Stay with a new random pause, LieDown to Rest. Rest starts no
// timer, so the wolf remains in it.
bool cWhiteWolf::UpdateAnimation(int dt)
{
    const bool fired = cSubjectObject::UpdateAnimation(dt);
    Player(action, direction).Update(dt);
    if (effects[0])
        effects[0]->Update(static_cast<float>(dt));
    if (!idleTimer.Update(dt))
        return fired;
    if (action == WhiteWolfAction::Stay) {
        Howl(false);
    } else if (action == WhiteWolfAction::Howl) {
        const cPathFollower& follower = walker.follower;
        // A TaskCompleted howl can interrupt a run. Update steps the walker just while action is
        // Move, so the follower kept its unfinished path during the howl.
        if (follower.points.Count() > 0 && !follower.ended) {
            // A howl in the middle of a run: the run goes on from here.
            action = WhiteWolfAction::Move;
            walker.Show(*this);
            direction = walker.direction;
        } else {
            SetActionAnimation(WhiteWolfAction::Stay, direction, 0);
            RestartIdle();
        }
    } else if (action == WhiteWolfAction::LieDown) {
        SetActionAnimation(WhiteWolfAction::Rest, direction, 0);
    }
    return fired;
}

StartAnswer cWhiteWolf::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kWhiteWolfWalkAction,
                              kWhiteWolfWorkAction, kWhiteWolfReleaseMode);
    if (byPlayer && answer == StartAnswer::Started)
        operation.deliver = true;
    return answer;
}

// The paid work ends a stage: the wolf is closed, its obstacle is moved to the goal, and a path is
// sought from where it stands. The closing lasts until Arrive opens it again for the next order.
bool cWhiteWolf::OnOperationComplete()
{
    const bool answer = cSubjectObject::OnOperationComplete();
    if (!gPathFinder)
        return answer;
    idleTimer.Stop();
    Close();
    // Lifted while x, y and the obstacle fields still describe the old place; after the changes
    // below they no longer name the old footprint.
    SetObstacle(false);
    // The obstacle moves to the goal before the run.
    const gPoint target = Target(stage);
    const float fromX = x;
    const float fromY = y;
    // x and y are borrowed for the second SetObstacle and put back after it, because the path must
    // begin at the wolf's real position.
    x = static_cast<float>(target.x);
    y = static_cast<float>(target.y);
    const bool inside = stage >= 0 && stage < kWhiteWolfStages;
    obstacleX = inside ? obstacleDeltas[stage].x : 0;
    obstacleY = inside ? obstacleDeltas[stage].y : 0;
    obstacleXS = inside ? obstacleSizes[stage].x : 0;
    obstacleYS = inside ? obstacleSizes[stage].y : 0;
    SetObstacle(true);
    x = fromX;
    y = fromY;

    cPath path;
    const gPoint from{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (!gPathFinder->FindPath(&path, from, target, kWhiteWolfPathMode, nullptr) ||
        path.Count() == 0)
        return answer;
    StartRun(path);
    creaturePostEvent(GameEvent::DrivenAway, *this, false, 1);
    return answer;
}

// The follower gets its path now, but Update does not step it before the start animation's period
// is over and action becomes Move.
void cWhiteWolf::StartRun(const cPath& path)
{
    walker.follower.Start(kWhiteWolfRunSpeed, path);
    SetActionAnimation(WhiteWolfAction::StartMove, direction, 0);
    obstacleRunTimer(startMoveTimer, Player(WhiteWolfAction::StartMove, direction).timer.period);
}

// Keeps the gait in step when the run changes direction: the old player's frame over its frame
// count gives a fraction of the new period. Frame 6 of 12 is 0.5, so a new period of 800 ms starts
// at 400.
void cWhiteWolf::TurnKeepingPhase(int from, int to)
{
    const Core::cAnimationPlayer& old = Player(WhiteWolfAction::Move, from);
    Core::cAnimationPlayer& next = Player(WhiteWolfAction::Move, to);
    const int32_t frames = old.FrameCount();
    const float fraction =
        frames > 0 ? static_cast<float>(old.GetFrame()) / static_cast<float>(frames) : 0.0f;
    next.timer.Start(static_cast<int32_t>(fraction * static_cast<float>(next.timer.period)));
    direction = to;
}

// Until ++stage, stage is the index of the run just ended, and the support, flip and price are all
// read with it. After it, stage names the next run, and its target decides between another paid
// stage and lying down.
void cWhiteWolf::Arrive()
{
    StopEffect(0);
    SetSupportOffset(0, stage >= 0 && stage < kWhiteWolfStages ? wolfSupports[stage] : gPoint{});
    const bool before = stage == 0 ? isFlipX : flips[stage - 1];
    const bool after = flips[stage];
    // A change of flip mirrors the focus marker about the wolf's x: with the wolf at 100 and the
    // marker at 120, it moves to 2 * 100 - 120 = 80.
    if (before != after)
        if (cObject* marker = FindChildByName(kFocusMarkerChild))
            marker->SetPosition(gPointF{2.0f * x - marker->x, marker->y});
    SetFlipX(after);
    operationTable.costs[OperationKind::Repair][ResourceKind::Food] = prices[stage];
    ++stage;
    // The stage count is tested first. With targets 0 and 1 set and 2 unset, the second arrival
    // makes stage 2, finds (0, 0) and ends the journey.
    if (stage >= kWhiteWolfStages || (Target(stage).x == 0 && Target(stage).y == 0)) {
        Close();
        OpenFogArea(0, 0);
        SetActionAnimation(WhiteWolfAction::LieDown, direction, 0);
        obstacleRunTimer(idleTimer, Player(WhiteWolfAction::LieDown, direction).timer.period);
        return;
    }
    Howl(true);
    // Undoes the Close of OnOperationComplete, so the next stage can be ordered.
    closed = false;
}

bool cWhiteWolf::Update(int dt)
{
    if (action == WhiteWolfAction::Move) {
        walker.follower.SetSpeed(kWhiteWolfRunSpeed);
        const int before = direction;
        // Step has already changed walker.direction on return, while direction still names the set
        // being shown; the difference between them is the turn to carry over.
        const WalkerStep step = walker.Step(*this, dt);
        if (step == WalkerStep::Waypoint && walker.direction != before)
            TurnKeepingPhase(before, walker.direction);
        if (step == WalkerStep::Ended)
            Arrive();
        if (gFog)
            gFog->RevealEllipse(true,
                                gPoint{static_cast<int32_t>(std::lround(x)) + gameSideOffset(),
                                       static_cast<int32_t>(std::lround(y))},
                                kWhiteWolfFogRadius, kWhiteWolfFogRadius);
    }
    if (startMoveTimer.Update(dt)) {
        action = WhiteWolfAction::Move;
        walker.Show(*this);
        direction = walker.direction;
        // Runs are shown unflipped; Arrive sets the flip of the resting place.
        SetFlipX(false);
        StartEffect(0);
    }
    wolfSounds.Update(dt);
    return cSubjectObject::Update(dt);
}

void cWhiteWolf::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    gPoint at{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
    // The walk height lifts the drawn wolf but not the sign. At y 300 with a height of 20 the
    // screen point is 280 plus the context's offset, and DrawSign below adds the 20 back.
    const int32_t raised = gMap ? static_cast<int32_t>(gMap->GetWalkHeightAt(at)) : 0;
    DrawFrame(context, &Player(action, direction), 0, -raised);
    at.y -= raised;
    const gPoint screen{at.x + gameSideOffset() + context->x, at.y + context->y};
    if (effects[0]) {
        // The run's particles are born at its feet as it runs, and stay where they were born.
        effects[0]->SetPosition(static_cast<float>(screen.x), static_cast<float>(screen.y));
        effects[0]->Render();
    }
    if ((action == WhiteWolfAction::Stay || action == WhiteWolfAction::Howl) && !IsHidden())
        DrawSign(gPoint{screen.x + boundX - boundXS, screen.y + raised + boundY - boundYS});
}

void cWhiteWolf::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kWhiteWolfChildScript, size);
}

bool cWhiteWolf::WantsWorkerFromHome()
{
    return true;
}

bool cWhiteWolf::IsOperable()
{
    return true;
}

bool cWhiteWolf::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                  Game::cResources*)
{
    return creatureRepairCost(*this, cost);
}

void cWhiteWolf::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

} // namespace Map
