// The witch of level 8: her two casts at the fires.
#include "game/objects/creatures/witches/cWitch_8lvl.h"

#include "core/anim/cAnimationManager.h"
#include "core/fx/cSimplePyro.h"
#include "game/fx/cBezierPyro.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/witches/witchScene.h"
#include "game/objects/obstacleShared.h"

#include <cstdio>

namespace Map {

namespace {

// Plays a fixed scene: the witch glides in, laughs, casts twice and glides out. stateTimer paces
// the states through NextState, castTimer releases the ball inside a cast, and a separate hit
// timer for each ball brings on Hit when it arrives. Update checks these timers in a deliberate
// order and then moves her by the state just reached. The array below is indexed by slot number,
// so its order must match the WITCH8_SLOT constants.
constexpr const char* kWitch8SlotNames[4] = {"FlyingWitch_move", "FlyingWitch_cast8",
                                             "FlyingWitch_cast8a", "FlyingWitch_laugh"};
// Numbers of the fires each ball strikes; together the two lists name 1 to 8 once each.
constexpr int kWitch8FirstHit[4] = {3, 4, 5, 8};
constexpr int kWitch8SecondHit[4] = {1, 2, 6, 7};
constexpr float kWitch8BallLift = 100.0f;

} // namespace

// Static, so one drift is shared by all instances and outlives each of them; OnLevelLoaded
// therefore sets it back to the start value.
gPointF cWitch_8lvl::drift{kWitch8DriftStart, kWitch8DriftStart};

cWitch_8lvl::cWitch_8lvl()
{
    SetFlag(OBJECT_CLICKABLE, false);
    stateTimer.Stop();
    hitTimer1.Stop();
    hitTimer2.Stop();
    castTimer.Stop();
    for (int slot = 0; slot < 4; ++slot)
        SetAnimationSlot(slot, Core::gAnimationManager.Get(kWitch8SlotNames[slot]));
    areaSpell = new FxManager::cSimplePyro("WitchAreaSpell");
    ball1 = new FxManager::cBezierPyro("WitchFireball");
    ball2 = new FxManager::cBezierPyro("WitchFireball");
    trail = new FxManager::cSimplePyro("WitchAirTrail");
}

cWitch_8lvl::~cWitch_8lvl()
{
    witchDeleteEffect(areaSpell);
    witchDeleteFlight(ball1);
    witchDeleteFlight(ball2);
    witchDeleteEffect(trail);
}

bool cWitch_8lvl::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    sounds.Load(kWitchSoundsFile, "Witch_8lvl");
    return true;
}

void cWitch_8lvl::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    obstacleRunTimer(stateTimer, kWitch8FlightMs);
    witchStartEffectAt(trail, gPointF{x, y});
    SetAnimation(WITCH8_SLOT_MOVE, false);
    drift = gPointF{kWitch8DriftStart, kWitch8DriftStart};
    sounds.Play(0, static_cast<int32_t>(x), kWitch8FlightMs, 1.0f);
}

bool cWitch_8lvl::Update(int dt)
{
    for (FxManager::cSimplePyro* effect : {areaSpell, trail})
        if (effect)
            effect->Update(static_cast<float>(dt));
    for (FxManager::cBezierPyro* ball : {ball1, ball2})
        if (ball)
            ball->Update(static_cast<float>(dt));
    sounds.Update(dt);
    // Hits are handled before Cast, because Hit places its effect at target and Cast overwrites
    // target.
    if (hitTimer1.Update(dt))
        Hit(kWitch8FirstHit);
    if (hitTimer2.Update(dt))
        Hit(kWitch8SecondHit);
    // Checked before stateTimer, so a ball due in the same update as a change of state is still
    // cast for the old state.
    if (castTimer.Update(dt))
        Cast();
    if (stateTimer.Update(dt)) {
        if (state == Witch8State::Leaving) {
            Remove();
            return true;
        }
        NextState();
    }
    Move();
    return cObject::Update(dt);
}

void cWitch_8lvl::Cast()
{
    FxManager::cBezierPyro* ball = nullptr;
    if (state == Witch8State::FirstCast) {
        target = kWitch8Target1;
        // The hit timer runs for exactly the ball's flight time, so the fires are struck as the
        // ball arrives.
        obstacleRunTimer(hitTimer1, kWitch8HitMs);
        ball = ball1;
    } else if (state == Witch8State::SecondCast) {
        target = kWitch8Target2;
        obstacleRunTimer(hitTimer2, kWitch8HitMs);
        ball = ball2;
    }
    if (ball) {
        const gPointF at{x, y};
        // The path starts where she is at this moment, not where the cast began, since she drifts
        // while casting.
        witchSetFlight(ball, at, witchMidPoint(at, target, kWitch8BallLift), target,
                       kWitch8HitMs);
        ball->Start();
    }
    sounds.Play(2, static_cast<int32_t>(x), 0, 1.0f);
}

