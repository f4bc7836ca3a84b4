// Map::cFoodBush (type FoodBush): a regrowing food source. A gather loads the workers with
// `gatherValue` Food as cargo; the bush then regrows for `growingPeriod` ms and grows its fruit
// in over 200 ms before it can be gathered again.
//
// Stages: 0 ripe, 1 being gathered, 2 regrowing, 3 growing in. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Map {

namespace SourceStage {
enum : int { Ripe = 0, Gathering = 1, Regrowing = 2, GrowingIn = 3 };
}

constexpr int32_t kSourceGrowInMs = 200;
constexpr int32_t kSourceDefaultGrowingPeriod = 10000;

class cFoodBush : public cSubjectObject {
public:
    cFoodBush(); // clickable; the timer stopped and keeping its end value

    // The subject's keys, then growingPeriod and gatherValue; the kind becomes Food.
    bool LoadFromIni(const char* file, const char* section) override;
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    OperationStatus GetOperationStatus() override;        // Busy while not ripe
    // Ripe and payable: the gather (work order 2, 8, 3).
    StartAnswer TryStartOperation(bool byPlayer) override;
    void GetHintKeys(const char** title, const char** spend, const char** stock) override;
    // The missing resources of the gather; gain[Food] = gatherValue.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* stock) override;
    char16_t* GetProgress(char16_t* text, float* fraction, bool* flag) override; // regrowing
    bool IsOperable() override; // ripe or regrowing
    // Ripe: the cargo for the workers, stage 1, the timer counting the gather time down.
    bool OnWorkerArrived(int32_t personId) override;
    // The timer's stages, the finished gather (stage 2, GameEvent::ObjectGathered); then the
    // subject's update.
    bool Update(int dt) override;
    // The bare bush (slot 1), then the fruit: full when ripe, fading out while gathered and in
    // while growing in, none while regrowing.
    void Draw(const sDrawContext* context) override;

    virtual int GetResourceKind(); // Food once loaded, else 4

    int32_t stage = SourceStage::Ripe;
    Core::cTimer timer;
    int32_t growingPeriod = kSourceDefaultGrowingPeriod;
    int32_t resourceKind = ResourceKind::None;
    int32_t gatherValue = 0;

protected:
    // The timer counting down from the gather time.
    void StartGatherTimer();
    // The timer counting up from 0 over period.
    void StartTimerUp(int32_t period);
    // Slot 1 at full alpha, then the current animation at alpha (none below 0).
    void DrawWithFruit(const sDrawContext* context, int32_t alpha);
    // The fruit's alpha of the stage: 255 ripe, the timer's fraction gathered and growing in.
    int32_t FruitAlpha() const;
};

} // namespace Map
