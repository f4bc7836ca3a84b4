// The giants of level 28: idling, their turns, the walk to the food and the fight.
#include "game/objects/creatures/scenes/cGiant28.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Takes each giant from idling through a rise, a staggered wait and a walk to the food, where the
// first and later arrivals act differently. OnEvent starts the rise or the step onto the food,
// OnStageTimer ends the timed stages, and Update steps the walker until Arrive. The giants share a
// counter that spaces out their departures, and they learn of an arrival through the GiantsFight
// event, which sets foodReached.
constexpr const char* kGiant28ChildScript = "data/obstacles/icons.ini";
constexpr int32_t kGiant28TurnExtraMs = 10;
constexpr int32_t kGiant28IdleTimesMin = 5;
constexpr int32_t kGiant28IdleTimesMax = 10;
constexpr int32_t kGiant28IdleMinMs = 5000;
constexpr int32_t kGiant28IdleMaxMs = 10000;

// The index the next linked giant takes; every giant's LoadFromIni sets it back to 0 (all
// sections are read before any object is linked).
int32_t gGiant28Counter = 0;

} // namespace

cGiant28::cGiant28()
{
    SetFlag(OBJECT_CLICKABLE, false);
    idleTimer.Stop();
    stageTimer.Stop();
}

void cGiant28::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    for (int type : {GameEvent::GiantsFight, GameEvent::GiantFoodReady})
        registry->Subscribe(type, this);
}

void cGiant28::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::GiantsFight) {
        // Set before the stage test, so giants still on their way also learn that the food has
        // been reached; Arrive reads it to choose its branch.
        foodReached = true;
        if (stage != GIANT28_AT_FOOD_FIRST)
            return;
        // The food's position is cut to whole pixels, so 120.7 becomes 120. Without a map or food
        // he keeps his place but still goes through the stepping-in stage.
        if (const cObject* food = gMap ? gMap->FindByName(kGiant28FoodName) : nullptr)
            mapMoveSubjectGroup(this, gPointF{static_cast<float>(static_cast<int32_t>(food->x)),
                                              static_cast<float>(static_cast<int32_t>(food->y))});
        stage = GIANT28_STEPPING_IN;
        SetAnimation(GIANT28_SLOT_STEP_IN, false);
        obstacleRunTimer(stageTimer, creatureSlotLength(*this, GIANT28_SLOT_STEP_IN));
    } else if (event.type == GameEvent::GiantFoodReady) {
        // An idle timer may still be running here; Update ignores its expiry once the stage is no
        // longer GIANT28_IDLE.
        stage = GIANT28_RISING;
        creaturePlayOnceHeld(*this, GIANT28_SLOT_RISE);
        obstacleRunTimer(stageTimer, creatureSlotLength(*this, GIANT28_SLOT_RISE));
    }
}

bool cGiant28::LoadFromIni(const char* file, const char* section)
{
    gGiant28Counter = 0;
    return cSubjectObject::LoadFromIni(file, section);
}

void cGiant28::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // The stage doubles as the slot number here: GIANT28_IDLE and the idle slot are both 0.
    SetAnimation(stage, false);
    const int32_t times = Random::getPeriod(kGiant28IdleTimesMin, kGiant28IdleTimesMax, false);
    // The idle lasts a whole number of animation lengths: 800 ms with a draw of 6 gives 4800 ms.
    obstacleRunTimer(idleTimer, creatureSlotLength(*this, currentAnim) * times);
    // Indices follow the order of linking, 0 for the first giant, and set both his turn and his
    // work point.
    giantIndex = gGiant28Counter++;
}

bool cGiant28::Update(int dt)
{
    if (idleTimer.Update(dt) && stage == GIANT28_IDLE) {
        // The two idle slots alternate. The alternate one runs for exactly its length, and the
        // return to slot 0 draws a time from the 5000 to 10000 ms range.
        if (currentAnim == GIANT28_SLOT_IDLE) {
            SetAnimation(GIANT28_SLOT_IDLE_ALT, false);
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, GIANT28_SLOT_IDLE_ALT));
        } else {
            obstacleRunTimer(idleTimer,
                             Random::getPeriod(kGiant28IdleMinMs, kGiant28IdleMaxMs, false));
            SetAnimation(GIANT28_SLOT_IDLE, false);
        }
    }
    // Handled before the walker, so a walk begun by this expiry takes its first step in the same
    // update.
    if (stageTimer.Update(dt))
        OnStageTimer();
    if (stage == GIANT28_WALKING && walker.Step(*this, dt) == WalkerStep::Ended)
        Arrive();
    return cSubjectObject::Update(dt);
}

void cGiant28::OnStageTimer()
{
    switch (stage) {
    case GIANT28_RISING:
        // Index 0 waits 10 ms and index 2 waits 2 x 1500 + 10 = 3010 ms, so the giants set off one
        // after another.
        obstacleRunTimer(stageTimer, giantIndex * kGiant28TurnMs + kGiant28TurnExtraMs);
        stage = GIANT28_WAITING_TURN;
        SetAnimation(GIANT28_SLOT_WAIT, false);
        break;
    case GIANT28_WAITING_TURN:
        FindWayToFood();
        break;
    case GIANT28_STEPPING_IN:
        stage = GIANT28_EATING;
        SetAnimation(GIANT28_SLOT_AT_FOOD, false);
        break;
    default:
        break;
    }
}

void cGiant28::FindWayToFood()
{
    const cObject* food = gMap ? gMap->FindByName(kGiant28FoodName) : nullptr;
    if (!food || !gPathFinder)
        return;
    cPath path;
    // With two work points, indices 0 and 1 each get their own, and index 2 walks to the food's
    // position.
    if (giantIndex < food->supportsAmount) {
        gPathFinder->FindPathToSubject(&path, this, food, PATH_MODE_ALL, giantIndex);
    } else { // past the food's work points: the food's own position
        const gPoint at{static_cast<int32_t>(food->x), static_cast<int32_t>(food->y)};
        gPathFinder->FindPath(&path, GetSupportPoint(0), at, PATH_MODE_ALL, nullptr);
    }
    // As with missing food or path finder, an empty path leaves the stage at GIANT28_WAITING_TURN
    // and the walker unstarted.
    if (path.Count() == 0)
        return;
    stage = GIANT28_WALKING;
    SetAnimation(GIANT28_SLOT_STEP_IN, false);
    walker.Start(*this, path);
}

void cGiant28::Arrive()
{
    if (foodReached) {
        gamePostEvent(GameEvent::GiantsFight);
        gamePostEvent(GameEvent::Giant28Step);
        SetAnimation(GIANT28_SLOT_FIGHT, false);
        PlaySound("GiantsFightForFood");
        SetFlag(OBJECT_REMOVED, true); // no GameEvent::ObjectRemoved
        return;
    }
    // Posted while the stage is still GIANT28_WALKING: if the event is delivered during the call,
    // his own OnEvent sets foodReached but does not take him for the giant already waiting.
    gamePostEvent(GameEvent::GiantsFight);
    stage = GIANT28_AT_FOOD_FIRST;
    SetAnimation(GIANT28_SLOT_WAIT, false);
}

void cGiant28::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    // The object's name is the section written to, so an unnamed giant gets no key.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "childScript", kGiant28ChildScript, false);
}

} // namespace Map
