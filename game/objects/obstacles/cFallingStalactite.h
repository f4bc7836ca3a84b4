// Map::cFallingStalactite (level type "brokenPath", sub-type "fallingstalactite"): a patch that
// is not on the map at first and falls 1000 ms after the bonus named by DeletingBonus is taken
// or removed (each such event restarts the wait); GameEvent::DrumsStarted naming it makes it fall
// at once. The map shakes hard when it starts to fall and when it lands. Once lying it is repaired
// as any broken path patch; without a deleting bonus it lands without blocking.
//
// Fall states as the falling obstacle's (FallState). Animation slots: 0 falling, 1 lying.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/objects/obstacles/cFallingObstacle.h"

#include <cstdint>

namespace Map {

class cFallingStalactite : public cBrokenPathPatch {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's; the bonus taken or removed (re)starts the 1000 ms wait;
    // GameEvent::DrumsStarted naming the stalactite makes it fall now.
    void OnEvent(const Game::cEvent& event) override;
    bool LoadFromIni(const char* file, const char* section) override; // the patch's, then the key
    bool Update(int dt) override; // the fall timer's steps, then the patch's update
    void OnLevelLoaded() override; // the patch's; hidden and not clickable
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, 83, 100, 25
    bool OnWorkerArrived(int32_t personId) override; // the patch's; state 3

    // ---- Non-virtual operations ---------------------------------------------------------------
    // Shown, slot 0, state 1 for the length of the falling animation; a strong map shake.
    void StartFall();
    void SetDeletingBonus(const char* text); // the text and its id

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t fallState = FALL_WAITING;
    Core::cTimer fallTimer;
    int32_t deletingBonusId = 0;
    gFixedString<100> deletingBonus;
};

} // namespace Map
