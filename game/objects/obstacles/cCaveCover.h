// Map::cCaveCover (level type "cavecover"): a cover over a cave tied to a block by the level key
// blockname. GameEvent::ObjectCompleted naming the block plays sound 0 and fades the cover out in
// 2000 ms; then it is removed. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"
#include "game/objects/obstacles/barrierShared.h"

#include <cstdint>

namespace Map {


class cCaveCover : public cObject {
public:
    cCaveCover(); // clickable

    // ---- Overrides ----------------------------------------------------------------------------
    // The object's; GameEvent::ObjectCompleted naming the block starts the fade with sound 0. An
    // empty blockname names nothing.
    void OnEvent(const Game::cEvent& event) override;
    // The object's keys, then blockname; the sound set "cavecover".
    bool LoadFromIni(const char* file, const char* section) override;
    // The object's; the fade's end removes the cover.
    bool Update(int dt) override;
    // The current slot with the removal fade's alpha while it runs, else the cover fade's.
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // 27

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer coverFadeTimer;
    gFixedString<32> blockname;
    Core::cObjectSounds coverSounds;
};

} // namespace Map
