// Map::cDarkRoadcrack: a broken path patch that can be repaired only after the object named by
// targetTag was driven away (GameEvent::DrivenAway naming it). Until then a click is refused and
// highlights that object. Game-loop thread only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"

namespace Map {

class cDarkRoadcrack : public cBrokenPathPatch {
public:
    cDarkRoadcrack() = default;

    // The subject's handling; GameEvent::DrivenAway naming the target activates the crack.
    void OnEvent(const Game::cEvent& event) override;
    // The patch's keys, then targetTag (a warning when it is empty).
    bool LoadFromIni(const char* file, const char* section) override;
    OperationStatus GetOperationStatus() override; // Impossible while inactive
    void OnLevelLoaded() override;     // the patch's
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's and 108
    // Active: the patch's answer. Inactive: the target is highlighted; Refused.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool IsActive() override; // active

    bool active = false;
    gFixedString<32> targetTag;
};

} // namespace Map
