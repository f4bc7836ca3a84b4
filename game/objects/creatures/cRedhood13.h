// Map::cRedhood13 (type "redhood13"): the girl in a red hood of level 13. She idles; the player's
// errand (kind 1) sends a worker; its arrival posts event 97 and dialog 13, the end event 27.
// Map::cMushroomKing (type "mushroomking") is the same scene with events 180 and dialog 391.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int kRedhood13Dialog = 13;

class cRedhood13 : public cSubjectObject {
public:
    cRedhood13(); // clickable, the idle timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void OnLevelLoaded() override;   // the idle timer, effect 0 repeating, the subject's
    bool Update(int dt) override;    // the idle cycle, then the subject's
    bool IsOperable() override;      // true
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    // The player's errand: (2, 1, 1), kind 1; Started only when the errand started, and then
    // the creature is no longer clickable.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool OnWorkerArrived(int32_t personId) override;  // the subject's; event 97, dialog 13
    bool OnOperationComplete() override;              // event 27 naming her; the subject's

    // ---- Added operations ---------------------------------------------------------------------
    virtual bool IsFirstErrand(); // true

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;
};

} // namespace Map
