// Map::cWitch_37lvl (level type "Witch_37lvl"): the witch of level 37 waits on the slope (drawn
// as the object is) until GameEvent::DrivenAway names "Wolf_SE1"; then after 3000 ms she sends the
// snow down ("Snowslip"), fades out in 1500 ms after 2200 ms more, shows the three snow stones and,
// 3000 ms later, posts GameEvent::Witch37SendsSnow and leaves the map. Not clickable. Game-loop
// thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

enum class Witch37State : int32_t {
    WaitingForWolf = 0, // until "Wolf_SE1" is driven away
    WolfGone = 1,       // the wait before the snow
    Snowing = 2,
    Fading = 3,      // she fades out
    StonesShown = 4, // the snowed stones appear; she is no longer drawn
    Gone = 5,
};

constexpr int32_t kWitch37WaitMs = 3000;
constexpr int32_t kWitch37SnowMs = 2200;
constexpr int32_t kWitch37FadeMs = 1500;
constexpr int32_t kWitch37StonesMs = 3000;
constexpr int32_t kWitch37StoneAppearMs = 700;

class cWitch_37lvl : public cObject {
public:
    cWitch_37lvl(); // unclickable

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // base keys, the sounds
    void RegisterInLists(Game::cEventRegistry* registry) override;    // + GameEvent::DrivenAway
    void OnEvent(const Game::cEvent& event) override; // the base's; 108 naming "Wolf_SE1"
    bool Update(int dt) override;                     // the sounds and the states
    // Until she fades, as the object; fading, with the fading alpha; then nothing.
    void Draw(const sDrawContext* context) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Witch37State state = Witch37State::WaitingForWolf;
    Core::cTimer stateTimer;
    Core::cObjectSounds sounds;

private:
    void ShowStones();
};

} // namespace Map
