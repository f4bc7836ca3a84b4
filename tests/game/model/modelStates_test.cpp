// The game model's states: level start, the first free Worker, the player's start, the level
// timer and the game minute, winning, losing, stars and scores of the result, and the time bar.
#include "modelTestKit.h"

#include "core/util/cTimer.h"
#include "game/objects/creatures/witches/cFlyingWitch.h"

namespace {

// Drives one game model through its level states with actions, events and 25 ms steps, then
// compares its fields with the event types the recorder heard. CheckLost and CheckTasksDone each
// hold two different triggers to one outcome. The recorder keeps events from the set-up on, so a
// test clears it, compares the whole list from the start, or looks at the tail alone. Timer limits
// come from the balance, which a test changes before the level starts.
class ModelStates : public ModelTest {
protected:
    // The stars follow the elapsed time as for a win.
    void CheckLost(int stars)
    {
        EXPECT_EQ(model.state, Game::ModelState::Finished);
        const std::vector<int> heard = Heard();
        // The events of the level start stand before the loss in the list, so the last three are
        // compared; the size check keeps end() - 3 inside it.
        ASSERT_GE(heard.size(), 3u);
        EXPECT_EQ(std::vector<int>(heard.end() - 3, heard.end()), (std::vector<int>{14, 13, 16}));
        EXPECT_FALSE(model.result.won);
        EXPECT_EQ(model.result.stars, stars);
        int witches = 0;
        // The loss itself puts a flying witch on the map; the count also catches a second one.
        for (int i = 0; i < gMap->Count(); ++i)
            witches += dynamic_cast<Map::cFlyingWitch*>(gMap->At(i)) != nullptr;
        EXPECT_EQ(witches, 1);
        EXPECT_TRUE(model.minuteTimer.flags & Core::TIMER_STOPPED);
        // The delay counts from the loss, not from the level start: the first answer comes on the
        // 100th step, 100 * 25 = 2500 ms. Later answers are not compared.
        const std::vector<std::pair<int, int>> answers = Run(3000);
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers[0], std::make_pair(2500, 2));
    }
    // Plays for 1000 ms with a hovered, queued subject; win runs the way to event 6.
    template <class Win> void CheckTasksDone(Win win)
    {
        StartPlaying();
        ClickSubject* hovered = AddClickSubject(30, 400, 300);
        // The hover and the queued item are set up by hand so that the win has both to undo.
        hovered->SetFlag(Map::OBJECT_HOVERED, true);
        queue.Add(hovered->id, false, false);
        Run(1000);
        // With the start's events gone, the list compared below holds just what the win posts.
        out.events.clear();
        win();
        // 14 is posted while the model is still handling 6. The recorder was subscribed after the
        // model, so it notes the inner event before the outer one.
        EXPECT_EQ(Heard(), (std::vector<int>{14, 6})) << "the model hears 6 first";
        EXPECT_EQ(queue.Count(), 0);
        EXPECT_EQ(hovered->mouseOuts, 1);
        EXPECT_FALSE(hovered->HasFlag(Map::OBJECT_HOVERED));
        EXPECT_EQ(model.state, Game::ModelState::TasksDone);
        EXPECT_EQ(model.endTimer.period, 1000);
        EXPECT_FALSE(model.endTimer.flags & Core::TIMER_STOPPED);
        EXPECT_TRUE(model.levelTimer.flags & Core::TIMER_STOPPED);
        // 300000 less the 1000 ms played.
        EXPECT_EQ(model.levelTimer.value, 299000) << "the time left stays for the stars";
        EXPECT_TRUE(model.minuteTimer.flags & Core::TIMER_STOPPED);
        // Without the all-tasks-completed controller the level stays in state 3.
        EXPECT_TRUE(Run(3000).empty());
        EXPECT_EQ(model.state, Game::ModelState::TasksDone);
        Act(Game::ActionKind::ClickObject, hovered->id);
        EXPECT_EQ(hovered->clicks, 0) << "no clicks once the tasks are done";
    }
};

