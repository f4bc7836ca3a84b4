// The witch's cut scenes of levels 1 and 33.
#include "game/objects/creatures/witches/cWitchCutScene.h"

#include "core/anim/cAnimationManager.h"
#include "core/fx/cSimplePyro.h"
#include "game/fx/cBezierPyro.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/witches/witchScene.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// The index is the slot number the constructor loads each animation into, so the order has to
// agree with the WITCHSCENE_SLOT values.
constexpr const char* kWitchSceneSlotNames[3] = {"Witch_idle_w", "Witch_laugh_w",
                                                  "Witch_cast_w"};
// These count runs of the idle slot, not milliseconds. With an idle slot of 1500 ms the first wait
// lasts 3000 ms and the last one 9000 ms.
constexpr int32_t kWitchSceneFirstIdles = 2;
constexpr int32_t kWitchSceneLastIdles = 6;

// The two scripts send the ball from opposite sides: the start offset is the same distance with
// the sign reversed. Only the second one mirrors her and posts an event when she leaves.
constexpr sWitchSceneScript kWitch1Script = {"Witch_1lvl", "WitchFireball", "Totem11",
                                             -kWitchSceneBallStartDx, false, false};
constexpr sWitchSceneScript kWitch33Script = {"Witch_33lvl", "WitchIceball", "IceHeart1",
                                              kWitchSceneBallStartDx, true, true};

} // namespace

cWitchCutScene::cWitchCutScene(const sWitchSceneScript& sceneScript) : script(sceneScript)
{
    SetFlag(OBJECT_CLICKABLE, false);
    stateTimer.Stop();
    flightTimer.Stop();
    castTimer.Stop();
    for (int slot = 0; slot < 3; ++slot)
        SetAnimationSlot(slot, Core::gAnimationManager.Get(kWitchSceneSlotNames[slot]));
    // Both effects are created here and released in the destructor. The other methods check them
    // for null before use, so keep those checks when adding code.
    appear = new FxManager::cSimplePyro("WitchAppear");
    ball = new FxManager::cBezierPyro(script.ballEffect);
}

cWitchCutScene::~cWitchCutScene()
{
    witchDeleteEffect(appear);
    witchDeleteFlight(ball);
}

bool cWitchCutScene::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    // The sounds depend on the script's section and are loaded only after the object itself has
    // loaded.
    sounds.Load(kWitchSoundsFile, script.soundSection);
    return true;
}

void cWitchCutScene::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    obstacleRunTimer(stateTimer, kWitchSceneAppearMs);
    SetAnimation(WITCHSCENE_SLOT_IDLE, false);
    witchStartEffectAt(appear, gPointF{x, y});
    // The target's position is read once at link time, and the flight path is built from it. A
    // target that moves later would not be followed.
    target = witchObjectPoint(script.targetName);
    const gPointF start{x + script.ballStartDx, y};
    // This only prepares the curve, from beside her over a lifted middle point to the target. The
    // ball starts when castTimer ends in Update.
    witchSetFlight(ball, start, witchMidPoint(gPointF{x, y}, target, kWitchSceneBallLift), target,
                   kWitchSceneFlightMs);
    sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
}

bool cWitchCutScene::Update(int dt)
{
    if (appear)
        appear->Update(static_cast<float>(dt));
    if (ball)
        ball->Update(static_cast<float>(dt));
    sounds.Update(dt);
    if (stateTimer.Update(dt)) {
        // The end of Leaving is handled here and not in NextState, because the object is removed
        // and Update must return at once, without running the timers below or cObject::Update.
        if (state == WitchSceneState::Leaving) {
            if (script.postsLeaving)
                gamePostEvent(GameEvent::Witch33Step);
            Remove();
            return true;
        }
        NextState();
    }
    // Landing is checked before launching. The flight timer started by the block below thus gets
    // its first dt in the next tick, and the flight isn't cut short by the launch tick.
    if (flightTimer.Update(dt)) {
        // The named target is told of the hit when the flight time is over. The timer decides
        // this, not the ball's position, so timer and path both use kWitchSceneFlightMs.
        witchPostCast(script.targetName);
        if (ball)
            ball->Stop(false);
    }
    if (castTimer.Update(dt)) {
        if (ball)
            ball->Start();
        obstacleRunTimer(flightTimer, kWitchSceneFlightMs);
        sounds.Play(2, static_cast<int32_t>(x), 0, 1.0f);
    }
    return cObject::Update(dt);
}

void cWitchCutScene::NextState()
{
    // The idle length is taken up front because two cases need it while another slot may be
    // showing.
    const int32_t idle = creatureSlotLength(*this, WITCHSCENE_SLOT_IDLE);
    switch (state) {
    case WitchSceneState::Appearing:
        // Each case starts the timer for the state it enters, not for the one it leaves. The idle
        // slot has been current since the level link, so no SetAnimation is needed here.
        obstacleRunTimer(stateTimer, kWitchSceneFirstIdles * idle);
        state = WitchSceneState::FirstIdle;
        break;
    case WitchSceneState::FirstIdle:
        obstacleRunTimer(stateTimer, creatureSlotLength(*this, WITCHSCENE_SLOT_LAUGH));
        SetAnimation(WITCHSCENE_SLOT_LAUGH, false);
        sounds.Play(1, static_cast<int32_t>(x), 0, 1.0f);
        state = WitchSceneState::Laughing;
        break;
    case WitchSceneState::Laughing:
        obstacleRunTimer(stateTimer, creatureSlotLength(*this, WITCHSCENE_SLOT_CAST));
        SetAnimation(WITCHSCENE_SLOT_CAST, false);
        // This timer runs alongside stateTimer: the ball leaves a fixed delay into the cast, and
        // its flight may go on after she has returned to idle.
        obstacleRunTimer(castTimer, kWitchSceneBallDelayMs);
        state = WitchSceneState::Casting;
        break;
    case WitchSceneState::Casting:
        obstacleRunTimer(stateTimer, kWitchSceneLastIdles * idle);
        SetAnimation(WITCHSCENE_SLOT_IDLE, false);
        state = WitchSceneState::LastIdle;
        break;
    case WitchSceneState::LastIdle:
        // The smoke is triggered as the last idle ends. She stays for kWitchSceneLeaveMs more
        // before Update removes her.
        witchPostCast("EvilSmoke1");
        obstacleRunTimer(stateTimer, kWitchSceneLeaveMs);
        state = WitchSceneState::Leaving;
        break;
    case WitchSceneState::Leaving:
        break;
    }
}

void cWitchCutScene::Draw(const sDrawContext* context)
{
    if (IsHidden() || !mapContextUsable(context))
        return;
    // While she is appearing only the effect is drawn, and the witch herself shows from FirstIdle
    // on.
    if (state != WitchSceneState::Appearing) {
        const bool savedFlip = isFlipX;
        // The flip is reversed for this one drawing and then restored, so the object's own setting
        // survives. Without the restore she would turn round with every frame.
        if (script.drawnMirrored)
            isFlipX = !isFlipX;
        creatureDrawCurrent(*this, context);
        isFlipX = savedFlip;
    }
    if (appear)
        appear->Render();
    if (ball)
        ball->Render();
}

cWitch_1lvl::cWitch_1lvl() : cWitchCutScene(kWitch1Script) {}

cWitch_33lvl::cWitch_33lvl() : cWitchCutScene(kWitch33Script) {}

} // namespace Map
