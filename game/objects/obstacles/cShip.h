// Map::cShip (level type "ship"): a multi-step object that a scene event (226) launches; once
// launched it is drawn with node animation 0 (135 pixels right of its position) and its play
// time runs. Node animations 1 and 2 are loaded but not drawn. Game-loop thread only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/objects/obstacles/cMultiStep.h"

class N_Animation;

namespace Map {

constexpr int kShipNodeAnimations = 3;
constexpr int32_t kShipDrawShiftX = 135;

class cShip : public cMultiStep {
public:
    ~cShip() override; // the node animations

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // the subject's; 226 launches the ship
    // The subject's keys, maxState, animationDirectory and newAnim0..2 (each loaded, shown).
    bool LoadFromIni(const char* file, const char* section) override;
    bool Update(int dt) override; // the multi-step update; the play time while launched
    // Hidden: the multi-step look; launched: node animation 0 at x + 135.
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the multi-step's and 226

    // ---- Data, in order -----------------------------------------------------------------------
    bool hidden = true; // not launched yet
    N_Animation* nodeAnims[kShipNodeAnimations] = {nullptr, nullptr, nullptr};
    gFixedString<100> newAnim[kShipNodeAnimations];
    gFixedString<100> animationDirectory;
    float time = 0.0f; // seconds since the launch
};

} // namespace Map
