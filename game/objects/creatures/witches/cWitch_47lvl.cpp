// The witch of level 47: her fireballs, her flight to her place, the two records of her order
// and her defeat.
#include "game/objects/creatures/witches/cWitch_47lvl.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "engine/base/strText.h"
#include "game/fx/cBezierPyro.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cWorkersController.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/witches/witchScene.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"
#include "core/util/debugSwitches.h"

#include <cmath>

namespace Map {

namespace {

// Drives a boss through modes on one stateTimer: each expiry in Update picks the next mode, while
// events and the player's order push her into casting, flight or defeat from outside. Both flights
// share flightStart, target and the curve at the end of Update, so whoever starts one must set
// these first. An order runs two records side by side, the inherited operation and exorcistOp, and
// it is the end of exorcistOp that leads to Beaten. animBase selects the set of slots she idles
// and casts with, and changes once, when she lands.
constexpr const char* kWitch47ChildScript = "data/bonus/icons.ini";
constexpr const char* kWitch47SoundsSection = "Witch_47lvl";
constexpr int kWitch47WalkAction = 2;
constexpr int kWitch47WorkAction = 8;
constexpr int kWitch47ReleaseMode = 2;
constexpr float kWitch47FlightLift = 200.0f;
constexpr float kWitch47BallLift = 100.0f;
constexpr int32_t kWitch47FogA = 2000;
constexpr int32_t kWitch47FogB = 50;
constexpr uint32_t kWitch47DebugColour = 0xFFFF00FFu;

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t witch47Nearest(float v)
{
    return static_cast<int32_t>(std::lround(v));
}

// Called on each record just before its Start, so that the warrior's and the exorcist's orders run
// with the same settings.
void witch47SetOrder(Game::cOperation& record)
{
    record.deliver = true;
    record.walkAction = kWitch47WalkAction;
    record.workAction = kWitch47WorkAction;
    record.releaseMode = kWitch47ReleaseMode;
}

} // namespace

cWitch_47lvl::cWitch_47lvl()
{
    SetFlag(OBJECT_CLICKABLE, false);
    // exorcistOp is her own extra record, so she ties it to herself here and frees its worker list
    // in the destructor.
    exorcistOp.subjectInterface = this;
    stateTimer.Stop();
    exorcistDelay.Stop();
    batsTimer.Stop();
    // The bats use slot 0 of the inherited effects array; both flights start and stop this same
    // effect.
    effects[0] = new FxManager::cSimplePyro("WitchBatsExplosion");
    for (sFireball& fireball : fireballs) {
        fireball.effect = new FxManager::cBezierPyro("WitchFireball");
        fireball.timer.Stop();
    }
}

cWitch_47lvl::~cWitch_47lvl()
{
    for (sFireball& fireball : fireballs)
        witchDeleteFlight(fireball.effect);
    exorcistOp.FreeWorkerList();
}

bool cWitch_47lvl::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    target.x = static_cast<float>(Core::LimitCoord(iniGetInt(file, section, "targetX", 0)));
    target.y = static_cast<float>(Core::LimitCoord(iniGetInt(file, section, "targetY", 0)));
    sounds.Load(kWitchSoundsFile, kWitch47SoundsSection);
    return true;
}

void cWitch_47lvl::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    // Her name is the section written to, so without a name or a file there is nowhere to put the
    // keys.
    if (!file || !*file || name.Length() == 0)
        return;
    // The target is stored in whole units, matching the integers LoadFromIni reads back; any
    // fraction is dropped.
    iniSetInt(file, name.c_str(), "targetX", static_cast<int32_t>(target.x), false);
    iniSetInt(file, name.c_str(), "targetY", static_cast<int32_t>(target.y), false);
    iniSetString(file, name.c_str(), "childScript", kWitch47ChildScript, false);
}

void cWitch_47lvl::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kWitch47ChildScript, size);
}

void cWitch_47lvl::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    registry->Subscribe(GameEvent::WolvesAppear, this);
    registry->Subscribe(GameEvent::DrivenAway, this);
}

