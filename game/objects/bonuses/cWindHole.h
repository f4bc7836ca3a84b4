// Map::cWindHole (level type "windhole"): a hole blowing wind over a rectangle. Workers walking
// through the rectangle move at 0.3 of their speed (the walker asks ContainsPoint); workers can
// close the hole with an operation of OperationKind::Repair, after which it slows nobody and stays
// on the map. Game-loop thread only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr uint32_t kWindHoleDebugColour = 0xffff0101u;
constexpr uint32_t kWindHoleHoverColour = 0x64ff0101u; // alpha 100

class cWindHole : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, aboundXS, aboundYS, aboundX, aboundY and effectName; animation slot
    // (the state); effect 0 made at the hole's integer position and started.
    bool LoadFromIni(const char* file, const char* section) override;
    // The subject's events, then 195 (which changes nothing on the hole).
    void RegisterInLists(Game::cEventRegistry* registry) override;
    void SetAnimation(int slot, bool randomPhase) override; // only stores the slot
    // The wind area in red with the bound-box debug bit, filled while hovered.
    void DrawDebug(const sDrawContext* context) override;
    bool IsOperable() override; // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    // The subject's, then the hole closes: state 1, slot 1, the effects stop,
    // GameEvent::ObjectRemoved, GameEvent::ObjectCompleted.
    bool OnOperationComplete() override;
    // The player's order while blowing: Refused when the closing cannot be paid, else Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Added operations ---------------------------------------------------------------------
    // Whether a walker at the point is in the wind: never once closed; else strictly inside
    // the half sizes around the rounded centre (x + aboundX, y + aboundY).
    bool ContainsPoint(gPoint point) const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t aboundXS = 0;
    int32_t aboundYS = 0;
    int32_t aboundX = 0;
    int32_t aboundY = 0;
    gFixedString<100> effectName;
    int32_t holeState = 0; // 0 blowing, 1 closed
};

} // namespace Map
