// Map::cGiantCover (level type "giantcover"): a cover tied to a block by the level key
// blockname that fades out on GameEvent::ObjectCompleted naming the block (and is no longer
// clickable), and fades back in on GameEvent::Giant28Step or GameEvent::Unposted238, from
// transparent even when it was still shown. It never leaves the map. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"
#include "game/objects/obstacles/barrierShared.h"

#include <cstdint>

namespace Map {

enum : int32_t {
    GIANTCOVER_SHOWN = 0,
    GIANTCOVER_FADING_OUT = 1,
    GIANTCOVER_GONE = 2,
    GIANTCOVER_FADING_IN = 3,
    GIANTCOVER_SHOWN_AGAIN = 4,
};

class cGiantCover : public cObject {
public:
    cGiantCover(); // clickable

    // ---- Overrides ----------------------------------------------------------------------------
    // The object's; 27 naming the block: fading out, sound 0, not clickable; 236 or 238: fading
    // in. An empty blockname names nothing.
    void OnEvent(const Game::cEvent& event) override;
    // The object's keys, then blockname; the sound set "cavecover".
    bool LoadFromIni(const char* file, const char* section) override;
    // The object's; the fade's end: fading out becomes gone, fading in shown again.
    bool Update(int dt) override;
    // Shown or fading out: as the cave cover; fading in: rising alpha; shown again: whole; gone:
    // nothing.
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // 27, 238, 236

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t coverState = GIANTCOVER_SHOWN;
    Core::cTimer coverFadeTimer;
    gFixedString<32> blockname;
    Core::cObjectSounds coverSounds;
};

} // namespace Map
