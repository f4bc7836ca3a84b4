// The result windows of the in-level interface on the demo layouts: the statistics window's
// states, counts, stars, skip, input and closing; the lose screen's phrase, buttons and keys.
#include "core/anim/sndSettings.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UILoseScreen.h"
#include "game/scenario/levelScenario.h"
#include "interfaceSoundCapture.h"
#include "support/rdDrawCapture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Interface::UILevelStatistics;
using Interface::UILoseScreen;
using Stat = Interface::StatisticsState;

// Runs the statistics window and the lose screen through the interface root, with a double of the
// game view above it to record the commands that get that far. Tests move time by calling Update
// with this fixed step of 25 ms, so lengths are counted in updates and 40 of them make a second.
// Sounds are read from the capture lists, and the stars' geometry from captured draw calls. A
// shown result fades in, pauses, counts four lines and finishes, or is skipped by a press. The
// same window serves every case of a loop, so a case has to close its result before the next one.
constexpr int kStatisticsStep = LevelScenario::kStepMs;

// A missing child gives a marker text instead of a crash, so the failed comparison names the child
// that was not found.
std::string statisticsText(UIWnd* window, const char* child)
{
    UIWnd* found = window->FindChild(child);
    if (!found)
        return "<no " + std::string(child) + ">";
    char text[300];
    found->GetTextUtf8(text, sizeof(text));
    return text;
}

// Looks at both plain and panned plays, and counts from the last clearing of the list, which SetUp
// does.
int statisticsSoundsNamed(const char* name)
{
    int count = 0;
    for (const sInterfaceSoundCall& call : interfaceSoundCalls())
        count += call.name == name;
    return count;
}

// The root stands for the game view's place: it records what reaches it.
class StatisticsViewDouble : public UIWnd {
public:
    // Answers 1 for a handled command. A null sender is noted as an empty name, so the number of
    // commands stays right.
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender ? sender->GetName() : "");
        return 1;
    }
    std::vector<std::string> commands;
};

// Shared by both suites, whose names are aliases of this class.
class ResultWindows : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        // The interface made again after the sounds, as the start-up stages make it.
        DestroyInterface();
        sndLoadSettings();
        CreateInterface();
        // The list outlives a single test, so this drops what earlier tests left as well as
        // anything played while the interface was made.
        interfaceSoundCalls().clear();
        view.UIWnd::AddChild(gInterface);
    }
    // The root is detached from both sides before the base class tears down, so neither it nor the
    // view is left with a pointer to the other.
    void TearDown() override
    {
        view.ChildAt(0) = nullptr;
        gInterface->m_parent = nullptr;
        LevelScenario::TearDown();
    }
    // Looked up anew at each call; null when the child is missing or is of another class.
    UILevelStatistics* Statistics()
    {
        return dynamic_cast<UILevelStatistics*>(gInterface->FindChild("Statistics"));
    }
    UILoseScreen* Lose()
    {
        return dynamic_cast<UILoseScreen*>(gInterface->FindChild("LoseScreen"));
    }
    // The level and resource scores are fixed, so the total is 177 plus the medal score: 677 for
    // 500. They are filled in for a lost level too, so the zeros shown then are the window's own
    // doing.
    static Game::cLevelResult Result(bool won, int stars, int medal)
    {
        Game::cLevelResult result;
        result.won = won;
        result.stars = stars;
        result.levelScore = 130;
        result.resourceScore = 47;
        result.medalScore = medal;
        result.total = 130 + 47 + medal;
        return result;
    }
    // Passes the address of the caller's result, which callers keep in a local for as long as they
    // run the window.
    void Show(const Game::cLevelResult& result)
    {
        gInterface->ShowStatistics(1, 1, "Ann", &result, nullptr);
    }
    // Updates until the state leaves its current value; how many it took (-1 past the limit).
    int UpdatesInState(int limit = 200)
    {
        const Stat state = Statistics()->state;
        for (int i = 1; i <= limit; ++i) {
            Statistics()->Update(kStatisticsStep);
            if (Statistics()->state != state)
                return i;
        }
        return -1;
    }
    // Returns as soon as the state is entered, before any update inside it, and does nothing when
    // already there. A full run takes 240 updates, so 400 is ample. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void RunToState(Stat state)
    {
        for (int i = 0; i < 400 && Statistics()->state != state; ++i)
            Statistics()->Update(kStatisticsStep);
        ASSERT_EQ(Statistics()->state, state);
    }
    // The textured quads of one Draw of the window.
    std::vector<std::vector<sCapturedVertex>> DrawnQuads(UIWnd* window)
    {
        // The captured list is shared, so it is emptied to leave only this draw.
        rdCapturedDraws().clear();
        grBeginScene();
        window->Draw();
        grEndScene();
        std::vector<std::vector<sCapturedVertex>> quads;
        // Each textured draw is cut into groups of four vertices, and a rest of fewer than four is
        // dropped. The order of drawing is kept, so back() is the quad drawn last.
        for (const sCapturedDraw& draw : rdCapturedDraws())
            for (size_t i = 0; draw.textured && i + 3 < draw.vertices.size(); i += 4)
                quads.emplace_back(draw.vertices.begin() + static_cast<long>(i),
                                   draw.vertices.begin() + static_cast<long>(i) + 4);
        return quads;
    }
    void PressAt(UIWnd* window, int code, const UIWnd* child)
    {
        const int point = uiMakePoint(child->m_x + child->m_xs / 2, child->m_y + child->m_ys / 2);
        window->OnMouseMove(0, point);
        window->OnPress(code, point);
    }

    StatisticsViewDouble view;
};