void cWitch_47lvl::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::WolvesAppear) {
        for (sFireball& fireball : fireballs) {
            if (fireball.effect && fireball.effect->IsStopped(true)) {
                // The first stopped ball is taken and the loop left, so one event launches at most
                // one fireball.
                Launch(fireball, gPoint{event.x, event.y});
                return;
            }
            sounds.Play(1, static_cast<int32_t>(x), 0, 1.0f);
        }
    } else if (event.type == GameEvent::DrivenAway &&
               (event.nameId == mapNameId("Necro_SE1") || event.nameId == mapNameId("Necro_SE2"))) {
        // Counts matching events, whichever of the two names they carry. The test is for exactly
        // 2, so a third event raises the count to 3 and does not start the flight again.
        if (++necroCount == 2)
            StartFlight();
    }
}

// Only prepares the ball: the path is fixed now from her present position, and Update starts the
// effect when the ball's timer runs out 1000 ms later. With the 1000 ms flight it arrives about
// 2000 ms after the event.
void cWitch_47lvl::Launch(sFireball& fireball, gPoint at)
{
    obstacleRunTimer(fireball.timer, kWitch47FireballDelayMs);
    const gPointF end{static_cast<float>(at.x), static_cast<float>(at.y)};
    // The control point is the middle of the path, lifted by 100. From (600, 200) to (400, 500)
    // the middle is (500, 350), so the control point is (500, 250).
    const gPointF control{
        static_cast<float>(at.x + witch47Nearest((x - end.x) / 2.0f)),
        static_cast<float>(at.y + witch47Nearest((y - end.y) / 2.0f)) - kWitch47BallLift};
    witchSetFlight(fireball.effect, gPointF{x, y}, control, end, kWitch47FireballFlightMs);
    mode = 2;
    // Slot 2 before she has landed, slot 6 after.
    PlaySlot(animBase + WITCH47_SLOT_CAST);
}

void cWitch_47lvl::StartFlight()
{
    mode = 3;
    obstacleRunTimer(stateTimer, kWitch47FlightMs);
    SetAnimation(WITCH47_SLOT_FLIGHT, false);
    // Must be saved before the SetPosition calls below: it puts her back after the visit to the
    // target and is also where the flight curve begins.
    flightStart = gPointF{x, y};
    StartEffect(0);
    // The path grid blocks her place while she flies there.
    SetObstacle(false);
    SetPosition(target);
    SetObstacle(true);
    SetPosition(flightStart);
    gamePostEvent(GameEvent::Witch47Step);
}

void cWitch_47lvl::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    Idle(6, 4.0f);
    SetAnimation(WITCH47_SLOT_IDLE, false);
}

// Adds a rounded random share of spread to minLengths and idles for that many whole runs of the
// idle animation, so the loop is not cut midway. With 6 and 4.0, a draw of 0.6 gives 2.4, rounded
// to 2, hence 8 lengths.
void cWitch_47lvl::Idle(int32_t minLengths, float spread)
{
    mode = 0;
    const int32_t lengths = witch47Nearest(Random::getf(1.0f, false) * spread) + minLengths;
    obstacleRunTimer(stateTimer, lengths * creatureSlotLength(*this, animBase));
    SetAnimation(animBase, false);
}

// The timer gets the length of the slot's animation, so Update chooses the next mode when it has
// played through once.
void cWitch_47lvl::PlaySlot(int slot)
{
    obstacleRunTimer(stateTimer, creatureSlotLength(*this, slot));
    SetAnimation(slot, false);
}

void cWitch_47lvl::RequestWorkers()
{
    operation.AssignWorker(this, mapNameId("Warrior"), WantsWorkerFromHome(), 1, -1);
    // The exorcist is not requested here: when this delay runs out, Update assigns him to
    // exorcistOp.
    obstacleRunTimer(exorcistDelay, kWitch47ExorcistDelayMs);
}

bool cWitch_47lvl::WaitsForAllWorkers()
{
    return true;
}

bool cWitch_47lvl::HasEnoughWorkers(bool all)
{
    if (!gWorkersController)
        return false;
    // Both kinds are needed: one missing kind is enough to refuse, however many there are of the
    // other. Without a workers controller the answer is also no.
    for (const char* kind : {"Warrior", "Exorcist"}) {
        const int32_t kindId = mapNameId(kind);
        const int count = all ? gWorkersController->CountWorkers(kindId)
                              : gWorkersController->CountFreeWorkers(kindId, false);
        if (count < 1)
            return false;
    }
    return true;
}

