// The arm door: opening, the close timeout, the crossing watches and closing again.
#include "game/objects/obstacles/cArmDoor.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/fx/fxObjectDraw.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/objects/obstacles/cArm.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <initializer_list>

namespace Map {

namespace {

// Runs the door as a cycle on two timers: Open starts both the animation and the close timer, and
// Update takes the door from opening through open, waiting and closing back to closed. It leaves
// the waiting state only when the watch reports both ways empty and passers is 0, so registered
// persons and counted events hold it open. The arm is told when closing begins, and its state is
// read again when the door is shut. Once finished is set, no new closing starts.
constexpr const char* kDoorSoundsFile = "data/obstacles/sounds.ini";
constexpr int kDoorOpenSound = 0;
constexpr int kDoorCloseSound = 1;

} // namespace

bool cArmDoor::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kDoorSoundsFile, "ArmDoor");
    closeTimeout = iniGetInt(file, section, "closeTimeout", 0);
    effectName.Set(iniGetString(file, section, "effectName", ""));
    effectOffsetX = Core::LimitCoord(iniGetInt(file, section, "effectOffsetX", 0));
    effectOffsetY = Core::LimitCoord(iniGetInt(file, section, "effectOffsetY", 0));
    return true;
}

void cArmDoor::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    if (effectName.c_str()[0]) {
        if (effects[0])
            effects[0]->Delete();
        effects[0] = new FxManager::cSimplePyro(effectName.c_str());
    }
}

void cArmDoor::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    // These are the types handled by the switch in OnEvent; a case added there needs its type
    // subscribed here unless the subject already does it.
    for (int type : {GameEvent::AllTasksCompleted, GameEvent::IndirectStarted,
                     GameEvent::IndirectCompleted, GameEvent::MermanUnderwaterStep,
                     GameEvent::SuperBonusTaken})
        registry->Subscribe(type, this);
}

void cArmDoor::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    switch (event.type) {
    case GameEvent::AllTasksCompleted:
        finished = true;
        if (doorState == DOOR_CLOSED) {
            // Must come before Open, which would otherwise start the close timer with the loaded
            // timeout.
            closeTimeout = -1;
            Open(nullptr);
            if (HasFlag(OBJECT_OBSTACLE))
                SetObstacle(false);
        }
        break;
    case GameEvent::IndirectStarted:
    case GameEvent::MermanUnderwaterStep:
        // Counts work in progress: two starts and one completion leave passers at 1, and a waiting
        // door stays open until the second completion brings it to 0.
        ++passers;
        break;
    case GameEvent::IndirectCompleted:
    case GameEvent::SuperBonusTaken:
        --passers;
        break;
    default:
        break;
    }
}

cArm* cArmDoor::Arm() const
{
    return armId != -1 && gMap ? dynamic_cast<cArm*>(gMap->FindById(armId)) : nullptr;
}

StartAnswer cArmDoor::TryStartOperation(bool)
{
    if (cArm* arm = Arm()) {
        // gMap needs no test here, because Arm returns null without a map.
        if (auto* marker = dynamic_cast<Icon::cObjectHintMarker*>(
                gMap->FindByType("icon", "objectHintMarker")))
            marker->AddTarget(arm->id, true);
        arm->SetHighlight(true);
    }
    return StartAnswer::Allowed;
}

void cArmDoor::StartSlot(bool reverse)
{
    Core::cAnimationPlayer& slot = anims[0];
    slot.SetFlag(Core::ANIM_REVERSE, reverse);
    SetAnimation(0, false);
    // The timer takes the period of slot 0, so it runs out when the slot has played in either
    // direction; Update uses that moment to end the opening or closing.
    animTimer.SetPeriod(anims[0].timer.period);
    animTimer.Start(0);
}

void cArmDoor::Open(cArm* arm)
{
    // A call during closing is dropped, armId included; Update makes up for it by checking the arm
    // when the door is shut.
    if (doorState != DOOR_CLOSED)
        return;
    armId = arm ? arm->id : -1;
    // The timeout counts from the start of the opening, not its end: with 8000 ms and an opening
    // of 1000 ms, the door stands fully open for 7000 ms before it waits to close.
    if (closeTimeout > 0) {
        closeTimer.SetPeriod(closeTimeout);
        closeTimer.Start(0);
    }
    doorState = DOOR_OPENING;
    StartEffect(0);
    StartSlot(false);
    SetObstacle(false);
    soundSet.Play(kDoorOpenSound, static_cast<int32_t>(x), 0, 1.0f);
}

