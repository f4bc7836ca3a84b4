// Map::cStoneAndSpring (level type "evilstone"): a stone that blocks a spring. Workers remove
// it with one operation of OperationKind::Repair: the stone fades out over the work, then the
// spring shows and (after 2300 ms for sub-type "evilstone", else 1 ms) its fog area opens.
//
// Animation slots: 0 the spring, 1 the stone. Effects: 0 the spring (key effname), 1 "EvilStone"
// for sub-type "evilstone". Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kStoneEvilFogDelayMs = 2300;
constexpr int32_t kStoneFogDelayMs = 1;
constexpr int32_t kStoneAlphaStep = 36;
constexpr int32_t kStoneFadeSteps = 7;

class cStoneAndSpring : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, isBroken, effname; "EvilStone" for "evilstone"; the sound set of the
    // sub-type's section.
    bool LoadFromIni(const char* file, const char* section) override;
    // The kind id; blocking; "evilstone": effect 1 starts and the fog waits 2300 ms, else 1 ms.
    void OnLevelLoaded() override;
    // The stone fades by the alpha step at every dust period; then the subject's.
    bool UpdateAnimation(int dt) override;
    // The subject's; a finished work while blocking clears the stone; the fog timer opens the
    // fog area; the sound set.
    bool Update(int dt) override;
    // The spring under the fading stone while blocking; once cleared the spring, opaque. The
    // context's offset is left as it came.
    void Draw(const sDrawContext* context) override;
    bool OnMouseOver(gPoint point) override; // false once cleared
    bool IsOperable() override;              // blocking
    // Whether the removal can be paid; true once cleared.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // The subject's; GameEvent::TimedWorkStarted, the dust, the fade and sound 0 for the work.
    bool OnWorkerArrived(int32_t personId) override;
    // Refused without a store or when it cannot be paid, else Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added -------------------------------------------------------------
    virtual bool IsBlocking(); // the blocking flag

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t blocking = 0; // key isBroken; set at the level load
    Core::cTimer dustTimer;
    int32_t alphaStep = 0;
    int32_t stoneAlpha = 255;
    int32_t fogDelay = kStoneFogDelayMs;
    Core::cTimer fogTimer;
    Core::cObjectSounds soundSet;
};

} // namespace Map
