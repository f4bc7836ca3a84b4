// Map::cSimpleCreature: an ambient creature that plays its idle animation (slot 0) and an action
// animation (slot 1) at random periods between idlePeriodMin/idlePeriodMax, with the flipX and
// scale keys.
//
// Stand-in: only what the obstacle creatures use (they embed one by value): the keys, the first
// idle period drawn at level load, the idle/action phases of slots 0 and 1, the draw, and the
// acting flag with its phase timer. Mouse reactions, the click sounds and events, slot 2 and
// the ambient sounds come with the creatures; the factory does not make it yet.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

class cSimpleCreature : public cObject {
public:
    cSimpleCreature(); // scale 1, idle, the phase timer stopped, clickable

    // The object's keys, then idlePeriodMin, idlePeriodMax, actionPeriodMin, actionPeriodMax,
    // flipX and scale (0 means 1).
    bool LoadFromIni(const char* file, const char* section) override;
    // The first idle period from the game stream; the current animation at a random phase
    // (silent stream).
    void OnLevelLoaded() override;
    // The object's step; at the phase's end idle and action swap (slot 1 for its length, then
    // slot 0 for a new idle period).
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // nothing runs; never removed by itself
    // The current slot mirrored by flipX and scaled by scale, with the context's alpha.
    void Draw(const sDrawContext* context) override;

    int32_t idlePeriodMin = 0;
    int32_t idlePeriodMax = 0;
    int32_t actionPeriodMin = 0;
    int32_t actionPeriodMax = 0;
    bool inAction = false;
    Core::cTimer phaseTimer;
};

} // namespace Map