bool cWitch_47lvl::IsOperable()
{
    return true;
}

// Only the cost is filled in; the other two resource sets are left untouched.
bool cWitch_47lvl::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return creatureKindCost(*this, OperationKind::GetResource, cost);
}

void cWitch_47lvl::GetHintKeys(const char** title, const char** spend, const char** get)
{
    creatureSpendHintKeys(*this, OperationKind::GetResource, title, spend, get);
}

StartAnswer cWitch_47lvl::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // A call not made by the player gets the base's answer and starts nothing, even when that
    // answer is Allowed.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::GetResource))
        return StartAnswer::Refused;
    const int kind = OperationKind::GetResource;
    const int32_t duration = operationTable.ScaledTime(kind);
    witch47SetOrder(operation);
    operation.Start(-1, kind, duration, operationTable.Cost(kind));
    witch47SetOrder(exorcistOp);
    // Same kind and duration as the warrior's record but an empty cost, so the price is not
    // entered twice.
    exorcistOp.Start(-1, kind, duration, Game::cResources{});
    ShowSign(true);
    SetOrdered(false);
    Close();
    return StartAnswer::Started;
}

bool cWitch_47lvl::OnWorkerArrived(int32_t personId)
{
    if (personId == -1)
        return false;
    // Both records are offered the same person. The call has to come before the state test,
    // because the state is wanted as it stands after this arrival.
    const bool warriorIn =
        operation.OnWorkerArrived(personId) && operation.state == Game::OperationState::Arrived;
    const bool exorcistIn =
        exorcistOp.OnWorkerArrived(personId) && exorcistOp.state == Game::OperationState::Arrived;
    if (gMap && warriorIn)
        gMap->SpawnEffect("WarriorAttack", layer, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y) + 1});
    if (gMap && exorcistIn)
        gMap->SpawnEffect("ExorcistSpell", layer, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y) + 2});
    // An arrival that completes neither record's arriving phase is answered with false and leaves
    // the hint alone.
    if (!warriorIn && !exorcistIn)
        return false;
    if (cObject* hint = FindHintChild(); hint && !hint->IsHidden())
        hint->SetHidden(true);
    return true;
}

// The bats start 800 ms into this mode, 200 ms before the 1000 ms timer sends her off. With 3000
// ms of flight and 2000 ms of waiting, she is removed about 6000 ms after this call.
void cWitch_47lvl::Beaten()
{
    OpenFogArea(kWitch47FogA, kWitch47FogB);
    mode = 4;
    obstacleRunTimer(stateTimer, kWitch47BeatenMs);
    obstacleRunTimer(batsTimer, kWitch47BatsDelayMs);
    SetAnimation(animBase + WITCH47_SLOT_CAST, false);
    gamePostEvent(GameEvent::Witch47FlewAway);
}

