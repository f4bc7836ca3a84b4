// The wandering creature: its keys, its decisions, its walks inside the area.
#include "game/objects/creatures/wild/cMovingCreature.h"

#include "core/util/Random.h"
#include "core/util/cBinaryStream.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "game/objects/creatures/creatureShared.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

// Moves an animal about a rectangle centred on its home point through a chain of timed phases.
// Loading fills the ten values, the level load fixes home and starts the first idle phase, and
// after that an update either takes a new decision, when decisionTimer runs out, or moves one step
// at the current velocity. A decision sets animation, velocity and timer period together, so a
// walk has no arrival check: its velocity is worked out to cover the distance within the timer's
// period. SetHome must run before the first walk, because it replaces speed 0, by which StartWalk
// would divide.
constexpr uint32_t kMovingAreaColour = 0xFF0000FFu; // opaque blue

} // namespace

// ---- Keys and saving -------------------------------------------------------------------------

bool cMovingCreature::Load(Core::cBinaryStream& stream)
{
    const bool loaded = cObject::Load(stream);
    LoadCreatureState(stream);
    return loaded;
}

bool cMovingCreature::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    LoadCreatureFromIni(file, section);
    return true;
}

void cMovingCreature::LoadCreatureFromIni(const char* file, const char* section)
{
    arealXS = Core::LimitCoord(iniGetInt(file, section, "arealXS", 0));
    arealYS = Core::LimitCoord(iniGetInt(file, section, "arealYS", 0));
    idlePeriodMin = iniGetInt(file, section, "idlePeriodMin", 0);
    idlePeriodMax = iniGetInt(file, section, "idlePeriodMax", 0);
    actionPeriodMin = iniGetInt(file, section, "actionPeriodMin", 0);
    actionPeriodMax = iniGetInt(file, section, "actionPeriodMax", 0);
    activityFactor = iniGetInt(file, section, "activityFactor", 0);
    SetFlipX(iniGetInt(file, section, "flipX", 0) != 0);
    objectScale = Core::LimitScale(iniGetFloat(file, section, "scale", 0.0f));
    // 0 stays (the level's load gives 30); others 1..32767 px/s, so that a walk's length in ms
    // (distance / speed) stays inside the integer.
    const float read = iniGetFloat(file, section, "speed", 0.0f);
    // Only an exact 0 is kept to mean the default; a negative speed is raised to the minimum, so
    // -5 becomes 1.
    speed = read == 0.0f ? 0.0f : std::clamp(read, 1.0f, static_cast<float>(Core::kCoordMax));
}

void cMovingCreature::LoadCreatureState(Core::cBinaryStream& stream)
{
    // The values are read by position, not by key, so this order must stay the same as in
    // SaveCreatureState; a field added to one goes at the same place in the other.
    arealXS = stream.ReadInt();
    arealYS = stream.ReadInt();
    idlePeriodMin = stream.ReadInt();
    idlePeriodMax = stream.ReadInt();
    actionPeriodMin = stream.ReadInt();
    actionPeriodMax = stream.ReadInt();
    activityFactor = stream.ReadInt();
    SetFlipX(stream.ReadInt() != 0);
    objectScale = stream.ReadFloat();
    speed = stream.ReadFloat();
}

void cMovingCreature::Save(Core::cBinaryStream& stream)
{
    cObject::Save(stream);
    SaveCreatureState(stream);
}

void cMovingCreature::SaveCreatureState(Core::cBinaryStream& stream)
{
    stream.WriteInt(arealXS);
    stream.WriteInt(arealYS);
    stream.WriteInt(idlePeriodMin);
    stream.WriteInt(idlePeriodMax);
    stream.WriteInt(actionPeriodMin);
    stream.WriteInt(actionPeriodMax);
    stream.WriteInt(activityFactor);
    stream.WriteInt(isFlipX ? 1 : 0);
    stream.WriteFloat(objectScale);
    stream.WriteFloat(speed);
}

void cMovingCreature::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
    SaveCreatureToIni(file, name.c_str());
}

