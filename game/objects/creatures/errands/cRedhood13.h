// Map::cRedhood13 (type "redhood13"): the girl in a red hood of level 13. She idles; the player's
// errand (OperationKind::GetResource) sends a worker; its arrival posts GameEvent::RedhoodStep and
// dialog 13, the end GameEvent::ObjectCompleted. Map::cMushroomKing (type "mushroomking") is the
// same scene with GameEvent::MushroomKingStep and dialog 391. Game-loop thread only.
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
    // The player's errand: (2, 1, 1), OperationKind::GetResource, unclickable once started; Started
    // only when it started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // the subject's; GameEvent::RedhoodStep, dialog 13
    bool OnWorkerArrived(int32_t personId) override;
    // GameEvent::ObjectCompleted naming her; the subject's
    bool OnOperationComplete() override;

    // ---- Added operations ---------------------------------------------------------------------
    virtual bool IsFirstErrand(); // true

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;
};

} // namespace Map