bool cWitch_47lvl::Update(int dt)
{
    exorcistOp.Update(dt);
    if (stateTimer.Update(dt)) {
        if (mode == 0) {
            mode = 1;
            PlaySlot(animBase + WITCH47_SLOT_GESTURE);
            sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        } else if (mode == 1 || mode == 2 || mode == 3) {
            // Landing: she becomes clickable and switches to the second animation set. animBase
            // must change before Idle below, which reads it for both the slot and its length.
            if (mode == 3) {
                SetFlag(OBJECT_CLICKABLE, true);
                animBase = WITCH47_SET_LANDED;
                StopEffect(0);
                --layer;
            }
            // From here on she idles longer than at the start of the level: at least 20 lengths,
            // with up to 10 more.
            Idle(20, 10.0f);
        } else if (mode == 4) {
            mode = 5;
            obstacleRunTimer(stateTimer, kWitch47FlightMs);
            SetAnimation(WITCH47_SLOT_FLIGHT, false);
            flightStart = gPointF{x, y};
            SetFlag(OBJECT_CLICKABLE, false);
            // The exit replaces her place as target, so the flight code below serves both flights
            // unchanged.
            target = kWitch47Exit;
            SetObstacle(false);
            HideChildren();
            // Closed, unclickable and with her children hidden, she leaves nothing to order during
            // the flight; the layer lowered at landing is raised again.
            closed = true;
            ++layer;
        } else if (mode == 5) {
            mode = 6;
            StopEffect(0);
            // She stays on the map for 2000 ms after the bats are told to stop, and only then is
            // removed.
            obstacleRunTimer(stateTimer, kWitch47VanishMs);
        } else if (mode == 6) {
            Remove();
        }
    }
    if (batsTimer.Update(dt))
        StartEffect(0);
    if (exorcistDelay.Update(dt))
        exorcistOp.AssignWorker(this, mapNameId("Exorcist"), WantsWorkerFromHome(), 1, -1);
    if (exorcistOp.state == Game::OperationState::Finished)
        Beaten();
    if (effects[0]) {
        // The effect is placed in screen coordinates, so her map point is converted in each Update
        // and the bats follow her.
        const gPointF at = witchScreenPoint(gPointF{x, y});
        effects[0]->SetPosition(at.x, at.y);
    }
    if ((mode == 3 || mode == 5) && stateTimer.period > 0) {
        // A quadratic curve over the timer's progress: t = 0 gives flightStart, t = 1 the target.
        // Halfway, the weights are 0.25, 0.5 and 0.25, so x values of 100, 300 and 500 give 25 +
        // 150 + 125 = 300. The period test above guards the division.
        const float t = static_cast<float>(stateTimer.value) / static_cast<float>(stateTimer.period);
        const gPointF c = witchMidPoint(flightStart, target, kWitch47FlightLift);
        const float u = 1.0f - t;
        mapMoveSubjectGroup(this, gPointF{u * u * flightStart.x + 2.0f * t * u * c.x + t * t * target.x,
                                          u * u * flightStart.y + 2.0f * t * u * c.y + t * t * target.y});
    }
    for (sFireball& fireball : fireballs) {
        if (fireball.effect)
            fireball.effect->Update(static_cast<float>(dt));
        // The end of the launch delay: the ball prepared by Launch sets off now.
        if (fireball.timer.Update(dt)) {
            if (fireball.effect)
                fireball.effect->Start();
            sounds.Play(1, static_cast<int32_t>(x), 0, 1.0f);
        }
    }
    return cSubjectObject::Update(dt);
}

void cWitch_47lvl::Draw(const sDrawContext* context)
{
    if (IsHidden() || !mapContextUsable(context))
        return;
    if (mode == 3) {
        if (effects[0])
            effects[0]->Render();
        // Calls the object's drawing directly, bypassing the subject's, while she flies in.
        cObject::Draw(context);
    } else if (mode == 5) {
        if (effects[0])
            effects[0]->Render();
    } else {
        cSubjectObject::Draw(context);
    }
    for (sFireball& fireball : fireballs)
        if (fireball.effect)
            fireball.effect->Render();
}

void cWitch_47lvl::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (!mapContextUsable(context) || !gameDebugSwitch(DebugSwitch::Game_Map_Show_Object_Bound))
        return;
    const int dx = gameSideOffset() + context->x;
    const int dy = context->y;
    const int tx = static_cast<int>(target.x) + dx;
    const int ty = static_cast<int>(target.y) + dy;
    grDrawLine(static_cast<int>(x) + dx, static_cast<int>(y) + dy, tx, ty, kWitch47DebugColour);
    // The square reaches 4 pixels each way from the target: one at (100, 100) is framed from 96 to
    // 104, before the screen offset.
    grDrawRect(tx - 4, ty - 4, tx + 4, ty + 4, kWitch47DebugColour);
}

void cWitch_47lvl::EditSupportPoint(int key, gPoint mapPoint)
{
    cSubjectObject::EditSupportPoint();
    // Other keys leave the target as it is. The new place reaches the level file through
    // SaveToIni.
    if (key == '1')
        target = gPointF{static_cast<float>(mapPoint.x), static_cast<float>(mapPoint.y)};
}

} // namespace Map