using LevelStatistics = ResultWindows;
using LoseScreen = ResultWindows;

TEST_F(LevelStatistics, LoadsTheDemoLayoutMovedByTheSideOffset)
{
    UILevelStatistics* statistics = Statistics();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->IsHidden());
    EXPECT_EQ(statistics->m_x, 232 + 171);
    for (const char* name : {"StatisticsOK", "StatisticsRestart", "LevelScore", "LevelScoreNum",
                             "ResourcesScore", "ResourcesScoreNum", "TimeScore", "TimeScoreNum",
                             "TotalScore", "TotalScoreNum", "PlayerName", "Title", "Back"})
        EXPECT_NE(statistics->FindChild(name), nullptr) << name;
    // Child positions are absolute: the window stands at 403 and the button 30 to the right of it,
    // at 433.
    EXPECT_EQ(statistics->FindChild("StatisticsOK")->m_x, 232 + 171 + 30) << "offset by the window";
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(statistics->Star(i).sprite, nullptr);
    EXPECT_NE(statistics->countSound, nullptr);
}

// Over (won, stars, medal score): 40 updates of fade, then 40 per count (the time line at once
// without a medal score); half way through each count its line shows half its number; star i
// flies as the pause, the level count and the resources count begin while i is below the stars;
// the final numbers.
TEST_F(LevelStatistics, CountsTheLinesInTurnAndLaunchesTheStarsWon)
{
    // Between them the cases cover all stars, none and some, a time line with and without
    // something to count, and a lost level.
    const struct {
        bool won;
        int stars;
        int medal;
    } cases[] = {{true, 3, 500}, {true, 0, 500}, {true, 1, 0}, {true, 2, 250}, {false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "won " << c.won << " stars " << c.stars << " medal " << c.medal);
        const Game::cLevelResult result = Result(c.won, c.stars, c.medal);
        Show(result);
        UILevelStatistics* statistics = Statistics();
        ASSERT_FALSE(statistics->IsHidden());
        EXPECT_EQ(statistics->state, Stat::Fading);
        EXPECT_EQ(statisticsText(statistics, "PlayerName"), "Ann");
        EXPECT_TRUE(statistics->FindChild("LevelScore")->IsHidden());
        EXPECT_FALSE(statistics->FindChild("StatisticsOK")->IsHidden());
        EXPECT_TRUE(statistics->FindChild("PlayerName")->IsHidden());

        // The number each counting state shows in and the number it counts to.
        const struct {
            Stat state;
            const char* number;
            int target;
        } counts[] = {{Stat::CountLevel, "LevelScoreNum", 130},
                      {Stat::CountResources, "ResourcesScoreNum", 47},
                      {Stat::CountTime, "TimeScoreNum", c.medal},
                      {Stat::CountTotal, "TotalScoreNum", 177 + c.medal}};
        std::vector<int> lengths;
        std::vector<Stat> launchedAt; // the state in which each star left
        int launched[3] = {0, 0, 0};
        // Each round follows one state from entry to exit and stores its length. Six rounds are
        // expected; the limits of 8 rounds and 200 updates stop a window that never finishes.
        for (Stat state = Stat::Fading; statistics->state < Stat::Finished && lengths.size() < 8;) {
            int updates = 0;
            for (state = statistics->state; statistics->state == state && updates < 200; ++updates) {
                statistics->Update(kStatisticsStep);
                // updates + 1 is the number done so far, so 20 is the middle of a count of 40.
                // There 130 shows about 65 and 47 about 23, with one allowed for rounding. A time
                // line without a medal score is over after one update and never gets here.
                for (const auto& count : counts)
                    if (count.state == state && updates + 1 == 20 && statistics->state == state) {
                        EXPECT_NEAR(std::stoi(statisticsText(statistics, count.number)),
                                    c.won ? count.target / 2 : 0, 1)
                            << count.number << " half way through its count";
                    }
            }
            ASSERT_LT(updates, 200);
            lengths.push_back(updates);
            state = statistics->state;
            // Looked at only after a state has ended, so a star is filed under the state just
            // entered. The flag keeps a star from being noted twice.
            for (int i = 0; i < 3; ++i)
                if (!launched[i] && statistics->Star(i).state != Interface::StarState::Waiting) {
                    launched[i] = 1;
                    launchedAt.push_back(state);
                }
        }
        EXPECT_EQ(statistics->state, Stat::Finished);
        const int timeLine = c.medal == 0 ? 1 : 40;
        // In order: fade, pause, level, resources, time, total. That is 240 updates, or 201 when
        // the time line has nothing to count.
        EXPECT_EQ(lengths, (std::vector<int>{40, 40, 40, 40, timeLine, 40}));
        const std::vector<Stat> starStates = {Stat::CountPause, Stat::CountLevel,
                                              Stat::CountResources};
        // The stars won must have left in the first states of the list and no others: two stars
        // give CountPause and CountLevel.
        EXPECT_EQ(launchedAt, std::vector<Stat>(starStates.begin(), starStates.begin() + c.stars));
        EXPECT_FALSE(statistics->FindChild("PlayerName")->IsHidden());
        for (const char* line :
             {"LevelScoreNum", "ResourcesScoreNum", "TimeScoreNum", "TotalScoreNum"})
            EXPECT_FALSE(statistics->FindChild(line)->IsHidden()) << line;
        EXPECT_EQ(statisticsText(statistics, "LevelScoreNum"), c.won ? "130" : "0");
        EXPECT_EQ(statisticsText(statistics, "ResourcesScoreNum"), c.won ? "47" : "0");
        EXPECT_EQ(statisticsText(statistics, "TimeScoreNum"),
                  c.won ? std::to_string(c.medal) : "0");
        EXPECT_EQ(statisticsText(statistics, "TotalScoreNum"),
                  c.won ? std::to_string(177 + c.medal) : "0");
        EXPECT_EQ(statistics->GetColor() >> 24, 255u);
        EXPECT_EQ(statistics->FindChild("Back")->GetColor(), 0xFFFFFFFFu) << "white at the end";
        // Closes the result through the root, so the next case shows a new one with none open.
        gInterface->OnCommand(statistics->FindChild("StatisticsOK"));
    }
}