// Takes the start one state at a time, from Created through Waiting and Ready to Playing, and
// checks at each stop which clicks get through and whether the level timer moves.
TEST_F(ModelStates, FromConstructionToPlay)
{
    // A second model shows the bare constructor's state; the fixture's own model runs the rest of
    // the test.
    Game::cGameModel fresh;
    EXPECT_EQ(fresh.state, Game::ModelState::Created);
    EXPECT_TRUE(fresh.levelTimer.flags & Core::TIMER_STOPPED);
    EXPECT_TRUE(fresh.minuteTimer.flags & Core::TIMER_STOPPED);
    EXPECT_TRUE(fresh.endTimer.flags & Core::TIMER_STOPPED);

    Map::cPerson* worker = AddWorker(10, 100, 340, true);
    // With its one Worker not free, the level cannot leave Waiting, however many steps run.
    worker->state = Map::PersonState::EnteringBarn;
    ClickSubject* subject = AddClickSubject(20, 400, 300);
    gameStartLevelModel(1, GameMode::Normal);
    EXPECT_EQ(model.state, Game::ModelState::Waiting);
    EXPECT_EQ(model.levelTimer.period, 300000);
    EXPECT_EQ(model.levelTimer.value, 300000);
    EXPECT_EQ(Heard(), std::vector<int>{1});

    Act(Game::ActionKind::ClickObject, subject->id);
    EXPECT_EQ(subject->clicks, 0) << "no clicks while waiting";
    Run(100);
    EXPECT_EQ(model.state, Game::ModelState::Waiting);

    worker->state = Map::PersonState::Free;
    // One step is enough for the model to notice the free Worker and post 17.
    Run(25);
    EXPECT_EQ(model.state, Game::ModelState::Ready);
    EXPECT_EQ(Heard(), (std::vector<int>{1, 17}));
    Act(Game::ActionKind::ClickObject, subject->id);
    EXPECT_EQ(subject->clicks, 1);
    EXPECT_EQ(model.levelTimer.value, 300000) << "the timer waits for the first press";

    Act(Game::ActionKind::LevelStart);
    EXPECT_EQ(model.state, Game::ModelState::Playing);
    EXPECT_EQ(Heard(), (std::vector<int>{1, 17, 76}));
    Run(1000);
    EXPECT_EQ(model.levelTimer.value, 299000);
    // The subject counts both kinds of click in one counter, hence 2.
    Act(Game::ActionKind::ClickObject2, subject->id);
    EXPECT_EQ(subject->clicks, 2);
}

// No step is run here: the start itself looks for a free Worker, so the level does not pass a step
// in Waiting.
TEST_F(ModelStates, AStartWithAFreeWorkerIsReadyAtOnce)
{
    AddWorker(10, 100, 340, true);
    gameStartLevelModel(3, GameMode::Normal);
    EXPECT_EQ(model.state, Game::ModelState::Ready);
    EXPECT_EQ(model.level, 3);
}

TEST_F(ModelStates, QuestLevelsShowTheirQuestAtTheStart)
{
    // Levels 1, 16 and 44 are the counterexamples; 16 and 44 sit right beside the quest levels 15
    // and 45. There is no Worker on the map, so no event of a free one joins the list.
    for (const int level : {15, 21, 28, 34, 45, 46, 50, 1, 16, 44}) {
        out.events.clear();
        gameStartLevelModel(level, GameMode::Normal);
        const bool quest = level != 1 && level != 16 && level != 44;
        // Must stop the test on a wrong count, since events[1] is read next.
        ASSERT_EQ(out.events.size(), quest ? 2u : 1u) << level;
        if (quest) {
            EXPECT_EQ(out.events[1].type, GameEvent::ShowQuestDialog);
            EXPECT_EQ(out.events[1].param0, level);
        }
    }
}

