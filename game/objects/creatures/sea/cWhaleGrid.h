// Map::cWhaleGrid (level type "whalegrid"): a net that holds the stranded whale. It shows the
// slot the whale's GameEvent::WhaleWentAway names; worked, it posts GameEvent::WhaleGridRemoved,
// fades for 500 ms and leaves the map. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/objects/creatures/sea/cSeaQuestSubject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kWhaleGridFadeMs = 500;

class cWhaleGrid : public cSeaQuestSubject {
public:
    void OnLevelLoaded() override; // the sound set, slot 1
    void OnEvent(const Game::cEvent& event) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's and 245
    bool Update(int dt) override;                    // the sounds, the fade's end: removed
    void Draw(const sDrawContext* context) override; // faded while fading
    bool OnWorkerArrived(int32_t personId) override; // closed, sound 0
    bool OnOperationComplete() override;             // GameEvent::WhaleGridRemoved, the fade

    // ---- Data, in order -----------------------------------------------------------------------
    bool fading = false;
    Core::cTimer fadeTimer;
    Core::cObjectSounds soundSet;
};

} // namespace Map