TEST_F(LevelStatistics, TheChildrenFadeInWhite)
{
    const Game::cLevelResult result = Result(true, 0, 0);
    Show(result);
    // Half of the 40 updates of the fade: the alpha is 127.5 and comes out as 128, 0x80, while the
    // colour itself is white from the start.
    for (int i = 0; i < 20; ++i)
        Statistics()->Update(kStatisticsStep);
    EXPECT_EQ(Statistics()->FindChild("Title")->GetColor(), 0x80FFFFFFu) << "half way: 127.5";
}

// While a target is above 0 the count sound is started when not already playing, panned at the
// number child's centre; counts to -1 play nothing.
TEST_F(LevelStatistics, TheCountSoundPlaysWhileATargetIsAboveZero)
{
    const Game::cLevelResult result = Result(true, 0, 0);
    Show(result);
    UILevelStatistics* statistics = Statistics();
    const sSound* sound = statistics->countSound;
    ASSERT_NE(sound, nullptr);
    // Counts this one sound only, so the sounds of other effects do not disturb the numbers.
    auto starts = [sound] {
        int n = 0;
        for (const sInterfaceSoundStart& start : interfaceSoundStarts())
            n += start.sound == sound;
        return n;
    };
    RunToState(Stat::CountPause);
    // Cleared on entering the pause, so that a start during its 40 updates would be seen below.
    interfaceSoundStarts().clear();
    RunToState(Stat::CountLevel);
    EXPECT_EQ(starts(), 0) << "nothing during the pause";
    statistics->Update(kStatisticsStep);
    ASSERT_EQ(starts(), 1);
    // Refers into the capture list, so it must be read before the next Update, which may add an
    // entry and move the storage.
    const sInterfaceSoundStart& first = interfaceSoundStarts().back();
    const UIWnd* number = statistics->FindChild("LevelScoreNum");
    EXPECT_EQ(first.loop, 0);
    EXPECT_FLOAT_EQ(first.pan, sndPanForX(number->m_x + number->m_xs / 2));
    EXPECT_FLOAT_EQ(first.volume, 1.0f);

    // Makes the sound count as playing whatever the device does. The set is shared by the whole
    // run, so it has to be emptied again.
    interfaceSoundsHeldPlaying().insert(sound);
    statistics->Update(kStatisticsStep);
    EXPECT_EQ(starts(), 1) << "not started again while it plays";
    interfaceSoundsHeldPlaying().clear();
    sndStop(statistics->countSound); // over (the dummy device may still play it)
    statistics->Update(kStatisticsStep);
    EXPECT_EQ(starts(), 2);

    RunToState(Stat::CountTime);
    interfaceSoundStarts().clear();
    statistics->Update(kStatisticsStep);
    EXPECT_EQ(starts(), 0) << "a medal score of 0 counts nothing";
}

