// Map::cBats (type "bats"): a swarm that shows up 100 ms after the object named by its key
// target is completed (GameEvent::ObjectCompleted), picked up (83) or removed (108), plays slot 0
// once from its start and leaves the map at its end. Bats without a target never show (an empty
// name matches nothing; the section is logged once when the level is linked). After the level's end
// their timers stop, so a shown swarm stays. Not clickable. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kBatsStartDelayMs = 100;

class cBats : public cObject {
public:
    cBats(); // hidden swarm, both timers stopped, not clickable

    // ---- Overrides ----------------------------------------------------------------------------
    // The object's; 27, 83 or 108 naming the target start the 100 ms delay.
    void OnEvent(const Game::cEvent& event) override;
    bool Load(Core::cBinaryStream& stream) override; // the object's, then the target
    bool LoadFromIni(const char* file, const char* section) override; // and target (99 chars)
    // The delay's end shows slot 0 from its start for its length; that flight's end answers true
    // (the map removes the swarm). Otherwise the object's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // only while shown
    void OnLevelLoaded() override; // the object's; a swarm without a target is logged
    void RegisterInLists(Game::cEventRegistry* registry) override; // 108, 83 and 27
    void Save(Core::cBinaryStream& stream) override; // the object's, then the target
    // The object's; target, and childScript set to "data/bonus/icons.ini".
    void SaveToIni(const char* file) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual const char* GetTarget();
    virtual void SetTarget(const char* text); // plain text, cut to 99 characters

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedString<100> target;
    bool shown = false;
    Core::cTimer startDelay;
    Core::cTimer flight;
};

} // namespace Map
