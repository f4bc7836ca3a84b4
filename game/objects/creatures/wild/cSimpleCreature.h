// Map::cSimpleCreature: a stationary ambient creature (a dog, a cow, a bell, a window...). It
// alternates between its idle animation (slot 0) and an action (slot 1, or slot 2 at random) at
// random idle periods, sounding the action when the game's shared ambient-sound timer has just
// run out. Hovering starts the action at once; a click sounds (at most once per 2000 ms), plays a
// reaction (slot 3, or slot 4 at random) and, for a few known props named by their slot-0
// animation, posts the event the game model counts towards an achievement (the bell 127 on
// every sounding click; hammers 125, windows 126, helmets, barrels and shields 128 on the first
// click). A creature with a parent (the obstacle creature embeds one) ignores hovering and plays
// no reaction but still sounds and posts. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Core {
class cBinaryStream;
}

namespace Map {

// Animation slots of the simple creature.
enum : int {
    CREATURE_SLOT_IDLE = 0,
    CREATURE_SLOT_ACTION = 1,   // and 2 (optional)
    CREATURE_SLOT_REACTION = 3, // and 4 (optional)
};

constexpr int32_t kCreatureClickCooldownMs = 2000;

class cSimpleCreature : public cObject {
public:
    cSimpleCreature(); // periods 0, scale 1, idle, both timers stopped, no sound, clickable

    // ---- Overrides ----------------------------------------------------------------------------
    // The object's keys, idlePeriodMin/Max, actionPeriodMin/Max, flipX, scale (0 means 1) and
    // sound (plain text, cut to 99 characters); then the first idle period drawn and started.
    bool LoadFromIni(const char* file, const char* section) override;
    // An idle period drawn again, the current animation at a random phase (silent stream), the
    // sound chosen by the slot-0 animation (SoundForIdle).
    void OnLevelLoaded() override;
    // The object's step; at the phase's end idle and action swap; a new action sounds when the
    // ambient-sound timer has just run out.
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // the click cooldown only; never removed by itself
    // The current slot mirrored by flipX, scaled by scale, with the context's alpha.
    void Draw(const sDrawContext* context) override;
    bool OnClick(bool byPlayer) override; // the events, the sound, the reaction; false
    bool OnMouseOver(gPoint point) override; // the action at once (no parent, idle); true
    bool IsHighlighted() override;           // only with a parent: hovered or highlighted

    // ---- Used by the obstacle creatures -------------------------------------------------------
    // idlePeriodMin, idlePeriodMax, actionPeriodMin, actionPeriodMax, flipX (integers), scale.
    void SavePeriodsToIni(const char* file, const char* section);
    // The same six values as 4-byte little-endian words (flipX 0 or 1, scale a float).
    void SavePeriodsToStream(Core::cBinaryStream& stream);
    // Reads them back (scale 0 becomes 1); with idlePeriodMax above 0 an idle period is drawn
    // and started.
    void LoadPeriodsFromStream(Core::cBinaryStream& stream);

    // The sound the slot-0 animation calls for ("Dog0" "DogBark", "Cow0" "Cow", "Pig1" "Pig",
    // "Bell_1" "Bell", "ystar_1" and "rstar_1" "Starfish"); null for any other name.
    static const char* SoundForIdle(const char* animationName);
    // The registry name of the slot's animation; "" for none.
    const char* SlotName(int slot) const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t idlePeriodMin = 0;
    int32_t idlePeriodMax = 0;
    int32_t actionPeriodMin = 0; // read and saved; an action lasts its animation's length
    int32_t actionPeriodMax = 0;
    gFixedString<100> sound;
    bool inAction = false;
    Core::cTimer phaseTimer;
    Core::cTimer clickCooldown; // stopped: a click may sound again
    bool clickedOnce = false;

private:
    // getPeriod(idlePeriodMin, idlePeriodMax) on the game stream; idlePeriodMin when the maximum
    // is 0.
    int32_t DrawIdlePeriod() const;
    bool HasSlot(int slot) const;
    // The first slot, or the second when it exists and the draw picks it.
    int PickSlot(int first, bool secondBelowHalf) const;
    void StartPhase(int slot); // the slot for its length, in action
};

} // namespace Map