// A star flies 500 ms (scale 3 -> 1, angle 6 pi -> 0), lands with "StatisticsSeal" and
// "StarHit", shakes within 5 pixels for 200 ms on the silent stream, and is done.
TEST_F(LevelStatistics, AStarFliesLandsShakesAndRests)
{
    const Game::cLevelResult result = Result(true, 1, 500);
    Show(result);
    UILevelStatistics* statistics = Statistics();
    // Star 0 is launched on entering this state, so it is already flying here.
    RunToState(Stat::CountPause);
    Interface::sStatisticsStar& star = statistics->Star(0);
    ASSERT_EQ(star.state, Interface::StarState::Flying);
    EXPECT_EQ(star.start.x, 512);
    EXPECT_EQ(star.start.y, 700);
    EXPECT_EQ(star.end.x, 420 + 171);
    EXPECT_EQ(star.end.y, 250);
    EXPECT_EQ(statistics->Star(1).end.x, 510 + 171) << "deltaX";
    // Launched and updated once in the fade's last update: 9 more make 250 ms.
    for (int i = 0; i < 9; ++i)
        statistics->Update(kStatisticsStep);
    // Half of the flight, with all values moving evenly: the scale from 3 to 1 is at 2, the angle
    // at half of 18.85, x at (512 + 591) / 2 = 551.5 and y at 475.
    EXPECT_NEAR(star.scale.current, 2.0f, 1e-4f);
    EXPECT_NEAR(star.angle.current, 18.85f / 2.0f, 1e-3f);
    EXPECT_NEAR(star.x.current, (512.0f + 591.0f) / 2.0f, 0.01f);
    EXPECT_NEAR(star.y.current, (700.0f + 250.0f) / 2.0f, 0.01f);

    // Drawn turned and scaled about its centre.
    const auto quads = DrawnQuads(statistics);
    ASSERT_FALSE(quads.empty());
    const std::vector<sCapturedVertex>& quad = quads.back();
    // The picture reaches 32 pixels from its centre, so at scale 2 the half side is 64. The star
    // is the last thing the window draws, hence the last quad.
    const float half = std::round(32.0f * 2.0f);
    const float c = std::cos(star.angle.current), s = std::sin(star.angle.current);
    const float cx = std::round(star.x.current), cy = std::round(star.y.current);
    // The first corner lies at (-half, -half) from the centre. Turned, its x is x cos + y sin and
    // its y is y cos - x sin, which gives these two sums; the centre is rounded before they are
    // added.
    EXPECT_NEAR(quad[0].x, cx - half * c - half * s, 0.01f);
    EXPECT_NEAR(quad[0].y, cy - half * c + half * s, 0.01f);

    EXPECT_EQ(statisticsSoundsNamed("StatisticsSeal"), 0);
    int updates = 0;
    while (star.state == Interface::StarState::Flying && updates < 100) {
        statistics->Update(kStatisticsStep);
        ++updates;
    }
    EXPECT_EQ(updates, 10) << "500 ms in all";
    EXPECT_EQ(star.state, Interface::StarState::Landed);
    EXPECT_EQ(statisticsSoundsNamed("StatisticsSeal"), 1);
    EXPECT_EQ(star.hit->GetState(), FxManager::PyroState::Playing) << "StarHit started";
    EXPECT_NE(star.trail->GetState(), FxManager::PyroState::Playing) << "the trail stops";
    EXPECT_FLOAT_EQ(star.scale.current, 1.0f);
    EXPECT_FLOAT_EQ(star.x.current, 591.0f);

    // The shake: the silent stream only, within 5 pixels of the end point.
    const uint32_t game = Random::gGameState;
    const uint32_t silent = Random::gSilentState;
    // No Update comes between the frames, so the 200 ms do not run out and the star stays landed;
    // the shake is drawn afresh in each Draw.
    for (int frame = 0; frame < 20; ++frame) {
        const auto shaken = DrawnQuads(statistics);
        ASSERT_FALSE(shaken.empty());
        const std::vector<sCapturedVertex>& q = shaken.back();
        // Corners 0 and 3 lie opposite each other, so their mean is the centre of the quad.
        const float mx = (q[0].x + q[3].x) / 2.0f, my = (q[0].y + q[3].y) / 2.0f;
        EXPECT_LE(std::fabs(mx - 591.0f), 5.0f);
        EXPECT_LE(std::fabs(my - 250.0f), 5.0f);
    }
    // Drawing must leave the game stream alone, or the number of frames drawn would change later
    // random results of the game.
    EXPECT_EQ(Random::gGameState, game);
    EXPECT_NE(Random::gSilentState, silent);

    updates = 0;
    while (star.state == Interface::StarState::Landed && updates < 100) {
        statistics->Update(kStatisticsStep);
        ++updates;
    }
    EXPECT_EQ(updates, 8) << "200 ms";
    EXPECT_EQ(star.state, Interface::StarState::Done);
}

