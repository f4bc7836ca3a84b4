// The ambient creature: its idle and action phases.
#include "game/objects/creatures/cSimpleCreature.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"

namespace Map {

namespace {

// Alternates an idle and an action phase on phaseTimer, which runs beside the animation player's
// own timing. Loading fills the idle range, OnLevelLoaded draws the first period and starts the
// timer, and UpdateAnimation swaps the phase at each expiry. Update does no work, so the creature
// advances only through UpdateAnimation.
constexpr int kCreatureSlotIdle = 0;
constexpr int kCreatureSlotAction = 1;

bool creatureHasAnimation(const cObject& object, int slot)
{
    // Either an id or a sprite marks the slot as filled. The slot is not range-checked here, so
    // the caller must pass a valid one.
    return object.anims[slot].id != 0 || object.anims[slot].sprite != nullptr;
}

} // namespace

cSimpleCreature::cSimpleCreature()
{
    phaseTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cSimpleCreature::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    idlePeriodMin = iniGetInt(file, section, "idlePeriodMin", 0);
    idlePeriodMax = iniGetInt(file, section, "idlePeriodMax", 0);
    actionPeriodMin = iniGetInt(file, section, "actionPeriodMin", 0);
    actionPeriodMax = iniGetInt(file, section, "actionPeriodMax", 0);
    isFlipX = iniGetInt(file, section, "flipX", isFlipX ? 1 : 0) != 0;
    objectScale = static_cast<float>(iniGetFloat(file, section, "scale", 0.0f));
    if (objectScale == 0.0f)
        objectScale = 1.0f;
    return true;
}

void cSimpleCreature::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    phaseTimer.SetPeriod(Random::getPeriod(idlePeriodMin, idlePeriodMax, false));
    phaseTimer.Restart();
    Core::cAnimationPlayer& player = CurrentPlayer();
    const int32_t r = Random::Draw(true, "");
    // Dividing by 32768 turns the draw into a fraction of the period: a period of 1000 and a draw
    // of 16384 start the animation at 500.
    player.Start(static_cast<int32_t>(static_cast<int64_t>(player.timer.period) * r / 32768));
}

bool cSimpleCreature::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    if (phaseTimer.Update(dt)) {
        if (inAction) {
            inAction = false;
            if (currentAnim != kCreatureSlotIdle)
                SetAnimation(kCreatureSlotIdle, false);
            phaseTimer.SetPeriod(Random::getPeriod(idlePeriodMin, idlePeriodMax, false));
        } else {
            inAction = true;
            // Without an animation in slot 1 the phase still flips, but the idle picture stays and
            // the timer repeats the last idle period.
            if (creatureHasAnimation(*this, kCreatureSlotAction)) {
                SetAnimation(kCreatureSlotAction, false);
                phaseTimer.SetPeriod(anims[kCreatureSlotAction].timer.period);
            }
        }
        phaseTimer.Restart();
    }
    return fired;
}

bool cSimpleCreature::Update(int)
{
    return false;
}

void cSimpleCreature::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const bool inRange = currentAnim >= 0 && currentAnim < kObjectAnimSlots;
    const gPoint offset = inRange ? animDeltas[currentAnim] : gPoint{};
    DrawFrame(context, &CurrentPlayer(), offset.x, offset.y);
}

} // namespace Map
