// Map::cMerman (type "merman"): the captive merman (slot 0) the Workers free with one paid
// operation (OperationKind::Repair, work order 2, 1, 2): the quest dialog 26 at the worker's
// arrival, then free (state 1, "#MERMAN_HINT") and GameEvent::MermanStep. On level 29 he is free
// from the start, watched by the path finder (GameEvent::ObjectReachableAgain once the barn reaches
// him), and no dialog is shown. Rollo meets him (MeetRollo) and he leaves the map. Game-loop thread
// only.
#pragma once

#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    MERMAN_CAPTIVE = 0,
    MERMAN_FREE = 1,
};

constexpr const char* kMermanName = "Merman";
constexpr int kMermanFreeLevel = 29; // free from the start, no dialogs
constexpr int32_t kMermanQuestDialog = 26;

class cMerman : public cSubjectObject {
public:
    cMerman(); // clickable; free on level 29

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's; slot state
    void OnLevelLoaded() override; // the subject's; watched by the path finder when free
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    bool IsOperable() override;                           // captive
    // OperationKind::Repair's missing; free: true.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;                  // "#MERMAN_HINT" when free
    bool OnWorkerArrived(int32_t personId) override; // the quest dialog 26 (not on level 29)
    bool OnOperationComplete() override;             // free; GameEvent::MermanStep
    // Allowed when free; else the paid repair.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added -------------------------------------------------------------
    virtual void MeetRollo(); // nothing

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = MERMAN_CAPTIVE;
};

// Rollo meets the merman: the live object named "Merman" is told (MeetRollo) and its removed bit
// set (the map deletes it at its next update). Whether he was there.
bool mermanMeet();

// Whether the current level is the one where the merman starts free.
bool mermanFreeLevel();

} // namespace Map
