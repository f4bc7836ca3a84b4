// The game model's states, update and player actions.
#include "game/model/cGameModel.h"

#include "core/util/Random.h"
#include "core/util/cProfiler.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/valueLimits.h"
#include "engine/sound/sndApi.h"
#include "game/fx/cFireWorks.h"
#include "game/fx/cTaskEffect.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/map/cPerson.h"
#include "game/model/cAchievements.h"
#include "game/model/cAllTaskCompletedController.h"
#include "game/model/cBonusController.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cSoundsController.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameModes.h"

#include <cmath>

// Drives a level through its states and scores its end. gameStartLevelModel fills the model and
// chooses Waiting or Ready, OnStart moves it to Playing, and OnLevelDone or OnTimeOut closes play.
// Step advances the timers and the other controllers in a fixed order and tells its caller when
// the level is finished. One end timer serves two delays in turn, the exit delay in TasksDone and
// the closing delay in Finished, so the state decides what its end means. sceneScale acts on the
// minute and level timers and not on the rest of the step.
Game::cGameModel* gGameModel = nullptr;

static_assert(ScoreKey::Count == 98, "98 score values");

namespace {

constexpr const char* kModelProfileSection = "QUANT";
constexpr int32_t kModelExitDelayWithoutController = 1000;
constexpr int32_t kModelLostDelay = 2500;
// The closing delay of a won level before the result shows: short on two levels.
constexpr int32_t kModelClosingDelay = 5000;
constexpr int32_t kModelShortClosingDelay = 1000;
constexpr int kModelShortClosingLevels[] = {24, 44};
constexpr int32_t kModelSecond = 1000;
constexpr int kModelAchievementDraws = 88;
constexpr int32_t kModelAchievementProgress = 10000;
// Levels whose start shows their quest in the quest window (GameEvent::ShowQuestDialog).
constexpr int kModelQuestLevels[] = {15, 21, 28, 34, 45, 46, 50};

int32_t modelClosingDelay(int level)
{
    for (const int shortLevel : kModelShortClosingLevels)
        if (shortLevel == level)
            return kModelShortClosingDelay;
    return kModelClosingDelay;
}

// The fraction is dropped: 17 ms at scales 0.5 and 1.0 gives 8 ms. A scale of 0 holds the timer
// where it is.
int32_t modelScaled(int dt, float a, float b)
{
    return static_cast<int32_t>(static_cast<float>(dt) * a * b);
}

void modelStepEffects(int dt)
{
    const float seconds = static_cast<float>(dt) / 1000.0f;
    if (FxManager::gFireWorks)
        FxManager::gFireWorks->Update(seconds);
    if (FxManager::gTaskEffect)
        FxManager::gTaskEffect->Update(seconds);
}

void modelLogAction(const char* what, const Game::cAction& action)
{
    dbgLogPrintf(0, "[Action] %s %d (%d, %d) object %d flag %d", what, action.kind, action.x,
                 action.y, action.objectId, action.flag);
}

} // namespace

