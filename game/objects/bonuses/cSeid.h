// Map::cSeid (level type "seid"): a sacred stone drawn with three node animations (".anm2"):
// 0 dormant, 1 activating, 2 active. Workers activate it with one operation of
// OperationKind::Repair; the activation plays once and the active animation then loops. Its part
// "Hover" shows only while the seid is highlighted. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

class N_Animation;

namespace Map {

constexpr int kSeidAnimations = 3;

class cSeid : public cSubjectObject {
public:
    cSeid() = default;
    ~cSeid() override; // the node animations

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, state, animationDirectory and newAnim0..2 (each loaded looping with
    // every part shown; an empty key leaves that animation out); the animation of the state;
    // effect 0 "SeidActivation"; the sound set "Totem".
    bool LoadFromIni(const char* file, const char* section) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 195
    // Slots 0..2 only: that node animation becomes current from its start.
    void SetAnimation(int slot, bool randomPhase) override;
    // The playing time; past the end the activation turns active, any other animation loops;
    // then the subject's.
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // the sound set, the subject's
    // The current node animation at the seid (its "Hover" part while highlighted), effect 0,
    // the signs.
    void Draw(const sDrawContext* context) override;
    bool IsOperable() override; // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool OnWorkerArrived(int32_t personId) override; // the subject's; sound 0 for the work
    // The subject's, then the activation: closed, state 1, effect 0, GameEvent::ObjectCompleted and
    // GameEvent::SeidActivated, "Seid".
    bool OnOperationComplete() override;
    // Dormant (state 0) and ordered by the player: Refused when it cannot be paid, else Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    N_Animation* CurrentNodeAnimation() const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t seidState = 0; // 0 dormant, 1 activating, 2 active
    Core::cObjectSounds soundSet;
    N_Animation* nodeAnims[kSeidAnimations] = {nullptr, nullptr, nullptr};
    gFixedString<100> nodeAnimNames[kSeidAnimations];
    gFixedString<100> animationDirectory;
    float playTime = 0.0f; // seconds into the current node animation
};

} // namespace Map
