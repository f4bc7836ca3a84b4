// Map::cDome (level type "dome"): the glowing dome over the dragon. It counts the melted ice
// stones (GameEvent::IceStoneBroken); at the sixth it plays its sound, stops its "DomeLight", posts
// GameEvent::DomeOpened and fades out over 2000 ms, after which the map deletes it. Further 215
// events within the fade restart it and post GameEvent::DomeOpened again. It never takes clicks.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kDomeStones = 6;
constexpr int32_t kDomeFadeMs = 2000;
constexpr int32_t kDomeAlpha = 128;

class cDome : public cSubjectObject {
public:
    cDome(); // unclickable

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override;                 // the subject's, then 215
    bool LoadFromIni(const char* file, const char* section) override; // + the sub-type's sounds
    void OnLevelLoaded() override; // the object's, the worker kind, "DomeLight" started
    bool Update(int dt) override;  // the sounds; true when the fade ends, else the subject's
    // The current slot at alpha 128 (fading: 128 - 128 * elapsed / 2000), then "DomeLight".
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 215
    void GetChildScriptIni(char* out, int size) override;          // "data/bonus/icons.ini"

    // The alpha it is drawn with now.
    int32_t DrawAlpha() const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stonesLeft = kDomeStones;
    Core::cTimer fadeTimer;
    bool fading = false;
    Core::cObjectSounds soundSet;

private:
    void Dissolve();
};

} // namespace Map
