// Map::cBigWolf (level type "bigwolf"): a large wolf that workers feed three times, each feeding
// an operation that costs resources (OperationKind::Repair, Upgrade and Upgrade2 in turn). Between
// feedings it grows hungry again on a timer (eat1period, eat2period) and drops back a stage; after
// the third feeding it plays a closing sequence of three animations, and one last operation
// (OperationKind::GetResource, at its second support point) catches it. GameEvent::BigWolfFed
// (fed), 252 (the third feeding) and 254 (caught).
//
// Stages: 0 hungry, 1 fed once, 2 hungry again, 3 fed twice, 4 to 6 the closing sequence (no
// orders: the children are hidden), 7 waiting to be caught.
// Animation slots: 0 bar frame, 1 bar fill, 2 (offset only) the hunger mark's place, 3 the fill
// below 0.1, 4/5 stage 0 idle and fidget, 6/7 stage 1 reaction and idle (7 also stage 2), 8/9
// stage 3 reaction and idle, 10 to 12 the closing sequence, 13 stage 7 idle, 14 caught (held),
// 15 to 17 the hunger marks.
// Files: cBigWolf.cpp (stages, orders, update), cBigWolf_draw.cpp (the hunger bar and marks).
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    WOLF_SLOT_BAR_FRAME = 0,
    WOLF_SLOT_BAR_FILL = 1,
    WOLF_SLOT_MARK_PLACE = 2,
    WOLF_SLOT_BAR_FILL_LOW = 3,
    WOLF_SLOT_HUNGRY = 4,
    WOLF_SLOT_HUNGRY_FIDGET = 5,
    WOLF_SLOT_FED_REACT = 6,
    WOLF_SLOT_FED_IDLE = 7,
    WOLF_SLOT_FED2_REACT = 8,
    WOLF_SLOT_FED2_IDLE = 9,
    WOLF_SLOT_CLOSING = 10, // 10, 11, 12: stages 4, 5, 6
    WOLF_SLOT_WAITING = 13,
    WOLF_SLOT_CAUGHT = 14,
    WOLF_SLOT_MARK = 15, // 15, 16, 17: elapsed hunger below 0.33, below 0.66, from 0.66
};

// Stages of the big wolf.
enum class BigWolfStage : int32_t {
    Hungry = 0,
    Fed = 1,
    HungryAgain = 2,
    FedTwice = 3,
    Stagger = 4, // the closing sequence: Stagger, Sink, Fall
    Sink = 5,
    Fall = 6,
    Waiting = 7,
};

constexpr int32_t kBigWolfMarkFadeMs = 1000;
constexpr float kBigWolfLowSatiety = 0.1f;

class cBigWolf : public cSubjectObject {
public:
    cBigWolf() = default;

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then flipX (the mirror flag, in place of isFlipX), eat1period and
    // eat2period.
    bool LoadFromIni(const char* file, const char* section) override;
    void OnLevelLoaded() override; // the kind id, then the current stage entered
    // The fade, stage, reaction, hunger and idle timers in this order; the subject's update.
    bool Update(int dt) override;
    // The subject's drawing; in stages 1 and 3 the hunger bar and mark; the fading mark.
    void Draw(const sDrawContext* context) override;
    bool WantsWorkerFromHome() override; // stages below 4
    // The subject's; Ready becomes Impossible when the operation is not allowed.
    OperationStatus GetOperationStatus() override;
    // The resources still missing for the next feeding's kind; whether the store can pay.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    // Stage 7: the caught pose, held; the children hidden; "Wolf45Catch". Else "Wolf45Feed".
    bool OnWorkerArrived(int32_t personId) override;
    // The catch posts GameEvent::WolfCaught; a feeding moves the stage on, starts the hunger, posts
    // GameEvent::BigWolfFed (and GameEvent::BigWolfStep).
    bool OnOperationComplete() override;
    // The player's order of the next feeding (or the catch); the hunger paused.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The subject's cancel; in stage 1 or 3 the hunger runs on.
    void CancelOperation() override;
    void OnOperationNotAllowed() override; // nothing

    // ---- Operations of its own ----------------------------------------------------------------
    // The bar frame, then the rows of the fill (the low fill below 0.1) left after cutting
    // round(h x (1 - satiety)) from its top, where they lie in the whole sprite.
    void DrawHungerBar(const sDrawContext* context, float satiety);
    // Enters the stage (fed: its reaction first, in stages 1 and 3).
    void SetStage(BigWolfStage newStage, bool fed);

    // ---- Data, in order -----------------------------------------------------------------------
    BigWolfStage stage = BigWolfStage::Hungry;
    int32_t feedKind = 2; // the operation kind the next order starts
    Core::cTimer hungerTimer;
    Core::cTimer idleTimer;
    Core::cTimer reactTimer;
    Core::cTimer stageTimer;
    Core::cTimer fadeTimer; // the first mark's fade (cObject::fadeTimer is the removal fade)
    int32_t eat1period = 0; // ms of hunger in stage 1
    int32_t eat2period = 0; // ms of hunger in stage 3

private:
    void PlayIdle(int rest, int gesture, int32_t restMin, int32_t restMax, const char* sound);
    void PostWolfEvent(int type) const;
    gPoint ScreenPoint(const sDrawContext& context) const;
};

} // namespace Map
