// Map::cSimpleRoses (type simpleroses): a rose bush picked once; the workers carry the roses
// home as a bag token, GameEvent::HeartPicked reports the pick and the bush closes.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cSimpleRoses : public cSubjectObject {
public:
    cSimpleRoses(); // clickable

    // The subject's keys, soundKey kept; the sound set of the sub-type's section; effects 0
    // "SnowSparkles" and 1 "RoseBush".
    bool LoadFromIni(const char* file, const char* section) override;
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void OnLevelLoaded() override; // the subject's step, slot 0, the sparkles
    StartAnswer TryStartOperation(bool byPlayer) override; // a covered gather: work order 2, 8, 3
    void GetHintKeys(const char** title, const char** spend, const char** stock) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* stock) override;
    bool IsOperable() override; // true
    void RequestWorkers() override;
    void CancelOperation() override;
    bool OnWorkerArrived(int32_t personId) override; // the roses' bag token, delivered
    bool Update(int dt) override; // the pick's end; then the subject's update

    bool picked = false; // GameEvent::HeartPicked posted
    Core::cObjectSounds soundSet;
    gFixedString<100> soundKey;

protected:
    // Events and looks of a finished pick shared with the ice roses: GameEvent::HeartPicked,
    // children hidden, not clickable, closed, effect 1 stopped.
    void ReportPicked();
};

// The effects both rose bushes load: 0 "SnowSparkles" (started at load), 1 "RoseBush".
void economyLoadRoseEffects(cSubjectObject& roses);

} // namespace Map