namespace Game {

cGameModel::cGameModel()
{
    levelTimer.flags = Core::TIMER_STOPPED | Core::TIMER_COUNTDOWN | Core::TIMER_KEEP_END;
    ambientSoundTimer.SetPeriod(kAmbientSoundPeriodMs);
    ambientSoundTimer.Restart();
}

int cGameModel::Update(int dt)
{
    // Step has several return points; wrapping it here pairs every Begin with one profilerEnd.
    Core::cProfiler::Get()->Begin(kModelProfileSection);
    const int answer = Step(dt);
    profilerEnd();
    return answer;
}

void cGameModel::RestartAmbientSound()
{
    // Objects ask gameAmbientSoundDue during the map's update, so the flag has to last through it
    // and drop right after. Without the restart the timer would stay run out and no further sound
    // would come due.
    if (ambientSoundDue)
        ambientSoundTimer.Restart();
    ambientSoundDue = false;
}

int cGameModel::Step(int dt)
{
    // Stands before the Finished branch, so game minutes go on through the closing delay unless
    // the timer was stopped, as OnTimeOut does.
    if (minuteTimer.Update(modelScaled(dt, minuteScale, sceneScale)))
        gamePostEvent(GameEvent::GameMinute);
    // After the end only the map's closing update, sounds and effects still run; workers, bonuses,
    // operations and tasks stand still. The answer 2 comes in the step in which the end timer runs
    // out, for a won and a lost level alike.
    if (state == ModelState::Finished) {
        ambientSoundDue = ambientSoundTimer.Update(dt);
        if (gMap)
            gMap->UpdateAfterLevelEnd(dt);
        RestartAmbientSound();
        if (gSoundsController)
            gSoundsController->Update(dt);
        modelStepEffects(dt);
        if (!endTimer.Update(dt))
            return 0;
        if (result.won && FxManager::gFireWorks)
            FxManager::gFireWorks->Start();
        return 2;
    }
    // The timer is advanced before the debug switch is asked, so with the switch on the time still
    // counts down and only the loss is held back. On a loss the rest of the step is skipped, since
    // OnTimeOut has already set Finished.
    if (levelTimer.Update(modelScaled(dt, levelTimerScale, sceneScale)) &&
        !gameDebugSwitch(DebugSwitch::Game_No_Time)) {
        OnTimeOut();
        return 0;
    }
    ambientSoundDue = ambientSoundTimer.Update(dt);
    if (gMap) {
        gMap->UpdateAnimations(dt);
        gMap->Update(dt);
    }
    RestartAmbientSound();
    if (gAllTaskCompletedController)
        gAllTaskCompletedController->Update(dt);
    if (gWorkersController) {
        gWorkersController->Update();
        // Asked after the controller's update so that the count is current. While a scene runs the
        // model stays in Waiting, and the test is repeated in the next step.
        if (state == ModelState::Waiting && !sceneRunning &&
            gWorkersController->CountFreeWorkers(0, false) > 0) {
            gamePostEvent(GameEvent::FirstWorkerFree);
            state = ModelState::Ready;
        }
    }
    if (gBonusController)
        gBonusController->Update(dt);
    if (gOperationsQueue)
        gOperationsQueue->Update();
    if (gLevelTasks)
        gLevelTasks->Update(dt);
    if (gSoundsController)
        gSoundsController->Update(dt);
    modelStepEffects(dt);
    endTimer.Update(dt);
    // OnLevelDone restarts the end timer as it enters TasksDone, so a stopped timer in this state
    // means that the exit delay has passed.
    if (state != ModelState::TasksDone || !endTimer.IsStopped() || !gAllTaskCompletedController)
        return 0;
    // From the next step on the Finished branch takes over, with the same timer now measuring the
    // closing delay. This is the only place that answers 1; a lost level goes to Finished through
    // OnTimeOut and answers 0.
    state = ModelState::Finished;
    FinishLevel(true);
    endTimer.SetPeriod(modelClosingDelay(level));
    endTimer.Restart();
    return 1;
}

void cGameModel::OnStart()
{
    // A balance without a game minute (0) starts none: a period of 0 would fire every step.
    if (minuteTimer.flags & Core::TIMER_STOPPED && gBalance && gBalance->minuteTime > 0) {
        minuteTimer.flags |= Core::TIMER_REPEAT;
        minuteTimer.SetPeriod(gBalance->minuteTime);
        minuteTimer.Restart();
    }
    minuteScale = 1.0f;
    levelTimerScale = 1.0f;
    int woken = 0;
    // Play may be started while the workers are still on their way into the barn. Their entrance
    // is cut short: the barn timer stops and the event that would end the entrance is posted at
    // once for each of them.
    if (state == ModelState::Waiting && gWorkersController) {
        for (const int32_t id : gWorkersController->roster) {
            Map::cPerson* person = gWorkersController->GetPerson(id);
            if (!person || person->state != Map::PersonState::EnteringBarn)
                continue;
            person->barnTimer.Stop();
            gamePostEvent(GameEvent::BarnEntranceOver, [id](cEvent& e) { e.objectId = id; });
            ++woken;
        }
    }
    // One woken worker is enough to start from Waiting. In Playing or a later state nobody is
    // woken, so a second start action ends here and does not set the level timer back to its full
    // time.
    if (state != ModelState::Ready && woken == 0)
        return;
    // Without a time limit the level timer stays stopped and can't run out. The event is still
    // posted, because the bonus charge starts on it.
    if (mode != GameMode::NoTime)
        levelTimer.Restart();
    gamePostEvent(GameEvent::LevelTimerStarted);
    state = ModelState::Playing;
}

void cGameModel::StopPlay()
{
    minuteTimer.Stop();
    if (gOperationsQueue)
        gOperationsQueue->Clear();
    mapEndHovers();
    gamePostEvent(GameEvent::PlayStopped);
}

void cGameModel::OnLevelDone()
{
    // The same end timer later gets the closing delay, so its period is set anew on each use.
    endTimer.SetPeriod(gAllTaskCompletedController ? gAllTaskCompletedController->GetExitDelay()
                                                   : kModelExitDelayWithoutController);
    endTimer.Restart();
    state = ModelState::TasksDone;
    levelTimer.flags |= Core::TIMER_STOPPED; // stands where it is: the time left counts
    sndPlayMusic("OnLevelDone", 0, 0, nullptr);
}

void cGameModel::OnTimeOut()
{
    // Play is stopped before the loss is announced, so the queue is already empty and no object is
    // hovered when LevelLost is posted.
    StopPlay();
    if (gMap)
        gMap->SpawnFlyingWitch();
    gamePostEvent(GameEvent::LevelLost);
    // The result is made while the level timer still holds its final value. At a true time-out 0
    // ms are left, so the elapsed time equals the level time and, in a timed mode, no star is
    // given.
    FinishLevel(false);
    minuteTimer.Stop();
    endTimer.SetPeriod(kModelLostDelay);
    endTimer.Restart();
    state = ModelState::Finished;
    sndPlayMusic("musicWitch", 0, 0, nullptr);
}

void cGameModel::FinishLevel(bool won)
{
    gamePostEvent(GameEvent::LevelFinished);
    result.won = won;
    if (mode == GameMode::NoTime) {
        result.stars = 3;
    } else if (gBalance) {
        // The limits are strict: an elapsed time equal to goldTime already counts as silver. With
        // a level time of 120000 ms, a goldTime of 60000 ms and 70500 ms left, 49500 ms have
        // elapsed: three stars, and the second bonus is paid for 70 whole seconds.
        const int32_t left = levelTimer.value;
        result.elapsed = levelTimer.period - left;
        if (result.elapsed < gBalance->goldTime) {
            result.stars = 3;
            result.medalScore = Core::LimitInt32(
                int64_t{scoreValues[ScoreKey::three_stars_bonus]} +
                int64_t{left / kModelSecond} * scoreValues[ScoreKey::one_second_bonus]);
        } else if (result.elapsed < gBalance->silverTime) {
            result.stars = 2;
            result.medalScore = scoreValues[ScoreKey::two_stars_bonus];
        } else if (result.elapsed < gBalance->levelTime) {
            result.stars = 1;
            result.medalScore = scoreValues[ScoreKey::one_star_bonus];
        } else {
            result.stars = 0;
        }
    }
    result.levelScore = scoreRecord.levelScore;
    if (gResourceStore) {
        // Full stores at a large score per unit pass the 32-bit range: each product is made in
        // 64 bits and the sum held in the 32-bit range after each kind.
        const int64_t perUnit = scoreValues[ScoreKey::resource_at_the_end];
        for (const int kind : {ResourceKind::Food, ResourceKind::Ore, ResourceKind::Gold})
            result.resourceScore = Core::LimitInt32(result.resourceScore +
                                                    perUnit * gResourceStore->amounts[kind]);
        result.finalAmounts = gResourceStore->amounts;
    }
}

void cGameModel::OnAction(const cAction& action)
{
    // Clicks and hovers are dropped while no worker is free and again once the tasks are done. The
    // start and debug actions do not depend on this test.
    const bool clicksTaken = state == ModelState::Ready || state == ModelState::Playing;
    switch (action.kind) {
    case ActionKind::LevelStart:
        OnStart();
        break;
    case ActionKind::ClickObject:
    case ActionKind::ClickObject2:
        if (clicksTaken)
            gameClickObject(action.objectId);
        break;
    case ActionKind::HoverObject:
    case ActionKind::HoverNone:
        if (clicksTaken)
            OnHover(action);
        break;
    case ActionKind::DebugWin:
        // Posts the event of a regular win instead of calling OnLevelDone, so the other
        // subscribers, such as the exit walk, react as well.
        gamePostEvent(GameEvent::AllTasksCompleted, [](cEvent& e) { e.param0 = 1; });
        break;
    case ActionKind::DebugLose:
        OnTimeOut();
        break;
    case ActionKind::DebugAchievement: {
        // The draw is a fraction and is rounded to the nearest achievement index, for example 41.6
        // to 42.
        const float drawn = Random::getPeriodf(0, kModelAchievementDraws);
        if (gAchievements)
            gAchievements->AddProgress(static_cast<int>(std::lround(drawn)),
                                       kModelAchievementProgress);
        break;
    }
    case ActionKind::ClickMap:
        modelLogAction("map", action);
        break;
    case ActionKind::LevelExit:
        modelLogAction("exit", action);
        break;
    case ActionKind::InputLock:
        modelLogAction("lock", action);
        break;
    default:
        break;
    }
}

void cGameModel::OnHover(const cAction& action)
{
    if (!gMap)
        return;
    const gPoint point{action.x, action.y};
    // An id that is not on the map gives null and is then treated like HoverNone: every hovered
    // object is left.
    Map::cObject* hovered =
        action.kind == ActionKind::HoverObject ? gMap->FindById(action.objectId) : nullptr;
    // The old objects are left before the new one is entered, so no two stay hovered. The object
    // still under the pointer is skipped and gets no OnMouseOut between two moves.
    for (int i = 0; i < gMap->Count(); ++i) {
        Map::cObject* object = gMap->At(i);
        if (object == hovered || !object->HasFlag(Map::OBJECT_HOVERED))
            continue;
        object->OnMouseOut(point);
        object->SetFlag(Map::OBJECT_HOVERED, false);
    }
    if (hovered)
        hovered->UpdateHover(point);
}

} // namespace Game

