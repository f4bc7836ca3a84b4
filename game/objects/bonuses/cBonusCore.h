// Map::cBonusCore: what a bonus and a triple bonus share: the resource, the amount and the take
// rule, the lifetime, the smooth appearance, the take effects by worker kind, the end of the take
// and the events that report it. Each class holds one and calls it from its own operations.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "engine/base/gPoint.h"
#include "game/map/sDrawContext.h"

#include <cstdint>

namespace Map {

class cSubjectObject;

constexpr int32_t kBonusFadeMs = 500;
constexpr int32_t kBonusAppearMs = 2000;
constexpr int32_t kBonusBreathDelayMs = 50;

class cBonusCore {
public:
    cBonusCore(); // the lifetime stopped, kind 4

    // resource, resourceValue (only with a known resource), lifeTime, isSmoothAppear, soundKey
    // (the sound set's section of "data/obstacles/sounds.ini").
    void ReadKeys(const char* file, const char* section);
    // Kind 4, or a store whose gathering flag for the kind is above 0.
    bool MayBeTaken() const;
    // The lifetime starts from 0 when set; the smooth appearance starts from alpha 0.
    void OnLevelLoaded();
    // The cargo for every worker of the operation, then the effect of the worker kind. full:
    // the dragon's breath, the cracksman's dust and the dusty take's sound are known too.
    void OnWorkerArrived(cSubjectObject& subject, int32_t personId, bool full);
    // The breath after its delay; the lifetime's end (true: remove the bonus now, any ordered
    // operation cancelled and refunded first); the appearance.
    bool UpdateTimers(cSubjectObject& subject, int dt);
    // The take ended: the fading flag and the 500 ms fade (fade), the subject closed and not
    // clickable (work action 8 only); the obstacle cells freed.
    void EndTake(cSubjectObject& subject, bool workAction8, bool fade);
    // GameEvent::ObjectGathered (kind 0..3) or 108 with param0 = the fixed flag (kind 4).
    void PostTaken(const cSubjectObject& subject) const;
    void PauseLifetime();
    void ResumeLifetime(); // unless fading or without a lifetime
    void ClearLifetime();  // never expires
    // The alpha to draw with while appearing (not fading), else -1.
    int32_t AppearAlpha() const;

    // ---- Data, in order -----------------------------------------------------------------------
    bool reportFlag = true; // param0 of GameEvent::DrivenAway
    Core::cObjectSounds soundSet;
    Core::cTimer lifeTimer;
    Core::cTimer breathTimer;
    gFixedString<24> breathName;
    int32_t breathLifetime = 0;
    gPointF breathPoint;
    bool isSmoothAppear = false;
    bool fading = false;
    Core::cTimer appearTimer;
    float appearAlpha = 255.0f;
    float appearStart = 0.0f;
    float appearTarget = 255.0f;
    float appearRate = 255.0f / kBonusAppearMs;
    int32_t resourceKind = 4;
    int32_t resourceValue = 0;
    int32_t spawnerId = -1;
};

} // namespace Map