TEST_F(ModelStates, TheFirstPressWakesWorkersStillEnteringTheBarn)
{
    Map::cPerson* a = AddWorker(10, 100, 340, true);
    Map::cPerson* b = AddWorker(11, 100, 340, true);
    gameStartLevelModel(1, GameMode::Normal);
    Act(Game::ActionKind::LevelStart);
    EXPECT_EQ(model.state, Game::ModelState::Playing) << "nobody entering: a ready level starts";

    // The state is set back by hand while both Workers are free, which leaves the press nobody to
    // wake.
    model.state = Game::ModelState::Waiting;
    Act(Game::ActionKind::LevelStart);
    EXPECT_EQ(model.state, Game::ModelState::Waiting) << "waiting and nobody to wake";

    // Both get a running 2000 ms wait, which the press has to cut short.
    for (Map::cPerson* p : {a, b}) {
        p->state = Map::PersonState::EnteringBarn;
        p->barnTimer.SetPeriod(2000);
        p->barnTimer.Restart();
    }
    out.events.clear();
    Act(Game::ActionKind::LevelStart);
    EXPECT_EQ(model.state, Game::ModelState::Playing);
    // One 69 for each woken Worker, in the order they were added, and then 76 for the start of
    // play.
    ASSERT_EQ(Heard(), (std::vector<int>{69, 69, 76}));
    EXPECT_EQ(out.events[0].objectId, 10);
    EXPECT_EQ(out.events[1].objectId, 11);
    EXPECT_TRUE(a->barnTimer.flags & Core::TIMER_STOPPED);
}

// The mode alone holds the timer: it keeps its full 300000 after 1000 ms of play.
TEST_F(ModelStates, NoTimeModeNeverStartsTheLevelTimer)
{
    StartPlaying(GameMode::NoTime);
    Run(1000);
    EXPECT_EQ(model.levelTimer.value, 300000);
    EXPECT_TRUE(model.levelTimer.flags & Core::TIMER_STOPPED);
}

// A balance without a game minute, or a warehouse that cuts the whole minute, leaves no minute
// timer running: a period of 0 or below would fire on every step.
TEST_F(ModelStates, WithoutAPeriodThereIsNoGameMinute)
{
    // Has to be set before the start, when the model takes its period from the balance.
    balance.minuteTime = 0;
    StartPlaying();
    EXPECT_TRUE(model.minuteTimer.IsStopped());
    Run(1000);
    EXPECT_EQ(HeardCount(15), 0);

    balance.minuteTime = 12000;
    // Called directly so that the model takes the new balance without a second level start. The
    // next check proves the minute is running before the warehouse cuts it.
    model.OnStart();
    ASSERT_FALSE(model.minuteTimer.IsStopped());
    Game::cEvent warehouse(95);
    // The event's param0 is the time cut from the period: 12000 - 12000 = 0.
    warehouse.param0 = 12000;
    model.OnEvent(warehouse);
    EXPECT_TRUE(model.minuteTimer.IsStopped()) << "the whole minute cut";
}

TEST_F(ModelStates, TheGameMinuteAndWhatFreezesTheTimers)
{
    StartPlaying();
    // Two whole minutes of 12000 ms.
    Run(24000);
    EXPECT_EQ(HeardCount(15), 2);

    Game::cEvent warehouse(95);
    // The cut shortens the period to 12000 - 2000 = 10000. The second minute has just ended, so
    // the third comes after 10000 ms more.
    warehouse.param0 = 2000;
    model.OnEvent(warehouse);
    EXPECT_EQ(model.minuteTimer.period, 10000);
    Run(10000);
    EXPECT_EQ(HeardCount(15), 3);

    // 34000 ms have been played, which leaves 266000. The level timer counts down and the minute
    // timer counts up, so the checks below subtract from one and add to the other.
    const int left = model.levelTimer.value;
    const int minute = model.minuteTimer.value;
    model.OnEvent(Game::cEvent(18));
    Run(500);
    EXPECT_EQ(model.levelTimer.value, left) << "a scene stands both timers";
    EXPECT_EQ(model.minuteTimer.value, minute);
    // The scene ends before the time stop begins, so that each hold is seen by itself.
    model.OnEvent(Game::cEvent(19));
    model.OnEvent(Game::cEvent(147));
    Run(500);
    EXPECT_EQ(model.levelTimer.value, left) << "the time stop stands the level timer only";
    EXPECT_EQ(model.minuteTimer.value, minute + 500);
    model.OnEvent(Game::cEvent(148));
    Run(500);
    // Of the three 500 ms runs this is the one that counts: the timer goes on from where it stood.
    EXPECT_EQ(model.levelTimer.value, left - 500);
}

