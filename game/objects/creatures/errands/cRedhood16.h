// Map::cRedhood16 (type "redhood16"): the girl in a red hood of level 16. Two errands: the first
// (OperationKind::GetResource, the record's workers delivering) by the level's worker kind; when it
// is done she shows her next slot, sounds "GiantFoodWork" and asks Ragnar for the second
// (OperationKind::Repair), whose end shows the next slot again and posts GameEvent::RedhoodStep and
// dialog 16. Each errand's end posts GameEvent::ObjectCompleted. Game-loop thread only.
#pragma once

#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int kRedhood16Dialog = 16;
constexpr const char* kRedhood16SecondWorker = "Ragnar";

class cRedhood16 : public cSubjectObject {
public:
    cRedhood16(); // clickable

    // ---- Overrides ----------------------------------------------------------------------------
    void OnLevelLoaded() override; // the subject's
    // A finished record moves the errand on (see cRedhood16.cpp); then the subject's.
    bool Update(int dt) override;
    bool IsOperable() override; // true
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    // Phase 0: (2, 16, 2), delivering, OperationKind::GetResource; phase 1: (30, 28, 30),
    // OperationKind::Repair. Started only when the errand started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The current errand's missing resources (its whole cost until ordered).
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    bool OnOperationComplete() override; // GameEvent::ObjectCompleted naming her; the subject's

    // ---- Added operations ---------------------------------------------------------------------
    virtual bool IsFirstErrand(); // phase 0

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t phase = 0; // 0 first errand, 1 second errand

private:
    int ErrandKind() const;
};

} // namespace Map