// A press skips only while counting: the final numbers, the stars done, Skipped; Enter then
// presses "StatisticsOK".
TEST_F(LevelStatistics, APressSkipsTheCountAndEnterThenPressesOK)
{
    const Game::cLevelResult result = Result(true, 3, 500);
    Show(result);
    UILevelStatistics* statistics = Statistics();
    UIWnd* ok = statistics->FindChild("StatisticsOK");
    statistics->OnPress(1, uiMakePoint(10, 10));
    EXPECT_EQ(statistics->state, Stat::Fading) << "a press during the fade does nothing";
    EXPECT_FALSE(statistics->IsHidden());

    // Star 0 has had the whole pause to fly and land, while star 1 has only just left and star 2
    // is still waiting. The skip below therefore meets a star in each of these conditions.
    RunToState(Stat::CountLevel);
    statistics->Update(kStatisticsStep);
    const int seals = statisticsSoundsNamed("StatisticsSeal");
    EXPECT_EQ(seals, 1) << "star 0 landed";
    statistics->OnPress(1, uiMakePoint(10, 10));
    EXPECT_EQ(statistics->state, Stat::Skipped);
    EXPECT_EQ(statisticsText(statistics, "LevelScoreNum"), "130");
    EXPECT_EQ(statisticsText(statistics, "TimeScoreNum"), "500");
    // 130 + 47 + 500, though the total line had not begun to count when the press came.
    EXPECT_EQ(statisticsText(statistics, "TotalScoreNum"), "677");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(statistics->Star(i).state, Interface::StarState::Done) << i;
        EXPECT_FLOAT_EQ(statistics->Star(i).x.current,
                        static_cast<float>(statistics->Star(i).end.x));
        EXPECT_FALSE(statistics->Star(i).trail->GetState() == FxManager::PyroState::Playing);
    }
    EXPECT_EQ(statisticsSoundsNamed("StatisticsSeal"), seals) << "the others landed silently";
    statistics->OnPress(1, uiMakePoint(10, 10));
    EXPECT_EQ(statistics->state, Stat::Skipped) << "no second skip";

    // Code 13 is Enter. It acts as a press of OK: the window closes and remembers the button, the
    // root clears its result flag, and the command arrives at the view.
    statistics->OnPress(13, 0);
    EXPECT_EQ(statistics->state, Stat::Closed);
    EXPECT_EQ(statistics->pressedButton, ok);
    EXPECT_TRUE(statistics->IsHidden());
    EXPECT_FALSE(gInterface->resultShown);
    EXPECT_EQ(view.commands, (std::vector<std::string>{"StatisticsOK"}));
}

