// Map::cMushroomKing (type "mushroomking"): the mushroom king. He idles among his bubbles
// (effect "MushroomBubbles", repeating); the player's errand (OperationKind::GetResource) sends a
// worker; its arrival posts GameEvent::MushroomKingStep and dialog 391, the end
// GameEvent::ObjectCompleted with his name id. Game-loop thread only.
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
    // The player's errand: (2, 1, 1), OperationKind::GetResource, unclickable once started; Started
    // only when it started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // the subject's; GameEvent::MushroomKingStep, dialog 391
    bool OnWorkerArrived(int32_t personId) override;
    // GameEvent::ObjectCompleted with the name id; the subject's
    bool OnOperationComplete() override;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;

private:
    void MakeBubbles();
};

} // namespace Map
