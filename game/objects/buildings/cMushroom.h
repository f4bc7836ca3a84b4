// Map::cMushroom (berry / mushroom): picked once by one worker, who carries it home as a bag
// token. At the pick's end the subjects named "WoodStone61", "Food17" and "Ore1" are told to go
// (GameEvent::QuestAddressesSubjects), GameEvent::KeyPartTaken and GameEvent::ObjectGathered report
// it, and the mushroom fades out in 200 ms.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kMushroomFadeMs = 200;

class cMushroom : public cSubjectObject {
public:
    cMushroom(); // clickable

    bool LoadFromIni(const char* file, const char* section) override; // the subject's, soundKey
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    // With a store covering the gather: work order 2, 12, 3.
    StartAnswer TryStartOperation(bool byPlayer) override;
    void GetHintKeys(const char** title, const char** spend, const char** stock) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* stock) override;
    bool IsOperable() override; // true
    void RequestWorkers() override;
    void CancelOperation() override; // the record cancelled, the unreachable sign cleared
    // The worker noted; the bag token, delivered, sound entry 0, "ResourceCollecting".
    bool OnWorkerArrived(int32_t personId) override;
    bool Update(int dt) override; // the pick's end; then the subject's update

    Core::cObjectSounds soundSet;
    int32_t lastWorker = -1;
};

} // namespace Map
