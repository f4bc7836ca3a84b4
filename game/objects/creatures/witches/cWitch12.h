// Map::cWitch12 (type "witch12"): the totem of level 12. While it stands (stage 0) it idles in
// slots 0, 1 and 2 and the player can have a worker blow it up (OperationKind::Repair); 580 ms
// after the worker's arrival it explodes (GameEvent::ObjectCompleted and
// GameEvent::WitchTotemExploded) and the witch shows up: slots 3, 4, 5 (dialog 12, "WitchLaugh"),
// 6, its picture held ("WitchAppear", the bats), then slot 10. From slot 4 on slot 7 is drawn under
// her. Sound set "Totem"; level key flipX mirrors it. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    WITCH12_SLOT_EXPLODE = 3,
    WITCH12_SLOT_RISE = 4,
    WITCH12_SLOT_LAUGH = 5,
    WITCH12_SLOT_APPEAR = 6,
    WITCH12_SLOT_UNDER = 7,
    WITCH12_SLOT_STAY = 10,
};

constexpr int32_t kWitch12ExplodeDelayMs = 580;
constexpr int32_t kWitch12AppearMs = 500;
constexpr int32_t kWitch12BatsMs = 1000;
constexpr int kWitch12Dialog = 12;

class cWitch12 : public cSubjectObject {
public:
    cWitch12(); // clickable, the timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's; flipX
    void SaveToIni(const char* file) override; // flipX and childScript
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    // The subject's link; the sound set; slot 0; the idle timer 10000..20000 ms.
    void OnLevelLoaded() override;
    bool Update(int dt) override; // the idle cycle, the explosion and the stages; the subject's
    void Draw(const sDrawContext* context) override; // slot 7 under her from slot 4 on
    bool IsOperable() override;                       // true
    // The subject's; Ready becomes Impossible when not allowed.
    OperationStatus GetOperationStatus() override;
    // While the totem stands: (2, 9, 2), OperationKind::Repair; Refused when unpaid or it does not
    // start.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The blast's (OperationKind::Repair) missing resources, its whole cost until ordered.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // none
    // The subject's; the set's entry 0 for the work's time; the explosion 580 ms later.
    bool OnWorkerArrived(int32_t personId) override;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = 0; // 0..5
    Core::cTimer explodeTimer;
    Core::cTimer idleTimer;
    Core::cTimer stageTimer;
    Core::cObjectSounds soundSet; // "Totem"; the subject's set keeps the refusal sound

private:
    void Explode();
    void NextStage();
};

} // namespace Map
