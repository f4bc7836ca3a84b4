// Map::cTotem (level type "totem"): an evil totem that darkens its surroundings. Workers blow it
// up with one operation of OperationKind::Repair: the blast follows 580 ms after the worker's
// arrival. A totem loaded with state 2 lies dormant until a witch's cast (GameEvent::WitchCasts)
// names it; it then rises. It may be ordered only while its linked-wells count equals its `wells`
// key; nothing raises that count, so a totem with `wells` above 0 can never be blown up (a warning
// names it at load).
//
// Animation slots: 0 idle, 1 rising or collapsing, 2 idle action. Effects 0 and 1 come from the
// keys effectName and effectName2. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kTotemBlastMs = 580;

class cTotem : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then effectName, effectName2, flipX, wells, AnimFrameShift and state;
    // slot 2 without a sprite takes "Totem_green"; the effects made from their names.
    bool LoadFromIni(const char* file, const char* section) override;
    // The subject's events, then 195.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // The subject's handling; GameEvent::WitchCasts naming the totem raises it.
    void OnEvent(const Game::cEvent& event) override;
    // The base status, or Impossible when the base answers Ready and the order is not allowed.
    OperationStatus GetOperationStatus() override;
    // The sound set "Totem", slot 0 at a random phase, the effects placed and started, the
    // first idle period drawn from the game stream.
    void OnLevelLoaded() override;
    // The idle and blast timers, the sound set, the subject's update.
    bool Update(int dt) override;
    // While slot 1 is current only that slot and the effects advance (the reversed rising
    // selects slot 0 at its end); otherwise the subject's.
    bool UpdateAnimation(int dt) override;
    bool UpdateAfterLevelEnd(int dt) override;       // UpdateAnimation
    void Draw(const sDrawContext* context) override; // valid contexts only
    bool IsOperable() override;                      // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool IsOperationAllowed() override; // the linked wells equal `wells`
    // The subject's; sound 0 for the work; the blast 580 ms later.
    bool OnWorkerArrived(int32_t personId) override;
    // Standing (state 0) and ordered by the player: Refused when it cannot be paid, else Started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    void OnOperationNotAllowed() override; // nothing

    // ---- Non-virtual operations ---------------------------------------------------------------
    // Closed, the explosion and "SunShine", slot 1 forwards once, state 2, the fog area opened,
    // GameEvent::ObjectCompleted and GameEvent::TotemBlownUp, the effects played out.
    void BlowUp();
    // Slot 1 in reverse, state 0, GameEvent::TotemDarkens, the fog-area flag set.
    void Rise();

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer blastTimer;
    int32_t animFrameShift = 0; // read, used by nothing
    int32_t totemState = 0;     // 0 standing, 2 dormant or blown up
    Core::cTimer idleTimer;
    gFixedString<100> effectName;
    gFixedString<100> effectName2;
    int32_t wells = 0;
    int32_t linkedWells = 0;
    Core::cObjectSounds soundSet;
};

} // namespace Map