bool cArmDoor::Update(int dt)
{
    soundSet.Update(dt);
    // Both watches run before the closing test below, so that WaysEmpty reflects this step's
    // crossings.
    OnPersonAfterHit();
    WatchPersonsOnWayOut();
    if (animTimer.Update(dt)) {
        if (doorState == DOOR_OPENING) {
            doorState = DOOR_OPEN;
            StopEffect(0);
        } else if (doorState == DOOR_CLOSING) {
            doorState = DOOR_CLOSED;
            StopEffect(0);
            // Pulled, or the level done, while closing: it opens again once shut.
            cArm* arm = Arm();
            // OnDoorClosed set the arm to ready when closing began, so ARM_PULLED here means a new
            // pull since then. Open accepts the call because doorState is already DOOR_CLOSED.
            if (arm && arm->armState == ARM_PULLED)
                Open(arm);
            else if (finished)
                Open(nullptr);
        }
    }
    if (!finished && doorState == DOOR_WAITING && watch.WaysEmpty() && passers == 0) {
        doorState = DOOR_CLOSING;
        StartEffect(0);
        StartSlot(true);
        // The arm is released at the start of closing, not the end, so it can be pulled again
        // while the door is still moving.
        if (cArm* arm = Arm())
            arm->OnDoorClosed();
        SetObstacle(true);
        soundSet.Play(kDoorCloseSound, static_cast<int32_t>(x), 0, 1.0f);
    }
    // Runs after the closing test, so a door that starts waiting in this step can close in the
    // next update at the earliest.
    if (closeTimer.Update(dt) && doorState == DOOR_OPEN)
        doorState = DOOR_WAITING;
    return cSubjectObject::Update(dt);
}

bool cArmDoor::UpdateAfterLevelEnd(int dt)
{
    UpdateAnimation(dt);
    Update(dt);
    return UpdateAnimation(dt);
}

void cArmDoor::DrawStill(const sDrawContext* context, int32_t frame)
{
    Core::cAnimationPlayer& slot = anims[0];
    slot.SetFlag(Core::ANIM_FLIP_X, isFlipX);
    const gPoint point{gameSideOffset() + static_cast<int32_t>(x) + context->x,
                       static_cast<int32_t>(y) + context->y};
    slot.DrawFrameScaled(point, gPointF{context->scaleX, context->scaleY}, frame);
    if (IsHighlighted() && context->alpha == 255) {
        Core::sAnimationDrawParams params;
        params.position = &point;
        params.state = drawState;
        params.color = overlayColor;
        params.frame = frame;
        params.scaleX = objectScale;
        params.scaleY = objectScale;
        slot.DrawWithTransform(params);
    }
}

void cArmDoor::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    if (doorState == DOOR_CLOSED)
        DrawStill(context, 0);
    else if (doorState == DOOR_OPEN)
        DrawStill(context, anims[0].FrameCount() - 1);
    else
        cSubjectObject::Draw(context);
    fxRenderAtScreenPoint(effects[0], *context, gPoint{effectOffsetX, effectOffsetY});
}

void cArmDoor::SetCloseTimeout(int32_t ms)
{
    // Takes effect at the next Open; a close timer already running keeps its period.
    closeTimeout = ms;
}

int32_t cArmDoor::GetCloseTimeout()
{
    return closeTimeout;
}

bool cArmDoor::IsWaitingToClose()
{
    return doorState == DOOR_WAITING;
}

void cArmDoor::AddPersonOnWayOut(cPerson* person)
{
    if (person)
        watch.Add(person->id, CROSSING_WAY_OUT);
}

void cArmDoor::AddPersonOnWayHome(cPerson* person)
{
    if (person)
        watch.Add(person->id, CROSSING_WAY_HOME);
}

void cArmDoor::OnPersonAfterHit()
{
    const int32_t crossed = watch.WatchWayHome(*this);
    if (crossed != -1 && gameDebugSwitch(DebugSwitch::Game_Log_On_Playback))
        dbgLogPrintf(0, "[OnPersonAfterHit] %d", crossed);
}

void cArmDoor::WatchPersonsOnWayOut()
{
    watch.WatchWayOut(*this);
}

bool cArmDoor::ContainsPerson(int32_t personId, int list)
{
    return watch.Contains(personId, list);
}

void cArmDoor::RemovePerson(int32_t personId, int list)
{
    watch.Remove(personId, list);
}

void cArmDoor::SetArm(cArm* arm)
{
    armId = arm ? arm->id : -1;
}

} // namespace Map
