// Map::cDrums (level type "drums"): drums that a worker beats (one paid order,
// OperationKind::Repair). Idle gestures until the worker arrives; then the drums close, beat, hit
// their head and rest, while the screen darkens and the rain comes: counted from the arrival, the
// rain at 6000 ms, GameEvent::DrumsBeat at 10500 ms (the berries appear, the fires go out),
// GameEvent::DrumsLastStage at 11000 ms, the light back and the layers at 0 at 14000 ms. The drums
// and every berry bush are drawn on layer 101 meanwhile. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Drum phases.
enum : int32_t {
    DRUMS_IDLE = 0,
    DRUMS_GESTURE = 1,
    DRUMS_BEATING = 2,
    DRUMS_HEAD_HIT = 3,
    DRUMS_AFTER_HIT = 4,
};

// Rain phases.
enum class RainPhase : int32_t {
    None = 0,
    Drumming = 1,
    Falling = 2,
    Height = 3,
    Ending = 4,
    Over = 5,
};

constexpr int32_t kDrumsLayer = 101;
constexpr int32_t kDrumsRainLayer = 102;
constexpr int32_t kDrumsDarkAlpha = 100;
constexpr uint32_t kDrumsRainPointColour = 0xc80000ffu;

class cDrums : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + the sub-type's sounds
    // The object's load, the worker kind, the idle timer, effect 0 started.
    void OnLevelLoaded() override;
    bool Update(int dt) override; // the subject's, the sounds, the drum, rain and event timers
    void Draw(const sDrawContext* context) override; // the darkening, then the subject's
    void DrawDebug(const sDrawContext* context) override; // + the rain point's square
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    bool WantsWorkerFromHome() override;                  // true
    bool IsOperable() override;                           // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::Repair
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // Closed, the beating, the rain timer, layer 101 for it and the berries, sound 0,
    // GameEvent::DrumsStarted.
    bool OnWorkerArrived(int32_t personId) override;
    // The subject's answer; a player's order that can be paid: (3, 4, 1), OperationKind::Repair, no
    // delivery.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // The darkening's alpha now (0: none).
    int32_t DarkAlpha() const;
    // Level editing: key '1' puts the rain point at the mouse's map point (after the subject's).
    void EditSupportPoint(int key, gPoint mapPoint);
    using cSubjectObject::EditSupportPoint;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t drumPhase = DRUMS_IDLE;
    RainPhase rainPhase = RainPhase::None;
    Core::cTimer animTimer;
    Core::cTimer rainTimer;
    Core::cTimer eventTimer;
    gPoint rainPoint;
    Core::cObjectSounds drumSounds;

private:
    void OnAnimTimer();
    void OnRainTimer();
    void SetLayers(int32_t value); // its own and every berry bush's
};

} // namespace Map
