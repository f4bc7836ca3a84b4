// Map::cKeyPart (type "keypart"): a part of a key that one Worker picks up (a paid get-resource
// order) and then carries on to the key door (cKeyDoor.h). The pick-up keeps its worker; once it
// has finished the part addresses the quest subjects (GameEvent::QuestAddressesSubjects three
// times), reports the pick (GameEvent::KeyPartTaken naming the carrier), frees its cells and waits
// in its carrying state until a key door that is not busy takes the carrier over; then it fades out
// in 200 ms. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kKeyPartFadeMs = 200;

class cKeyPart : public cSubjectObject {
public:
    static constexpr const char* kSoundsFile = "data/obstacles/sounds.ini";

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then soundKey and its sound set from kSoundsFile.
    bool LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override; // the subject's, soundKey and the child list
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void OnLevelLoaded() override;                        // the subject's; slot 0 at a random phase
    // The creature order of OperationKind::GetResource with the work order (2, 8, 3).
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The missing resources of OperationKind::GetResource; whether the player can pay.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" when OperationKind::GetResource costs anything; no
    // gain key.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // The subject's arrival; then the part's sub-type as every worker's bag, the workers kept
    // (not sent on), "ResourceCollecting", "KeyFound" and the carrier noted.
    bool OnWorkerArrived(int32_t personId) override;
    // The subject's update and the sounds; a carried part goes to a free key door; a finished
    // pick-up is reported and the part starts carrying. The removed flag.
    bool Update(int dt) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cObjectSounds soundSet; // the section soundKey (the base's sounds hold the refusal)
    gFixedString<100> soundKey;
    int32_t carrierId = -1;
    bool carrying = false;

private:
    // GameEvent::QuestAddressesSubjects and GameEvent::KeyPartTaken, children hidden, cells freed,
    // carrying
    void ReportPick();
    void HandToDoor(); // a key door that is not busy takes the carrier
};

} // namespace Map
