// Map::cIceWitch (level type "icewitch"): a witch in an ice circle, beaten in two orders. She
// casts (slot 4) at link time and whenever GameEvent::ObstacleFell names her. The fourth wind hole
// cleared on the level (GameEvent::ObjectCompleted of a "windhole") breaks the circle and opens her
// to orders; the dragon hero attacks her first (stage 1), then the exorcist defeats her (stage 3),
// and she plays her defeat once and holds it (stage 4). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Animation slots of the ice witch.
enum : int {
    ICEWITCH_SLOT_IDLE = 0,
    ICEWITCH_SLOT_FIDGET = 1,
    ICEWITCH_SLOT_HIT = 2,     // stages 2 and 3
    ICEWITCH_SLOT_DEFEAT = 3,  // stage 4, played once and held
    ICEWITCH_SLOT_CAST = 4,    // stage 0 and every cast
    ICEWITCH_SLOT_OVERLAY = 5, // over her from the dragon's attack on
};

constexpr int32_t kIceWitchWindHoles = 4;      // wind holes that break the ice circle
constexpr int32_t kIceWitchOverlayFadeMs = 1000;
constexpr int32_t kIceWitchExorcismMs = 3000;  // the exorcist's work (OperationKind::Upgrade)
constexpr int32_t kIceWitchDragonFireMs = 1200; // the dragon's fire effect

class cIceWitch : public cSubjectObject {
public:
    cIceWitch();

    // ---- Overrides ----------------------------------------------------------------------------
    // + GameEvent::ObjectCompleted and GameEvent::ObstacleFell
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // The subject's handling; the wind holes counted; a cast naming her.
    void OnEvent(const Game::cEvent& event) override;
    // The ice circle started, the cast shown, closed, the object's link, the worker kind.
    void OnLevelLoaded() override;
    // Refused outside stages 1 and 3; else the order policy: OperationKind::Repair (stage 1) or
    // OperationKind::Upgrade (stage 3).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // The dragon's attack (stage 1) or the exorcist's spell (stage 3).
    bool OnWorkerArrived(int32_t personId) override;
    // GameEvent::ObjectCompleted with her name, then the subject's
    bool OnOperationComplete() override;
    // The overlay fade, the stage changes, the cast, the idle cycle, the subject's update.
    bool Update(int dt) override;
    // The overlay, herself with the disappear fade, the effects, the sign; her picture once.
    void Draw(const sDrawContext* context) override;

    // ---- Own operations -----------------------------------------------------------------------
    void RestartStageTimer(); // the current slot's length
    void RestartAnimTimer();  // the current slot's length
    // Stage 1: idle slot, idle timer 5000..10000 ms; stages 2 and 3: slot 2; stage 4: slot 3.
    void ShowStageAnimation();

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = 0;
    Core::cTimer idleTimer;
    Core::cTimer animTimer;
    Core::cTimer stageTimer;
    Core::cTimer overlayTimer;
    bool overlayShown = false;
    int32_t windHoleCount = 0;
};

} // namespace Map