TEST_F(ModelStates, TimeBarBands)
{
    StartPlaying();
    struct Case {
        int left;
        // Each limit is tested on both sides and belongs to the later band: 160001 is band 0,
        // 160000 is band 1. Gold ends with 300000 - 150000 = 150000 left and silver with 300000 -
        // 220000 = 80000; the limits 160000 and 90000 lie 10000 above these.
        int band;
    } cases[] = {{300000, 0}, {160001, 0}, {160000, 1}, {150001, 1}, {150000, 2}, {90001, 2},
                 {90000, 3},  {80001, 3},  {80000, 4},  {10001, 4},  {10000, 5},  {0, 5}};
    for (const Case& c : cases) {
        model.levelTimer.value = c.left;
        // A call that leaves the band unwritten fails on -1.
        int band = -1;
        EXPECT_EQ(gameTimeBarState(&band), &model.levelTimer);
        EXPECT_EQ(band, c.band) << c.left;
    }
}

TEST_F(ModelStates, FinishLevelStarsAndMedalScore)
{
    work.Write("data/scores.ini", "[Main]\nresource_at_the_end=1\nthree_stars_bonus=500\n"
                                  "two_stars_bonus=300\none_star_bonus=100\none_second_bonus=2\n");
    // The order matters: the text is written, the ini files are let go, then the scores are loaded
    // from it. TearDown does the same with an empty file.
    iniFreeAll();
    gameLoadScores();
    StartPlaying();
    struct Case {
        int elapsed;
        int stars;
        // A star limit itself falls to the lower grade. With three stars the whole seconds left
        // count too: 120000 leaves 180 s, 500 + 180 * 2 = 860; 149999 leaves 150.001 s, 500 + 150
        // * 2 = 800. Two stars or one give the plain bonus.
        int medal;
    } cases[] = {{120000, 3, 860}, {149999, 3, 800}, {150000, 2, 300}, {219999, 2, 300},
                 {220000, 1, 100}, {299999, 1, 100}, {300000, 0, 0}};
    for (const Case& c : cases) {
        // A fresh result keeps the values of the row before from passing for this one's.
        model.result = Game::cLevelResult{};
        model.levelTimer.value = 300000 - c.elapsed;
        model.FinishLevel(true);
        EXPECT_EQ(model.result.stars, c.stars) << c.elapsed;
        EXPECT_EQ(model.result.medalScore, c.medal) << c.elapsed;
        EXPECT_EQ(model.result.elapsed, c.elapsed);
        EXPECT_TRUE(model.result.won);
    }
    EXPECT_EQ(HeardCount(16), 7);

    store.amounts = Game::cResources{{2, 3, 4, 5}};
    model.scoreRecord.levelScore = 77;
    model.result = Game::cLevelResult{};
    // The timer still stands at 0 from the last row, yet without time the result shows 0 elapsed
    // and three stars, even for a lost level.
    model.mode = GameMode::NoTime;
    model.FinishLevel(false);
    EXPECT_EQ(model.result.stars, 3);
    EXPECT_EQ(model.result.medalScore, 0);
    EXPECT_EQ(model.result.elapsed, 0);
    EXPECT_FALSE(model.result.won);
    EXPECT_EQ(model.result.levelScore, 77);
    // The amount at index 0, here 2, does not count; the other three score 1 each.
    EXPECT_EQ(model.result.resourceScore, 3 + 4 + 5);
    EXPECT_EQ(model.result.finalAmounts[3], 5);
}

