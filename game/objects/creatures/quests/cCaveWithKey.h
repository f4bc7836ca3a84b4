// Map::cCaveWithKey (type "heart", sub-type "cave"): a cave behind a gate. Workers open the gate
// (OperationKind::Repair, (2, 10, 1), workers kept): 4350 ms after their arrival the cave's effect
// shows and the gate fades for 400 ms. When the gate work has ended the cave lets them go and
// starts a search of its own (OperationKind::GetResource, at the front of the queue). A lottery
// shared by the level's caves places the key: never in the first cave opened, in the second with a
// draw above 86, else in the third (and, when no other cave is left shut, in the cave being
// opened). The key's searchers carry it home (GameEvent::KeyBroughtHome, which unlocks the chest
// hearts); the search's end posts GameEvent::CaveKeyFound (the key) or GameEvent::FoundEmpty
// (empty) and the cave closes. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    CAVE_CLOSED = 0,
    CAVE_OPEN = 1,
};

constexpr int32_t kCaveOpenDelayMs = 4350;
constexpr int32_t kCaveGateFadeMs = 400;
constexpr int32_t kCaveGlowLeadMs = 800;
constexpr int kCaveKeyDrawAbove = 86; // the second cave holds the key above this draw (0..99)

class cCaveWithKey : public cSubjectObject {
public:
    cCaveWithKey(); // effect 1 "GateGlow"; timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, sounds (the section named like the sub-type), flashX/flashY (the
    // glow's map point; the cave's point when either is 0) and effect.
    bool LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;            // flashX/Y, effect, childScript
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void OnLevelLoaded() override;                        // the lottery reset; the subject's
    bool IsOperable() override;                           // true
    // "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" only when OperationKind::Repair costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // OperationKind::Repair's, OperationKind::GetResource's once open.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // The creature order of OperationKind::Repair with (2, 10, 1), workers kept; Refused when it
    // cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // All in: the key bag and the glow timer (with the key), the gate's timer and sound entry 0
    // (shut), GameEvent::TimedWorkStarted.
    bool OnWorkerArrived(int32_t personId) override;
    bool Update(int dt) override;
    // Level editing: key '1' takes the mouse's map point as the glow's point, places the glow
    // at its screen position and starts it.
    void EditSupportPoint(int key, gPoint mapPoint);
    using cSubjectObject::EditSupportPoint;
    void Draw(const sDrawContext* context) override; // the gate fading

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cObjectSounds sounds;
    int32_t stage = CAVE_CLOSED;
    bool holdsKey = false;
    Core::cTimer gateFadeTimer;
    Core::cTimer openTimer;
    Core::cTimer glowTimer;
    gFixedString<52> effectName; // 51 characters

    // The level's lottery: caves opened so far and whether the key is placed.
    static int32_t sKeyCaveCount;
    static bool sKeyAssigned;

private:
    void DrawKey();
    void StartSearch();
    bool AnotherCaveShut() const;
};

} // namespace Map