void gameStartLevelModel(int level, int mode)
{
    Game::cGameModel* const model = gGameModel;
    if (!model)
        return;
    model->level = level;
    model->mode = mode;
    const int32_t* table = gameScoreTable();
    for (int i = 0; i < ScoreKey::Count; ++i)
        model->scoreValues[i] = table[i];
    if (gBalance) {
        model->levelTimer.SetPeriod(gBalance->levelTime);
        // The timer counts down, so the full time must be in its value already; the time bar then
        // shows a full level before OnStart runs the timer.
        model->levelTimer.value = gBalance->levelTime;
        if (gFog)
            gFog->SetHidden(!gBalance->fogOn);
    }
    // With no free worker the model starts in Waiting, and Step raises it to Ready once one is
    // free.
    const bool free = gWorkersController && gWorkersController->CountFreeWorkers(0, false) > 0;
    model->state = free ? Game::ModelState::Ready : Game::ModelState::Waiting;
    // Posted last, when level, mode, scores, time and state are set, so that a subscriber can read
    // them from the model.
    gamePostEvent(GameEvent::LevelModelStarted);
    for (const int quest : kModelQuestLevels)
        if (quest == level)
            gamePostEvent(GameEvent::ShowQuestDialog,
                          [level](Game::cEvent& e) { e.param0 = level; });
}

