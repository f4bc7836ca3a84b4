// Map::cMushroomKing (type "mushroomking"): the mushroom king. He idles among his bubbles
// (effect "MushroomBubbles", repeating); the player's errand (kind 1) sends a worker; its arrival
// posts event 180 and dialog 391, the end event 27 with his name id. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int kMushroomKingDialog = 391;
constexpr const char* kMushroomKingEffect = "MushroomBubbles";

class cMushroomKing : public cSubjectObject {
public:
    cMushroomKing(); // clickable, the idle timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's; effect 0
    bool Load(Core::cBinaryStream& stream) override;                  // the same
    void OnLevelLoaded() override; // the idle timer, the bubbles repeating, the subject's
    bool Update(int dt) override;  // the idle cycle, then the subject's
    bool IsOperable() override;    // true
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    // The player's errand: (2, 1, 1), kind 1; Started only when the errand started, and then
    // the creature is no longer clickable.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool OnWorkerArrived(int32_t personId) override; // the subject's; event 180, dialog 391
    bool OnOperationComplete() override;             // event 27 with the name id; the subject's

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;

private:
    void MakeBubbles();
};

} // namespace Map
