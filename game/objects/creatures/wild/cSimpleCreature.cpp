// The ambient creature: its idle and action phases, the mouse, the click events and sounds.
#include "game/objects/creatures/wild/cSimpleCreature.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/Random.h"
#include "core/util/cBinaryStream.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cGameModel.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace Map {

namespace {

// Runs a stationary creature that swaps between an idle and an action animation, timed by
// phaseTimer. When the timer ends, UpdateAnimation flips inAction, picks the matching slot and
// restarts the timer; hovering and clicking cut in through StartPhase, which uses the same timer
// and flag. The name of the slot-0 animation acts as the creature's identity: the tables here turn
// it into a sound at level load and into an event at the first click. clickCooldown runs apart
// from the phases, advanced in Update, and limits the click sound and the bell's event.
struct sCreatureNamed {
    const char* animation;
    const char* value; // a sound name, or unused
};

constexpr sCreatureNamed kIdleSounds[] = {
    {"Dog0", "DogBark"}, {"Cow0", "Cow"},          {"Pig1", "Pig"},
    {"Bell_1", "Bell"},  {"ystar_1", "Starfish"}, {"rstar_1", "Starfish"},
};

// The slot-0 animations whose first click posts an event, by event.
struct sFirstClickEvent {
    int type;
    // Rows with fewer names leave the other entries null, which the search skips; a seventh name
    // needs a larger array.
    const char* names[6];
};
constexpr sFirstClickEvent kFirstClickEvents[] = {
    {GameEvent::CreatureClicked1, {"Hammer0"}},
    {GameEvent::CreatureClicked2, {"window1i", "window2i", "window3i", "window4i"}},
    {GameEvent::CreatureClicked4,
     {"Helmet0", "Helmet0g", "barrel0", "barrel0g", "shield0", "shield0g"}},
};
constexpr const char* kBellAnimation = "Bell_1";

// The match is exact, including case. A name found in no row gives -1, which OnClick takes as "no
// event".
int creatureFirstClickEvent(const char* animation)
{
    for (const sFirstClickEvent& row : kFirstClickEvents)
        for (const char* name : row.names)
            if (name && std::strcmp(name, animation) == 0)
                return row.type;
    return -1;
}

} // namespace

cSimpleCreature::cSimpleCreature()
{
    phaseTimer.Stop();
    clickCooldown.SetPeriod(kCreatureClickCooldownMs);
    clickCooldown.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

// ---- Keys and level load ---------------------------------------------------------------------

bool cSimpleCreature::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    idlePeriodMin = iniGetInt(file, section, "idlePeriodMin", 0);
    idlePeriodMax = iniGetInt(file, section, "idlePeriodMax", 0);
    actionPeriodMin = iniGetInt(file, section, "actionPeriodMin", 0);
    actionPeriodMax = iniGetInt(file, section, "actionPeriodMax", 0);
    // The present value is the default here, so a missing key leaves the mirroring unchanged,
    // whereas missing periods become 0.
    isFlipX = iniGetInt(file, section, "flipX", isFlipX ? 1 : 0) != 0;
    objectScale = Core::LimitScale(iniGetFloat(file, section, "scale", 0.0f));
    if (objectScale == 0.0f)
        objectScale = 1.0f;
    sound.Set(iniGetString(file, section, "sound", ""));
    obstacleRunTimer(phaseTimer, DrawIdlePeriod());
    return true;
}

void cSimpleCreature::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    obstacleRunTimer(phaseTimer, DrawIdlePeriod());
    creatureStartAtRandomPhase(*this);
    // Only a name in the table replaces the sound; for other animations the one read from the
    // "sound" key stays.
    if (const char* named = SoundForIdle(SlotName(CREATURE_SLOT_IDLE)))
        sound.Set(named);
}

const char* cSimpleCreature::SoundForIdle(const char* animationName)
{
    if (!animationName)
        return nullptr;
    for (const sCreatureNamed& row : kIdleSounds)
        if (std::strcmp(row.animation, animationName) == 0)
            return row.value;
    return nullptr;
}

const char* cSimpleCreature::SlotName(int slot) const
{
    // HasSlot checks the range too, so anims is not indexed with a bad slot. The result is never
    // null, which lets OnClick hand it straight to strcmp.
    if (!HasSlot(slot))
        return "";
    const char* text = Core::gAnimationManager.GetName(anims[slot]);
    return text ? text : "";
}

// ---- Phases ----------------------------------------------------------------------------------

bool cSimpleCreature::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    if (!phaseTimer.Update(dt))
        return fired;
    if (inAction) {
        inAction = false;
        // Skipped when slot 0 is already showing, so that the idle animation is not started over.
        if (currentAnim != CREATURE_SLOT_IDLE)
            SetAnimation(CREATURE_SLOT_IDLE, false);
        phaseTimer.SetPeriod(DrawIdlePeriod());
    } else {
        inAction = true;
        // Without an action slot the timer keeps its period and the idle animation plays on: after
        // 4000 ms of idling, the silent "action" phase lasts another 4000 ms.
        if (HasSlot(CREATURE_SLOT_ACTION)) {
            const int slot = PickSlot(CREATURE_SLOT_ACTION, false);
            SetAnimation(slot, false);
            phaseTimer.SetPeriod(creatureSlotLength(*this, slot));
        }
    }
    phaseTimer.Restart();
    // The tests stop at the first false one, so the shared timer is asked only for a creature that
    // has just entered its action and has a sound name.
    if (inAction && sound.Length() > 0 && gameAmbientSoundDue())
        PlaySound(sound.c_str());
    return fired;
}