void cMovingCreature::SaveCreatureToIni(const char* file, const char* section)
{
    iniSetInt(file, section, "arealXS", arealXS, false);
    iniSetInt(file, section, "arealYS", arealYS, false);
    iniSetInt(file, section, "idlePeriodMin", idlePeriodMin, false);
    iniSetInt(file, section, "idlePeriodMax", idlePeriodMax, false);
    iniSetInt(file, section, "actionPeriodMin", actionPeriodMin, false);
    iniSetInt(file, section, "actionPeriodMax", actionPeriodMax, false);
    iniSetInt(file, section, "activityFactor", activityFactor, false);
    iniSetInt(file, section, "flipX", isFlipX ? 1 : 0, false);
    iniSetFloat(file, section, "scale", objectScale, false);
    iniSetFloat(file, section, "speed", speed, false);
}

// ---- Level life ------------------------------------------------------------------------------

void cMovingCreature::SetPositionInt(gPoint point)
{
    cObject::SetPositionInt(point);
    // Home is copied from x and y after the base has placed the object, so the whole wander area
    // moves along with it.
    homeX = x;
    homeY = y;
}

void cMovingCreature::SetHome()
{
    homeX = x;
    homeY = y;
    // An absent "scale" or "speed" key is read as 0, so 0 stands for "use the default" here.
    if (objectScale == 0.0f)
        objectScale = 1.0f;
    if (speed == 0.0f)
        speed = kMovingDefaultSpeed;
}

void cMovingCreature::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    SetHome();
    RestartDecision(Random::getPeriod(idlePeriodMin, idlePeriodMax, false));
    // Decide counts from this base: slot base + 0 for idling, base + 1 for acting.
    baseAnimation = MOVING_SLOT_IDLE;
    SetAnimation(MOVING_SLOT_IDLE, false);
}

bool cMovingCreature::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    // The update that takes a decision makes no step; a new velocity first moves the creature at
    // the next update.
    if (decisionTimer.Update(dt))
        Decide();
    else
        StepInArea(dt);
    return fired;
}

bool cMovingCreature::Update(int dt)
{
    if (currentAnim == MOVING_SLOT_HIDE && CurrentPlayer().timer.IsStopped())
        SetHidden(true);
    return cObject::Update(dt);
}

void cMovingCreature::Draw(const sDrawContext* context)
{
    if (IsHidden() || !mapContextUsable(context))
        return;
    // The context is const and belongs to the caller, so full alpha goes into a copy and the
    // caller's own alpha stays as it was.
    sDrawContext opaque = *context;
    opaque.alpha = 255;
    // A slot number outside the array must not index animDeltas; such a slot is drawn without an
    // offset.
    const bool inRange = currentAnim >= 0 && currentAnim < kObjectAnimSlots;
    const gPoint offset = inRange ? animDeltas[currentAnim] : gPoint{};
    DrawFrame(&opaque, &CurrentPlayer(), offset.x, offset.y);
}

void cMovingCreature::DrawDebug(const sDrawContext* context)
{
    cObject::DrawDebug(context);
    if (!mapContextUsable(context) || !(debugDraw & 1))
        return;
    // The areal values are half sizes, hence the doubling below: home x 400 with arealXS 50 spans
    // 350 to 450, before the screen offsets are added.
    const int left = static_cast<int>(homeX) - arealXS + gameSideOffset() + context->x;
    const int top = static_cast<int>(homeY) - arealYS + context->y;
    grDrawRect(left, top, left + 2 * arealXS, top + 2 * arealYS, kMovingAreaColour);
}

// ---- Decisions and walks ---------------------------------------------------------------------

void cMovingCreature::Decide()
{
    // With activityFactor 5 the draw gives 0 to 4: one chance in five to idle, one to act and
    // three to walk.
    activity = Random::get(activityFactor, false);
    if (activity <= 0) {
        const int32_t period = Random::getPeriod(idlePeriodMin, idlePeriodMax, false);
        PlayAnimation(baseAnimation);
        // StepInArea also runs while idling or acting, so without this the creature would slide on
        // at the velocity of its last walk.
        velocityX = velocityY = 0.0f;
        RestartDecision(period);
    } else if (activity == 1) {
        const int32_t period = Random::getPeriod(actionPeriodMin, actionPeriodMax, false);
        PlayAnimation(baseAnimation + 1);
        velocityX = velocityY = 0.0f;
        RestartDecision(period);
    } else {
        const gPointF target = PickRandomPoint();
        StartWalk(target, GetDirectionTo(target));
    }
}