const Core::cTimer* gameTimeBarState(int* band)
{
    // Gives callers a valid pointer when no level runs. With a level the pointer leads into the
    // model and must not be kept beyond it.
    static const Core::cTimer stopped;
    const Game::cGameModel* const model = gGameModel;
    const Core::cTimer* timer = model ? &model->levelTimer : &stopped;
    if (!band)
        return timer;
    *band = 0;
    if (!gBalance)
        return timer;
    // Bands 0 and 1 mean gold can still be reached, 2 and 3 silver, 4 and 5 neither; the odd band
    // of each pair is its last 10000 ms. With a level time of 120000, gold 60000 and silver 90000,
    // 70001 ms left give band 0, 70000 give 1, 60000 give 2, 40000 give 3, 30000 give 4 and 10000
    // give 5. The limits agree with the strict comparisons in FinishLevel.
    const int32_t l = gBalance->levelTime;
    const int32_t g = gBalance->goldTime;
    const int32_t s = gBalance->silverTime;
    const int32_t r = timer->value;
    constexpr int32_t kHurry = 10000;
    if ((l - g) + kHurry < r)
        *band = 0;
    else if (l - g < r)
        *band = 1;
    else if ((l - s) + kHurry < r)
        *band = 2;
    else if (l - s < r)
        *band = 3;
    else
        *band = r <= kHurry ? 5 : 4;
    return timer;
}

bool gameAmbientSoundDue()
{
    return gGameModel && gGameModel->ambientSoundDue;
}

Game::cScoreRecord* gameScoreRecord()
{
    static Game::cScoreRecord zeros;
    if (gGameModel)
        return &gGameModel->scoreRecord;
    // Callers get a writable record, so it is cleared on each call; otherwise scores written while
    // no level runs would show up for the next caller.
    zeros = Game::cScoreRecord{};
    return &zeros;
}