void cWitch_8lvl::NextState()
{
    switch (state) {
    case Witch8State::GlidingIn:
        state = Witch8State::Laughing;
        obstacleRunTimer(stateTimer, creatureSlotLength(*this, WITCH8_SLOT_LAUGH));
        SetAnimation(WITCH8_SLOT_LAUGH, false);
        if (trail)
            trail->Stop(false);
        sounds.Play(1, static_cast<int32_t>(x), 0, 1.0f);
        break;
    case Witch8State::Laughing:
        state = Witch8State::FirstCast;
        obstacleRunTimer(stateTimer, creatureSlotLength(*this, WITCH8_SLOT_CAST1));
        SetAnimation(WITCH8_SLOT_CAST1, false);
        // The ball leaves kWitch8BallDelayMs into the cast animation; Cast then reads the state to
        // choose the ball and its target.
        obstacleRunTimer(castTimer, kWitch8BallDelayMs);
        break;
    case Witch8State::FirstCast:
        state = Witch8State::SecondCast;
        obstacleRunTimer(stateTimer, creatureSlotLength(*this, WITCH8_SLOT_CAST2));
        SetAnimation(WITCH8_SLOT_CAST2, false);
        obstacleRunTimer(castTimer, kWitch8BallDelayMs);
        break;
    case Witch8State::SecondCast:
        state = Witch8State::Leaving;
        obstacleRunTimer(stateTimer, kWitch8FlightMs);
        SetAnimation(WITCH8_SLOT_MOVE, false);
        if (trail)
            trail->Start();
        sounds.Play(0, static_cast<int32_t>(x), kWitch8FlightMs, 1.0f);
        break;
    case Witch8State::Leaving:
        break;
    }
}

// Takes one step per call, whatever the time passed. She stands still while laughing and shifts
// only sideways during the casts.
void cWitch_8lvl::Move()
{
    if (state == Witch8State::GlidingIn) {
        // The drift shrinks before it is added, so the first step is already the start value times
        // the slowdown, the second times its square.
        drift.x *= kWitch8DriftSlowdown;
        drift.y *= kWitch8DriftSlowdown;
        x += drift.x;
        y += drift.y;
    } else if (state == Witch8State::Leaving) {
        // Leaving continues from whatever drift the glide in left over and changes it by a fixed
        // amount per step.
        drift.x += kWitch8DriftSpeedup;
        drift.y += kWitch8DriftSpeedup;
        x += drift.x;
        y += drift.y;
    } else if (state == Witch8State::FirstCast) {
        x += kWitch8CastStep1;
    } else if (state == Witch8State::SecondCast) {
        x += kWitch8CastStep2;
    }
}

// The array reference makes the compiler insist on exactly four numbers. Each becomes a name, 3
// giving "Fire3", and gets its own posted cast, while the area effect and the sound are played
// once for the whole group.
void cWitch_8lvl::Hit(const int (&fires)[4])
{
    char name[16];
    for (int fire : fires) {
        std::snprintf(name, sizeof name, "Fire%d", fire);
        witchPostCast(name);
    }
    witchStartEffectAt(areaSpell, target);
    sounds.Play(3, static_cast<int32_t>(x), 0, 1.0f);
}

void cWitch_8lvl::Draw(const sDrawContext* context)
{
    if (IsHidden() || !mapContextUsable(context))
        return;
    if (trail) {
        const gPointF at = witchScreenPoint(gPointF{x, y});
        // Set at each drawing, because she moves and the context's offset may change.
        trail->SetPosition(at.x + static_cast<float>(context->x),
                           at.y + static_cast<float>(context->y));
        trail->Render();
    }
    creatureDrawCurrent(*this, context);
    // The casts give the list a single element type, which the braced loop needs. The balls are
    // rendered after her and so appear over her, while the trail lies beneath.
    for (FxManager::cSimplePyro* effect :
         {areaSpell, static_cast<FxManager::cSimplePyro*>(ball1),
          static_cast<FxManager::cSimplePyro*>(ball2)})
        if (effect)
            effect->Render();
}

} // namespace Map