// Enter closes after a skip but not after a count that ran to its end; there the player has to use
// a button.
TEST_F(LevelStatistics, EnterWhenFinishedWithoutASkipDoesNotClose)
{
    const Game::cLevelResult result = Result(true, 0, 500);
    Show(result);
    RunToState(Stat::Finished);
    Statistics()->OnPress(13, 0);
    EXPECT_EQ(Statistics()->state, Stat::Finished);
    EXPECT_FALSE(Statistics()->IsHidden());
}

// "StatisticsOK" while counting goes on to the parent unhandled; "StatisticsRestart" closes in
// every state but Fading; OK closes when Finished or Skipped.
TEST_F(LevelStatistics, TheButtonsCloseByState)
{
    // Each row gives the state to reach, the button sent and whether the window itself takes it as
    // a close.
    const struct {
        Stat state;
        const char* button;
        bool closes;
    } cases[] = {{Stat::Fading, "StatisticsRestart", false},
                 {Stat::Fading, "StatisticsOK", false},
                 {Stat::CountPause, "StatisticsRestart", true},
                 {Stat::CountResources, "StatisticsOK", false},
                 {Stat::CountTotal, "StatisticsRestart", true},
                 {Stat::Finished, "StatisticsOK", true},
                 {Stat::Finished, "StatisticsRestart", true},
                 {Stat::Skipped, "StatisticsOK", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " " << c.button);
        // The closing command at the end of the previous round also reaches the view, so the list
        // is emptied each time.
        view.commands.clear();
        const Game::cLevelResult result = Result(true, 2, 500);
        Show(result);
        UILevelStatistics* statistics = Statistics();
        // Skipped is never reached by time alone, so the count is started and then cut short by a
        // press.
        if (c.state == Stat::Skipped) {
            RunToState(Stat::CountLevel);
            statistics->OnPress(1, 0);
        } else if (c.state != Stat::Fading) {
            RunToState(c.state);
        }
        // Needed besides the check in RunToState, whose failure would not stop this test.
        ASSERT_EQ(statistics->state, c.state);
        UIWnd* button = statistics->FindChild(c.button);
        // Set to pressed, so that the return to normal on closing can be seen.
        button->SetState(UI_STATE_PRESS);
        statistics->OnCommand(button);
        if (c.closes) {
            EXPECT_EQ(statistics->state, Stat::Closed);
            EXPECT_EQ(button->GetState(), UI_STATE_NORMAL);
            EXPECT_TRUE(statistics->IsHidden());
            EXPECT_EQ(view.commands, (std::vector<std::string>{c.button}));
        } else if (c.state == Stat::Fading) {
            EXPECT_EQ(statistics->state, Stat::Fading);
            EXPECT_TRUE(view.commands.empty()) << "nothing while fading";
        } else {
            EXPECT_EQ(statistics->state, c.state) << "not handled by the window";
            EXPECT_EQ(view.commands, (std::vector<std::string>{c.button})) << "on to the parent";
            EXPECT_TRUE(statistics->IsHidden()) << "the root hides it";
        }
        // In the fading cases nothing has closed the result so far, and the root would still hold
        // it open when the next case shows another.
        gInterface->OnCommand(statistics->FindChild("StatisticsOK")); // the result closed
    }
}

