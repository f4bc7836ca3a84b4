// Map::cStoneWall (level type "stonewall"): a wall that workers cannot touch.
// GameEvent::StoneManBrotherCast (a level character's cast) makes it crumble for 2000 ms; then its
// update answers true and the map deletes it at once: no GameEvent::ObjectRemoved, no fog opening;
// the map frees its obstacle cells. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kStoneWallCrumbleMs = 2000;
constexpr int32_t kStoneWallDustMs = 1500;

class cStoneWall : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's; GameEvent::StoneManBrotherCast starts the crumble with "RepairDust_big".
    void OnEvent(const Game::cEvent& event) override;
    bool LoadFromIni(const char* file, const char* section) override; // the subject's
    bool UpdateAnimation(int dt) override;                            // the subject's
    // True at the crumble's end (the map deletes the wall); else the subject's.
    bool Update(int dt) override;
    // The subject's while standing; crumbling: the current slot fading out.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override; // the subject's
    // The subject's events, then 214.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    bool IsOperable() override; // false
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // true
    // Title "#OBJECT_HINT_GET", the others null.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // empty text

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer crumbleTimer;
    bool crumbling = false;
};

} // namespace Map