void cMovingCreature::StartWalk(gPointF target, int slot)
{
    // The slot is set first because the loop length below is read from currentAnim and the current
    // player.
    SetAnimation(slot, false);
    const float dx = target.x - x;
    const float dy = target.y - y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    int32_t duration = static_cast<int32_t>(distance / speed * 1000.0f);
    const int32_t loop = creatureSlotLength(*this, currentAnim);
    // Rounds up to whole loops, so that the walk does not end in the middle of one: 90 px at 30
    // px/s takes 3000 ms, and with an 800 ms loop that becomes 4 loops, 3200 ms.
    if (CurrentPlayer().sprite && loop > 0)
        duration = (duration + loop - 1) / loop * loop;
    // Guards the divisions below; a very short walk can also come out as 0 ms once its fraction is
    // cut off.
    if (duration == 0 || distance == 0.0f) {
        velocityX = velocityY = 0.0f;
    } else {
        // Taken from the rounded duration and not from speed, so the distance still fits the
        // longer time: 90 px in 3200 ms gives about 28 px/s instead of 30.
        velocityX = dx * 1000.0f / static_cast<float>(duration);
        velocityY = dy * 1000.0f / static_cast<float>(duration);
    }
    RestartDecision(duration);
}

void cMovingCreature::StepInArea(int dt)
{
    const float seconds = static_cast<float>(dt) / 1000.0f;
    SetPosition(gPointF{x + velocityX * seconds, y + velocityY * seconds});
    if (!keepInArea)
        return;
    const float areaX = static_cast<float>(arealXS);
    const float areaY = static_cast<float>(arealYS);
    // std::clamp needs a low bound not above the high one, so the half sizes must not be negative.
    // A half size of 0 holds the creature at home on that axis.
    SetPosition(gPointF{std::clamp(x, homeX - areaX, homeX + areaX),
                        std::clamp(y, homeY - areaY, homeY + areaY)});
}

void cMovingCreature::RestartDecision(int32_t period)
{
    decisionTimer.SetPeriod(period);
    decisionTimer.Restart();
}

gPointF cMovingCreature::PickRandomPoint()
{
    const float areaX = static_cast<float>(arealXS);
    const float areaY = static_cast<float>(arealYS);
    // Kept as two statements in this order: each draw moves the random stream on, so swapping them
    // would give other points from the same stream.
    const float pickedY = homeY + Random::getPeriodf(-areaY, areaY, false);
    const float pickedX = homeX + Random::getPeriodf(-areaX, areaX, false);
    return gPointF{pickedX, pickedY};
}

int cMovingCreature::GetDirectionTo(gPointF target)
{
    const float dx = target.x - x;
    const float dy = y - target.y; // positive: the target is higher on screen
    const float zone = static_cast<float>(kMovingDeadZone);
    if (std::fabs(dx) < zone) {
        // Clears the mirroring that an earlier walk to the left may have left behind.
        SetFlipX(false);
        return dy > 0.0f ? MOVING_SLOT_UP : MOVING_SLOT_DOWN;
    }
    // |dx| is at least the dead zone here, so this is true just for targets on the left. A target
    // 40 px left and 25 px higher gives the up-right slot, mirrored; 40 px right and 6 px higher
    // gives plain right.
    SetFlipX(dx <= -zone);
    if (std::fabs(dy) < zone)
        return MOVING_SLOT_RIGHT;
    return dy >= zone ? MOVING_SLOT_UP_RIGHT : MOVING_SLOT_DOWN_RIGHT;
}

void cMovingCreature::PlayAnimation(int slot)
{
    SetAnimation(slot, false);
}

} // namespace Map