TEST_F(LevelStatistics, TheMouseFocusesOKBeforeRestart)
{
    const Game::cLevelResult result = Result(true, 0, 500);
    Show(result);
    UILevelStatistics* statistics = Statistics();
    UIWnd* ok = statistics->FindChild("StatisticsOK");
    UIWnd* restart = statistics->FindChild("StatisticsRestart");
    // Child positions are absolute, so the centre can be used as a mouse point without adding the
    // window's own position.
    auto centre = [](const UIWnd* w) {
        return uiMakePoint(w->m_x + w->m_xs / 2, w->m_y + w->m_ys / 2);
    };
    statistics->OnMouseMove(0, centre(ok));
    EXPECT_EQ(statistics->GetFocusedChild(), ok);
    // Made active by hand, so that the move to the other button has a state to reset.
    ok->SetState(UI_STATE_ACTIVE);
    statistics->OnMouseMove(0, centre(restart));
    EXPECT_EQ(statistics->GetFocusedChild(), restart);
    EXPECT_EQ(ok->GetState(), UI_STATE_NORMAL);
    statistics->OnMouseMove(0, uiMakePoint(0, 0));
    EXPECT_EQ(statistics->GetFocusedChild(), nullptr);
}

TEST_F(LevelStatistics, HiddenItTakesNoInputAndNoUpdate)
{
    UILevelStatistics* statistics = Statistics();
    ASSERT_TRUE(statistics->IsHidden());
    // Put into a counting state on purpose: in a shown window the press would skip and the restart
    // button would close, so the refusals below come from being hidden alone.
    statistics->state = Stat::CountLevel;
    EXPECT_EQ(statistics->Update(kStatisticsStep), 0);
    EXPECT_EQ(statistics->OnPress(1, 0), 0);
    EXPECT_EQ(statistics->state, Stat::CountLevel) << "no skip";
    EXPECT_EQ(statistics->OnCommand(statistics->FindChild("StatisticsRestart")), 0);
    EXPECT_EQ(statistics->state, Stat::CountLevel);
    EXPECT_TRUE(DrawnQuads(statistics).empty());
}

// ---- Lose screen --------------------------------------------------------------------------------

// n = round(r x 2) from the game stream: the key is "#INTERFACE_LOSE_PHRASE" n + 1; the name
// takes the place of its "%s".
TEST_F(LoseScreen, ThePhraseIsDrawnFromTheGameStreamWithTheName)
{
    // In the order of the phrase numbers, with the name already in place, so n picks the expected
    // text directly.
    const std::vector<std::string> phrases = {"Ann, the time is up!", "Try again, Ann!",
                                              "Ann, you can do it faster!"};
    std::vector<int> seen(3, 0);
    // Gives 39 different seeds; the product wraps around, which is well defined for unsigned
    // numbers.
    for (uint32_t k = 1; k < 40; ++k) {
        const uint32_t seed = k * 0x9E3779B9u;
        Random::gGameState = seed;
        // A copy of the seed is stepped here exactly once. If the game stream ends up at the same
        // value, the screen drew from it exactly once too.
        uint32_t state = seed;
        const float r = static_cast<float>(Random::Step(state)) * (1.0f / 32768.0f);
        // Rounding gives the ends half the share of the middle: r below 0.25 makes 0, from 0.25 up
        // to 0.75 makes 1, and from 0.75 makes 2. An r of 0.3 gives 0.6 and so phrase 2.
        const int n = static_cast<int>(std::lround(r * 2.0f));
        const uint32_t silent = Random::gSilentState;
        gInterface->ShowLoseScreen("Ann");
        EXPECT_EQ(Random::gGameState, state) << "one draw of the game stream";
        EXPECT_EQ(Random::gSilentState, silent);
        EXPECT_EQ(statisticsText(Lose(), "text"), phrases[static_cast<size_t>(n)]) << seed;
        ++seen[static_cast<size_t>(n)];
        // Closes the screen through the root before the next seed shows it again.
        gInterface->OnCommand(Lose()->FindChild("StatisticsOK"));
    }
    for (int n = 0; n < 3; ++n)
        EXPECT_GT(seen[static_cast<size_t>(n)], 0) << "phrase " << n + 1;
    EXPECT_GT(seen[1], seen[0]) << "the middle phrase about twice as often";
}