// Scores per unit and per second at the integer's end, with full stores: the products are made
// in 64 bits and the results held at the 32-bit end.
TEST_F(ModelStates, ScoresAtTheIntegerLimitsStopAtTheEnd)
{
    const struct {
        int32_t perUnit;
        int32_t amount;
        // Third row: 1000 * (3 * 1000) = 3000000 for the stores and 1000 + 300 * 1000 = 301000 for
        // the medal. The lowest value is written as -2147483647 - 1 because 2147483648 does not
        // fit an int.
        int32_t resourceScore, medalScore;
    } rows[] = {{2147483647, 2147483647, 2147483647, 2147483647},
                {-2147483647 - 1, 2147483647, -2147483647 - 1, -2147483647 - 1},
                {1000, 1000, 3000000, 1000 + 300 * 1000},
                {3, 2, 18, 3 + 300 * 3}};
    StartPlaying();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.perUnit);
        for (const int key :
             {ScoreKey::resource_at_the_end, ScoreKey::three_stars_bonus, ScoreKey::one_second_bonus})
            model.scoreValues[key] = row.perUnit;
        store.amounts = Game::cResources{{0, row.amount, row.amount, row.amount}};
        model.result = Game::cLevelResult{};
        model.levelTimer.value = 300000; // 300 seconds left
        model.FinishLevel(true);
        EXPECT_EQ(model.result.stars, 3);
        EXPECT_EQ(model.result.resourceScore, row.resourceScore);
        EXPECT_EQ(model.result.medalScore, row.medalScore);
    }
}

TEST_F(ModelStates, ALostLevelShowsItsResultAfter2500Ms)
{
    balance.levelTime = 1000;
    // The star limits shrink with the level time, so that the whole 1000 ms is past silver and
    // earns no star.
    balance.goldTime = 500;
    balance.silverTime = 800;
    StartPlaying();
    // 39 steps leave 25 ms on the timer; the 40th loses the level. That step answers nothing yet,
    // since the result waits for the delay in CheckLost.
    EXPECT_TRUE(Run(975).empty());
    EXPECT_EQ(model.state, Game::ModelState::Playing);
    EXPECT_TRUE(Run(25).empty());
    CheckLost(0);
}

TEST_F(ModelStates, TheDebugLoseActionLosesAtOnce)
{
    StartPlaying();
    Act(Game::ActionKind::DebugLose);
    // No time has passed, so the stars are still three.
    CheckLost(3);
}

TEST_F(ModelStates, WithoutTimeTheLevelIsNotLost)
{
    // The mode stays Normal here, so it is the switch that keeps the level going through twice its
    // time.
    SetSwitches("Game_No_Time=1\n");
    balance.levelTime = 1000;
    StartPlaying();
    EXPECT_TRUE(Run(2000).empty());
    EXPECT_EQ(model.state, Game::ModelState::Playing);
}

TEST_F(ModelStates, AllTasksDoneStopsPlayAndRunsTheExitDelay)
{
    CheckTasksDone([] { gamePostEvent(GameEvent::AllTasksCompleted); });
}

TEST_F(ModelStates, TheDebugWinActionPostsAllTasksDone)
{
    CheckTasksDone([this] { Act(Game::ActionKind::DebugWin); });
    // Index 0 is 14, so this is event 6, which the debug action posts with param0 set to 1.
    EXPECT_EQ(out.events[1].param0, 1);
}

TEST_F(ModelStates, TheScoreRecordWithoutALevel)
{
    // With no model, both calls still return something a caller can read: a record of zeros and a
    // stopped timer, not null.
    gGameModel = nullptr;
    Game::cScoreRecord* zeros = gameScoreRecord();
    EXPECT_EQ(zeros->levelScore, 0);
    int band = -1;
    const Core::cTimer* timer = gameTimeBarState(&band);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->flags & Core::TIMER_STOPPED);
    gGameModel = &model;
    EXPECT_EQ(gameScoreRecord(), &model.scoreRecord);
}

} // namespace
