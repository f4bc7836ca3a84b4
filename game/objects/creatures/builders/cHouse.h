// Map::cHouse (level type "house"): a house of the builders' scene. A builder's
// GameEvent::BuilderWorks naming it starts the build: the dust effect plays and the old look (slot
// 0) fades into the finished house (slot 1) in steps; at the end it posts
// GameEvent::ObjectCompleted and then glows (slot 2) as the lights do. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "game/fx/sLightGlow.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

// Values of cHouse::state.
enum : int {
    HOUSE_NOT_BUILT = 0,
    HOUSE_BUILDING = 1,
    HOUSE_BUILT = 2,
};

// Animation slots of the house.
enum : int {
    HOUSE_SLOT_RUIN = 0,
    HOUSE_SLOT_HOUSE = 1,
    HOUSE_SLOT_GLOW = 2,
};

constexpr int kHouseBuildSteps = 7; // the step is the build time / 7
constexpr int kHouseFadeStep = 36;

class cHouse : public cObject {
public:
    cHouse(); // clickable
    cHouse(const cHouse&) = delete;

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // 158 naming it: the build starts
    bool LoadFromIni(const char* file, const char* section) override; // + sounds, state
    void SaveToIni(const char* file) override; // + state
    bool Update(int dt) override; // the fade steps, GameEvent::ObjectCompleted, the glow
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // 158 only

    // ---- Own operations -----------------------------------------------------------------------
    // Not built: state 0, the step timer stopped; else built and glowing (the glow restarted).
    void ApplyState(bool notBuilt);

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = HOUSE_NOT_BUILT;
    // The step timer, alpha and its step are the glow's: the build fade runs on them too.
    sLightGlow glow;
    Core::cTimer& stepTimer = glow.timer;
    int32_t& alpha = glow.base; // 255 at first
    int32_t& alphaStep = glow.step;
    Core::cObjectSounds sounds;
};

} // namespace Map