bool cSimpleCreature::Update(int dt)
{
    clickCooldown.Update(dt);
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

// ---- Mouse -----------------------------------------------------------------------------------

bool cSimpleCreature::OnMouseOver(gPoint)
{
    // inAction keeps repeated mouse-over calls from restarting the animation; it is also set
    // during a reaction, which hovering therefore does not interrupt.
    if (parentId == -1 && !inAction && HasSlot(CREATURE_SLOT_ACTION))
        StartPhase(PickSlot(CREATURE_SLOT_ACTION, true));
    return true;
}

bool cSimpleCreature::OnClick(bool)
{
    const char* idle = SlotName(CREATURE_SLOT_IDLE);
    // Has to come before the sound below, which starts clickCooldown; after it the cooldown would
    // already be running and the bell would never post.
    if (std::strcmp(idle, kBellAnimation) == 0 && clickCooldown.IsStopped() && gEventRegistry)
        mapPostObjectEvent(GameEvent::CreatureClicked3, *this);
    if (!clickedOnce && gEventRegistry) {
        const int type = creatureFirstClickEvent(idle);
        if (type >= 0)
            mapPostObjectEvent(type, *this);
    }
    // Set whether or not an event was posted, so only the very first click can post one from the
    // table.
    clickedOnce = true;
    if (clickCooldown.IsStopped()) {
        PlaySound(sound.c_str()); // nothing for an empty name
        obstacleRunTimer(clickCooldown, kCreatureClickCooldownMs);
    }
    // A running reaction is not restarted by more clicks, but a running action is cut short by
    // one.
    const bool reacting = currentAnim == CREATURE_SLOT_REACTION ||
                          currentAnim == CREATURE_SLOT_REACTION + 1;
    if (parentId == -1 && !reacting && HasSlot(CREATURE_SLOT_REACTION))
        StartPhase(PickSlot(CREATURE_SLOT_REACTION, false));
    return false;
}

bool cSimpleCreature::IsHighlighted()
{
    return parentId != -1 && HasFlag(OBJECT_HOVERED | OBJECT_HIGHLIGHTED);
}

// ---- Saving ----------------------------------------------------------------------------------

void cSimpleCreature::SavePeriodsToIni(const char* file, const char* section)
{
    iniSetInt(file, section, "idlePeriodMin", idlePeriodMin, false);
    iniSetInt(file, section, "idlePeriodMax", idlePeriodMax, false);
    iniSetInt(file, section, "actionPeriodMin", actionPeriodMin, false);
    iniSetInt(file, section, "actionPeriodMax", actionPeriodMax, false);
    iniSetInt(file, section, "flipX", isFlipX ? 1 : 0, false);
    iniSetFloat(file, section, "scale", objectScale, false);
}

void cSimpleCreature::SavePeriodsToStream(Core::cBinaryStream& stream)
{
    // Order and types must match LoadPeriodsFromStream, which reads by position. The sound is not
    // part of these values.
    stream.WriteInt(idlePeriodMin);
    stream.WriteInt(idlePeriodMax);
    stream.WriteInt(actionPeriodMin);
    stream.WriteInt(actionPeriodMax);
    stream.WriteInt(isFlipX ? 1 : 0);
    stream.WriteFloat(objectScale);
}

void cSimpleCreature::LoadPeriodsFromStream(Core::cBinaryStream& stream)
{
    idlePeriodMin = stream.ReadInt();
    idlePeriodMax = stream.ReadInt();
    actionPeriodMin = stream.ReadInt();
    actionPeriodMax = stream.ReadInt();
    isFlipX = stream.ReadInt() != 0;
    objectScale = stream.ReadFloat();
    if (objectScale == 0.0f)
        objectScale = 1.0f;
    // With a maximum of 0 the timer is left as it is, whereas LoadFromIni always starts one
    // through DrawIdlePeriod.
    if (idlePeriodMax > 0)
        obstacleRunTimer(phaseTimer, Random::getPeriod(idlePeriodMin, idlePeriodMax, false));
}

// ---- Helpers ---------------------------------------------------------------------------------

int32_t cSimpleCreature::DrawIdlePeriod() const
{
    // The draw is made even when its result is not used, so the game stream is called on in both
    // cases. A minimum of 3000 with a maximum of 0 gives a fixed 3000 ms.
    const int32_t drawn = Random::getPeriod(idlePeriodMin, idlePeriodMax, false);
    return idlePeriodMax == 0 ? idlePeriodMin : drawn;
}

bool cSimpleCreature::HasSlot(int slot) const
{
    // Either an id or a sprite is enough for the slot to count as filled.
    return slot >= 0 && slot < kObjectAnimSlots &&
           (anims[slot].id != 0 || anims[slot].sprite != nullptr);
}

int cSimpleCreature::PickSlot(int first, bool secondBelowHalf) const
{
    if (!HasSlot(first + 1))
        return first;
    const int32_t roll = Random::get(100, false);
    // The flag decides which half of the roll means the second slot: a roll of 20 gives the second
    // one on hovering, but the first one for a timed action or a click. Without a second slot no
    // roll is made.
    return (secondBelowHalf ? roll < 50 : roll >= 50) ? first + 1 : first;
}

void cSimpleCreature::StartPhase(int slot)
{
    SetAnimation(slot, false);
    obstacleRunTimer(phaseTimer, creatureSlotLength(*this, slot));
    // Set for reactions as well, so that when the timer ends UpdateAnimation goes back to slot 0
    // and draws a new idle period.
    inAction = true;
}

} // namespace Map