// The phrase is no format: only the first "%s" is replaced, every other character kept, and a
// name with "%" stays as it is.
TEST_F(LoseScreen, ThePhraseTakesTheNameLiterally)
{
    // The third row keeps its second "%s" and every other percent sign. The fourth has a "%s"
    // inside the name, which must not be searched again after it is put in.
    const struct {
        const char* phrase;
        const char* name;
        const char* shown;
    } cases[] = {{"Try again, %s!", "Ann", "Try again, Ann!"},
                 {"No name here.", "Ann", "No name here."},
                 {"%d%% %n %s and %s", "Bo", "%d%% %n Bo and %s"},
                 {"%s!", "100% %s %n", "100% %s %n!"},
                 {"", "Ann", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Interface::loseScreenPhrase(c.phrase, c.name), c.shown) << c.phrase;
    // Goes through the whole window this time. All three phrases contain the name, so the check
    // holds whichever one this seed draws.
    Random::gGameState = 1;
    gInterface->ShowLoseScreen("%d%n%s");
    EXPECT_NE(statisticsText(Lose(), "text").find("%d%n%s"), std::string::npos);
}

TEST_F(LoseScreen, TheButtonsAndEnterCloseAndTellTheParent)
{
    for (const char* button : {"StatisticsOK", "StatisticsRestart"}) {
        SCOPED_TRACE(button);
        view.commands.clear();
        gInterface->ShowLoseScreen("Ann");
        UILoseScreen* lose = Lose();
        ASSERT_FALSE(lose->IsHidden());
        EXPECT_EQ(lose->m_x, 232 + 171);
        EXPECT_TRUE(gInterface->resultShown);
        UIWnd* child = lose->FindChild(button);
        // The window answers 1 and has already hidden itself, told the root and passed the command
        // up by the time the call returns.
        EXPECT_EQ(lose->OnCommand(child), 1);
        EXPECT_TRUE(lose->IsHidden());
        EXPECT_EQ(lose->pressedButton, child);
        EXPECT_FALSE(gInterface->resultShown);
        EXPECT_EQ(view.commands, (std::vector<std::string>{button}));
    }
    view.commands.clear();
    gInterface->ShowLoseScreen("Ann");
    // Enter takes the same way as the OK button but answers 0 and leaves that button pressed. Once
    // the screen is hidden a second Enter must not send the command again.
    EXPECT_EQ(Lose()->OnPress(13, 0), 0);
    EXPECT_TRUE(Lose()->IsHidden());
    EXPECT_EQ(Lose()->FindChild("StatisticsOK")->GetState(), UI_STATE_PRESS);
    EXPECT_EQ(view.commands, (std::vector<std::string>{"StatisticsOK"}));
    EXPECT_EQ(Lose()->OnPress(13, 0), 0) << "hidden: nothing";
    EXPECT_EQ(view.commands.size(), 1u);
}

TEST_F(LoseScreen, TheMouseFocusesTheChildUnderIt)
{
    gInterface->ShowLoseScreen("Ann");
    UIWnd* restart = Lose()->FindChild("StatisticsRestart");
    // Five pixels inside the button's corner, in absolute coordinates.
    Lose()->OnMouseMove(0, uiMakePoint(restart->m_x + 5, restart->m_y + 5));
    EXPECT_EQ(Lose()->GetFocusedChild(), restart);
}

} // namespace
