// The time bar and score counter: the time states and their events, the blink, the score's count
// and fade, the reset for a level (slide, claws, start fill, subscriptions) in Normal and NoTime
// mode, the slides, the minute bar and the frozen bar; then demo level 1 played with the
// interface: the band events at their times and a scene sliding the bar out and in.
//
// The panel is the demo layout's (data/interface/gameTime.ini): the panel at (0, 46), the time
// bars at (3, 88), 24 x 300, the minute bar at (6, 73), 72 wide, its claws 8 wide.
#include "core/fx/cSimplePyro.h"
#include "core/fx/fxRegistry.h"
#include "engine/ui/UIWnd.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/interface/UIInterface.h"
#include "game/model/cGameModel.h"
#include "game/model/cGameView.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/scenario/levelScenario.h"
#include "interfaceSoundCapture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Interface::UIGameTimeInterface;

// These repeat the layout's numbers so that expected positions can be computed; a change to the
// layout file must be made here as well.
constexpr int kBarX = 3, kBarY = 88, kBarHeight = 300;
constexpr int kMinuteBarX = 6, kMinuteBarWidth = 72, kMinuteClawWidth = 8;
// A step is 25 ms (291 s of play is 11640 steps below), and the update counts in the tests rest on
// that.
constexpr int kStep = LevelScenario::kStepMs;
constexpr int kTimeEvents[] = {GameEvent::TimeGoldHurry, GameEvent::TimeSilverHurry,
                               GameEvent::TimeLevelHurry, GameEvent::TimeGoldPassed,
                               GameEvent::TimeSilverPassed};

// Builds a balance file whose three times are in milliseconds. The claw and band tests vary these
// three, while the remaining keys stay fixed.
std::string timeBalance(int level, int gold, int silver)
{
    return "[Main]\ntLevelTime=" + std::to_string(level) + "\ntGoldTime=" + std::to_string(gold) +
           "\ntSilverTime=" + std::to_string(silver) +
           "\nbIsFog=0\nMinuteTime=12000\n[Resources]\nWorker=1\n[ResourcesMax]\nWorker=10\n";
}

// Fixture that loads levels through LevelScenario and then drives the time panel directly. Most
// tests call LoadLevel(100) and move the panel with UpdateBar, so the level timer stands still and
// panel timers can be checked update by update. The demo tests at the end run the whole scenario
// instead.
class TimeBar : public LevelScenario {
protected:
    void SetUp() override
    {
        // The effects read from this test's data (an earlier test may have read another folder).
        FxManager::ResetPyroEffects();
        LevelScenario::SetUp();
        WriteLevelFile(100, "map.ini", kScenarioBarnSection);
        WriteLevelFile(100, "balance.ini", timeBalance(200000, 100000, 150000));
        // The sound list outlives a test, so it is emptied here; the fill sound counts below are
        // totals since this point, across several level loads.
        interfacePlayedSounds().clear();
    }
    void TearDown() override
    {
        LevelScenario::TearDown();
        FxManager::ResetPyroEffects();
    }

    // Looks the panel up anew on each call. The result is null without an interface, and the
    // helpers below use it unchecked, so a test must have loaded a level before it calls them.
    UIGameTimeInterface* Bar()
    {
        return gInterface ? dynamic_cast<UIGameTimeInterface*>(gInterface->FindChild("TimeInterface"))
                          : nullptr;
    }
    UIWnd* Child(const char* name) { return Bar()->FindChild(name); }
    bool Hidden(const char* name) { return Child(name)->IsHidden(); }
    float Value(const char* name) { return Child(name)->GetValue(); }
    // Alpha is the top byte of the colour: 0xC8FFFFFF gives 200.
    int Alpha(const char* name) { return static_cast<int>(Child(name)->GetColor() >> 24); }
    FxManager::cSimplePyro* Effect(int which) { return Bar()->Effect(which); }
    // The panel's own step, without the model's.
    void UpdateBar(int ms)
    {
        // Runs whole steps, rounding up: 250 ms is 10 updates, and 260 ms would be 11.
        for (int t = 0; t < ms; t += kStep)
            Bar()->Update(kStep);
    }
    // The time events heard, in order.
    std::vector<int> TimeEventsHeard() const
    {
        std::vector<int> types;
        // Keeps the order of posting and any repeats, so a comparison with an expected list also
        // catches an event sent twice or out of turn.
        for (const sScenarioEvent& e : Events())
            if (std::find(std::begin(kTimeEvents), std::end(kTimeEvents), e.event.type) !=
                std::end(kTimeEvents))
                types.push_back(e.event.type);
        return types;
    }
    // Such an event is handed straight to the panel's OnEvent, which tests the reaction without
    // going through the registry.
    Game::cEvent EventOf(int type, int param1 = 0)
    {
        Game::cEvent event(type);
        event.param1 = param1;
        return event;
    }
};

// ---- Time states -------------------------------------------------------------------------------

struct sStateRow {
    // The band before the call is written straight into timeState; the band after it is the
    // argument of SetTimeState.
    int previous, state;
    float fill;
    // Expected after the call, from all three bars shown at alpha 200 and value 1: shown flags
    // (green, yellow, red), values, alphas, the event (-1 none).
    bool green, yellow, red;
    // A value of 1 here means that the call left that bar's value alone, since the rows pass fills
    // below 1.
    float greenValue, yellowValue, redValue;
    // 200 means untouched, 127 is the blink at phase 0, and 255 is opaque.
    int yellowAlpha, redAlpha;
    int event;
};

// Visibility, alpha and events depend on the pair of old and new band, while the fill value is
// written even when the band stays the same. That is why the table holds pairs and not just target
// bands.
TEST_F(TimeBar, SetTimeStateActsOnTheTransitionsAndSetsValuesOnEveryCall)
{
    ASSERT_TRUE(LoadLevel(100));
    // Compare 1 -> 2 with 0 -> 2. The first hides green and red, makes yellow opaque and posts an
    // event. The second skips band 1, so the bars stay shown, yellow keeps alpha 200 and nothing
    // is posted; yellow's value becomes 0.5 in both.
    const sStateRow rows[] = {
        // Band 0 from any band: green alone, with the fill.
        {3, 0, 0.7f, true, false, false, 0.7f, 1.0f, 1.0f, 200, 200, -1},
        // Into the last 10 s of gold: yellow over green, blinking from phase 0; 8.
        {0, 1, 0.6f, true, true, false, 0.6f, 0.6f, 1.0f, 127, 200, GameEvent::TimeGoldHurry},
        // Staying in band 1: values and the blink's alpha only.
        {1, 1, 0.55f, true, true, true, 0.55f, 0.55f, 1.0f, 127, 200, -1},
        // Gold passed: yellow alone, opaque; 11.
        {1, 2, 0.5f, false, true, false, 1.0f, 0.5f, 1.0f, 255, 200, GameEvent::TimeGoldPassed},
        // A jump from gold straight to silver: the yellow value only.
        {0, 2, 0.5f, true, true, true, 1.0f, 0.5f, 1.0f, 200, 200, -1},
        // The last 10 s of silver: red over yellow, blinking; 9.
        {2, 3, 0.3f, false, true, true, 1.0f, 0.3f, 0.3f, 200, 127, GameEvent::TimeSilverHurry},
        // Silver passed: red alone, opaque; 12.
        {3, 4, 0.25f, false, false, true, 1.0f, 1.0f, 0.25f, 200, 255, GameEvent::TimeSilverPassed},
        // The last 10 s: red blinking; 10.
        {4, 5, 0.03f, false, false, true, 1.0f, 1.0f, 0.03f, 200, 127, GameEvent::TimeLevelHurry},
        // An unknown band hides all three bars.
        {2, 7, 0.4f, false, false, false, 1.0f, 1.0f, 1.0f, 200, 200, -1},
    };
    for (const sStateRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.previous << " -> " << row.state);
        // Puts the bars into one known state so that rows don't depend on each other. Alpha 200 is
        // chosen apart from the 127 and 255 that the calls write, which makes an untouched bar
        // recognisable.
        for (const char* name : {"TimeBarGreen", "TimeBarYellow", "TimeBarRed"}) {
            Child(name)->SetHidden(false);
            Child(name)->SetAlpha(200);
            Child(name)->SetValue(1.0f);
        }
        // Setting the fields directly runs no transition and posts nothing. With the phase at 0
        // the blink's alpha is sin(0) x 127 + 127 = 127.
        Bar()->timeState = row.previous;
        Bar()->blinkPhase = 0.0f;
        // Drops what loading or the previous row posted, so the list compared below belongs to
        // this one call.
        recorder.events.clear();
        Bar()->SetTimeState(row.state, row.fill);
        EXPECT_EQ(Bar()->timeState, row.state);
        EXPECT_EQ(!Hidden("TimeBarGreen"), row.green);
        EXPECT_EQ(!Hidden("TimeBarYellow"), row.yellow);
        EXPECT_EQ(!Hidden("TimeBarRed"), row.red);
        EXPECT_FLOAT_EQ(Value("TimeBarGreen"), row.greenValue);
        EXPECT_FLOAT_EQ(Value("TimeBarYellow"), row.yellowValue);
        EXPECT_FLOAT_EQ(Value("TimeBarRed"), row.redValue);
        EXPECT_EQ(Alpha("TimeBarYellow"), row.yellowAlpha);
        EXPECT_EQ(Alpha("TimeBarRed"), row.redAlpha);
        EXPECT_EQ(TimeEventsHeard(), row.event < 0 ? std::vector<int>{} : std::vector<int>{row.event});
    }
    // Checks what the last row left behind, so the unknown band has to stay at the end of the
    // table; the row before it enters a blinking band.
    EXPECT_TRUE(Bar()->blinkTimer.IsStopped()) << "an unknown band stops the blink";
}

TEST_F(TimeBar, NormalPlayPostsEachBandEventOnceInOrder)
{
    ASSERT_TRUE(LoadLevel(100));
    recorder.events.clear();
    // The first call for a band makes the transition and the other two repeat it. Eighteen calls
    // must give five events, one for each step from band 0 up to band 5.
    for (int band = 0; band <= 5; ++band)
        for (int call = 0; call < 3; ++call)
            Bar()->SetTimeState(band, 0.5f);
    EXPECT_EQ(TimeEventsHeard(),
              (std::vector<int>{GameEvent::TimeGoldHurry, GameEvent::TimeGoldPassed,
                                GameEvent::TimeSilverHurry, GameEvent::TimeSilverPassed,
                                GameEvent::TimeLevelHurry}));
}

TEST_F(TimeBar, TheBlinkRunsASinePerSecond)
{
    ASSERT_TRUE(LoadLevel(100));
    Bar()->SetTimeState(1, 0.5f);
    EXPECT_EQ(Bar()->BlinkAlpha(), 127) << "phase 0";
    // A quarter of the one-second period, so the phase stands near the top of the sine.
    UpdateBar(250);
    // Integer part of sin(1.57) x 127 + 127: just below the top of 254.
    EXPECT_EQ(Bar()->BlinkAlpha(), 253);
    Bar()->timeState = 1; // the start fill's updates set band 0
    // With the state put back to 1 this call counts as staying in the band, so it applies the
    // current phase to the yellow bar. From band 0 it would count as entering the band.
    Bar()->SetTimeState(1, 0.5f);
    EXPECT_EQ(Alpha("TimeBarYellow"), 253);
    // Together with the 250 ms above this makes 1000 ms, the full period. The timer has to keep
    // running afterwards, or the bar would stop blinking after one second.
    UpdateBar(750);
    EXPECT_FLOAT_EQ(Bar()->blinkPhase, 0.0f) << "a second's run starts the phase again";
    EXPECT_FALSE(Bar()->blinkTimer.IsStopped());
}

TEST_F(TimeBar, AMissingBarMakesSetTimeStateDoNothing)
{
    // In the test's own folder: data/interface/ is the build's, linked.
    work.Write("nored.ini", "[TimeBarGreen]\ntype=progress\nvertical=1\nxs=24\nys=300\n"
                            "[TimeBarYellow]\ntype=progress\nvertical=1\nxs=24\nys=300\n");
    ASSERT_TRUE(LoadLevel(100));
    // A separate panel that is not part of the interface, loaded from a layout with green and
    // yellow but no red bar.
    UIGameTimeInterface panel;
    panel.Load("nored.ini", "TimeInterface");
    // Shows that the layout was really read, so that the unchanged state below comes from the
    // missing red bar and not from an empty panel.
    ASSERT_NE(panel.FindChild("TimeBarGreen"), nullptr);
    recorder.events.clear();
    panel.SetTimeState(1, 0.25f);
    // Nothing may be done by halves: the band stays 0, green keeps 1 instead of taking 0.25,
    // yellow stays hidden and no event goes out.
    EXPECT_EQ(panel.timeState, 0);
    EXPECT_FLOAT_EQ(panel.FindChild("TimeBarGreen")->GetValue(), 1.0f);
    EXPECT_TRUE(panel.FindChild("TimeBarYellow")->IsHidden());
    EXPECT_TRUE(TimeEventsHeard().empty());
}

// ---- Score -------------------------------------------------------------------------------------

TEST_F(TimeBar, TheScoreClosesATenthOfTheGapPerUpdate)
{
    ASSERT_TRUE(LoadLevel(100));
    gGameModel->scoreRecord.levelScore = 1000;
    std::vector<int> steps;
    float shown = 0.0f;
    // The limit of 200 updates ends the loop if the score never arrives; the assertion after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 200 && shown != 1000.0f; ++i) {
        Bar()->Update(kStep);
        // The score moves by a tenth of the remaining gap: 0 to 100, then 100 + 90 = 190, then 190
        // + 81 = 271. Near the end a tenth would be less than 1, so steps of 1 finish the count.
        steps.push_back(static_cast<int>(Bar()->displayedScore - shown));
        shown = Bar()->displayedScore;
        char text[16];
        Child("ScoresNum")->GetTextUtf8(text, sizeof(text));
        EXPECT_EQ(std::string(text), std::to_string(static_cast<int>(shown)));
    }
    ASSERT_FLOAT_EQ(shown, 1000.0f);
    // Guards the indexing below, which reads the first three steps and the last two.
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ((std::vector<int>{steps[0], steps[1], steps[2]}), (std::vector<int>{100, 90, 81}));
    // Ascending order when read backwards means that the steps shrink or stay equal when read
    // forwards.
    EXPECT_TRUE(std::is_sorted(steps.rbegin(), steps.rend())) << "steps never grow";
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(steps[steps.size() - 2], 1);

    // Now the target lies below the shown 1000: the gap is -100, so one update takes off 10. From
    // 990 the target 991 is 1 away, and one update reaches it exactly.
    gGameModel->scoreRecord.levelScore = 900;
    Bar()->Update(kStep);
    EXPECT_FLOAT_EQ(Bar()->displayedScore, 990.0f) << "down by a tenth";
    gGameModel->scoreRecord.levelScore = 991;
    Bar()->Update(kStep);
    EXPECT_FLOAT_EQ(Bar()->displayedScore, 991.0f) << "a gap within one step closes at once";
}

TEST_F(TimeBar, TheScoreFadesInAfter300Ms)
{
    ASSERT_TRUE(LoadLevel(100));
    EXPECT_EQ(Alpha("ScoresNum"), 0);
    EXPECT_EQ(Alpha("ScoresImg"), 0);
    // Twelve updates of waiting. The twelfth ends the delay but still leaves alpha at 0; the
    // fade's first visible step comes with the update after it.
    for (int t = kStep; t <= 300; t += kStep) {
        Bar()->Update(kStep);
        EXPECT_EQ(Alpha("ScoresNum"), 0) << t << " ms";
    }
    // Integer division gives 255 x 25 / 500 = 12 on the first step and 255 x 475 / 500 = 242 on
    // the last one before the timer fires.
    for (int elapsed = kStep; elapsed < 500; elapsed += kStep) {
        Bar()->Update(kStep);
        EXPECT_EQ(Alpha("ScoresNum"), 255 * elapsed / 500) << elapsed << " ms into the fade";
        EXPECT_EQ(Alpha("ScoresImg"), 255 * elapsed / 500);
    }
    Bar()->Update(kStep); // the fade's timer fires: the fade ends where its last step left it
    EXPECT_EQ(Bar()->scoreFade, Interface::ScoreFadeDone);
    EXPECT_EQ(Alpha("ScoresNum"), 242);
    EXPECT_EQ(Alpha("ScoresImg"), 242);
    // Further updates must leave the alpha at 242 once the fade is done.
    UpdateBar(100);
    EXPECT_EQ(Alpha("ScoresNum"), 242);
}

// ---- Reset ---------------------------------------------------------------------------------------

TEST_F(TimeBar, ResetSlidesTheBarInToItsPlace)
{
    ASSERT_TRUE(LoadLevel(100));
    // The sliding windows and their layout x.
    const std::pair<const char*, int> sliding[] = {
        {"TimeBarFrozen", kBarX}, {"ClawGold", 0},         {"ClawSilver", 0}, {"TimeBarRed", kBarX},
        {"TimeBarYellow", kBarX}, {"TimeBarGreen", kBarX}, {"TimeBoard", 0}};
    // The loop below reads the slide list by index, so the count is settled first. The table above
    // is in the order of that list.
    ASSERT_EQ(Bar()->slideList.Count(), 7);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX - 66);
    EXPECT_EQ(Child("TimeBoard")->m_x, -66);
    // The bar starts at 3 - 66 = -63 and moves 6 a step: -57 after the first update and 3 after
    // the eleventh. The twelfth checks that it doesn't run past its place.
    for (int i = 1; i <= 12; ++i) {
        Bar()->Update(kStep);
        EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX - 66 + 6 * std::min(i, 11)) << "update " << i;
    }
    for (unsigned i = 0; i < std::size(sliding); ++i) {
        EXPECT_EQ(Child(sliding[i].first)->m_x, sliding[i].second) << sliding[i].first;
        EXPECT_EQ(Bar()->slideList.At(i), Child(sliding[i].first)) << "slide list order";
    }
    EXPECT_EQ(Child("ScoresNum")->m_x, 24) << "the score stays";
    EXPECT_TRUE(Bar()->slideTimer.IsStopped());

    // A level left while the bar was out: the next reset still ends on the layout place.
    Bar()->SlideOut();
    UpdateBar(150);
    ASSERT_LT(Child("TimeBarGreen")->m_x, kBarX);
    ASSERT_TRUE(LoadLevel(100));
    UpdateBar(400);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX);
}

struct sClawRow {
    const char* what;
    int level, gold, silver;
    // Expected tops: the bar's top plus the band time's share of the 300 px height, less 7. For
    // gold at half the level time that is 88 + 150 - 7 = 231.
    int goldY, silverY;
};

TEST_F(TimeBar, ClawsStandAtTheBandTimesOnTheGreenBar)
{
    // The share is held between the two ends of the bar. With level time 0 there is nothing to
    // divide by and both claws stand at the top, 81. A band time past the level time stops at the
    // bottom, 381, even where 300 x 1000000000 would not fit in 32 bits.
    const sClawRow rows[] = {
        {"half and three quarters", 200000, 100000, 150000, kBarY + 150 - 7, kBarY + 225 - 7},
        {"gold = silver = level time", 200000, 200000, 200000, kBarY + kBarHeight - 7,
         kBarY + kBarHeight - 7},
        {"level time 0", 0, 1000, 2000, kBarY - 7, kBarY - 7},
        // Band times beyond the level time (a level time written in seconds) stop at the end.
        {"gold and silver far beyond the level time", 200, 100000, 1000000000,
         kBarY + kBarHeight - 7, kBarY + kBarHeight - 7},
        {"silver just beyond", 200000, 0, 200001, kBarY - 7, kBarY + kBarHeight - 7},
    };
    for (const sClawRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The balance is read when the level loads, so the file has to be written before LoadLevel
        // for the row to take effect.
        WriteLevelFile(100, "balance.ini", timeBalance(row.level, row.gold, row.silver));
        ASSERT_TRUE(LoadLevel(100));
        EXPECT_EQ(Child("ClawGold")->m_y, row.goldY);
        EXPECT_EQ(Child("ClawSilver")->m_y, row.silverY);
        EXPECT_FALSE(Hidden("ClawGold"));
        // The minute bar's claws belong to warehouse upgrades and stay hidden until one is heard.
        EXPECT_TRUE(Hidden("MinClaw90"));
        EXPECT_TRUE(Hidden("MinClaw80"));
    }
}

TEST_F(TimeBar, ResetSubscribesThePanelToItsThreeEvents)
{
    ASSERT_TRUE(LoadLevel(100));
    for (const int type : {GameEvent::BonusTimeStopOn, GameEvent::BonusTimeStopEnding,
                           GameEvent::WarehouseLevel}) {
        // Counts the panel in the subscriber list itself. Zero would mean that the event goes
        // unheard, and two that the panel handles it twice.
        const gArray<Game::cObserver*>* list = gEventRegistry->List(type);
        ASSERT_NE(list, nullptr);
        int found = 0;
        for (int i = 0; i < list->Count(); ++i)
            found += (*list)[i] == static_cast<Game::cObserver*>(Bar()) ? 1 : 0;
        EXPECT_EQ(found, 1) << type;
    }
}

TEST_F(TimeBar, NoTimeModeKeepsOnlyTheScoreAndTheFrozenBar)
{
    ASSERT_TRUE(LoadLevel(100, GameMode::NoTime));
    for (const char* name :
         {"TimeBarGreen", "TimeBarYellow", "TimeBarRed", "ClawGold", "ClawSilver", "TimeBoard"})
        EXPECT_TRUE(Hidden(name)) << name;
    EXPECT_TRUE(Bar()->startFillTimer.IsStopped());
    EXPECT_EQ(Effect(Interface::TimeEffectFill)->GetState(), FxManager::PyroState::Stopped);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX) << "no slide";
    gGameModel->scoreRecord.levelScore = 50;
    // With time kept, 5 s left would put the bar in band 5 and post an event; here the band must
    // stay 0 and the list empty.
    gGameModel->levelTimer.value = 5000; // the last band, were time kept
    recorder.events.clear();
    // The frozen bar works in this mode as well: 1000 ms of its 2000 ms fill gives 0.5.
    Bar()->OnEvent(EventOf(GameEvent::BonusTimeStopOn));
    UpdateBar(1000);
    EXPECT_FLOAT_EQ(Value("TimeBarFrozen"), 0.5f);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX);
    EXPECT_EQ(Bar()->timeState, 0);
    EXPECT_TRUE(TimeEventsHeard().empty());
    EXPECT_EQ(std::count(interfacePlayedSounds().begin(), interfacePlayedSounds().end(),
                         "GameTimeBarFill"),
              0)
        << "no start fill";
    EXPECT_FLOAT_EQ(Bar()->displayedScore, 50.0f);
}

// ---- Start fill ----------------------------------------------------------------------------------

TEST_F(TimeBar, TheStartFillGrowsTheGreenBarOverFourSeconds)
{
    ASSERT_TRUE(LoadLevel(100));
    FxManager::cSimplePyro* fill = Effect(Interface::TimeEffectFill);
    EXPECT_EQ(fill->GetState(), FxManager::PyroState::Playing);
    // The fill shows the time run before the current update: 0 on the first, 25 / 4000 on the
    // second and 3975 / 4000 on the 160th, which also ends the timer. The full value 1 comes one
    // update later from the level timer, which has not moved.
    for (int i = 1; i <= 160; ++i) {
        Bar()->Update(kStep);
        const float share = static_cast<float>((i - 1) * kStep) / 4000.0f;
        ASSERT_FLOAT_EQ(Value("TimeBarGreen"), share) << "update " << i;
        // The bar is still sliding during the first updates, so the effect's x is compared with
        // the bar's present x plus half its width of 24.
        EXPECT_FLOAT_EQ(fill->GetPosition().x, Child("TimeBarGreen")->m_x + 12.0f)
            << "the middle of the sliding bar";
        // The effect rides on the top edge of the fill: y is 388 at share 0 and rises towards 88
        // as the share nears 1.
        EXPECT_FLOAT_EQ(fill->GetPosition().y, (1.0f - share) * kBarHeight + kBarY);
    }
    EXPECT_TRUE(Bar()->startFillTimer.IsStopped());
    EXPECT_NE(fill->GetState(), FxManager::PyroState::Playing) << "the fill's effect plays out";
    Bar()->Update(kStep);
    EXPECT_FLOAT_EQ(Value("TimeBarGreen"), 1.0f) << "the level timer drives the bar";
    EXPECT_EQ(std::count(interfacePlayedSounds().begin(), interfacePlayedSounds().end(),
                         "GameTimeBarFill"),
              1);

    // The count goes on from the first level, so 2 means one more sound; the extra 100 ms would
    // show a sound that is played on each update.
    ASSERT_TRUE(LoadLevel(100));
    UpdateBar(100);
    EXPECT_EQ(std::count(interfacePlayedSounds().begin(), interfacePlayedSounds().end(),
                         "GameTimeBarFill"),
              2)
        << "once per level";
}

TEST_F(TimeBar, ThePlayersStartEndsTheFillEarly)
{
    ASSERT_TRUE(LoadLevel(100));
    UIGameTimeInterface* bar = Bar();
    // One update gives the effect live instances. The check for Stopping needs an effect that is
    // playing and has something left to play out.
    bar->Update(kStep);
    ASSERT_GT(Effect(Interface::TimeEffectFill)->GetInstanceCount(), 0);
    ASSERT_EQ(Effect(Interface::TimeEffectFill)->GetState(), FxManager::PyroState::Playing);
    ASSERT_TRUE(StartPlay()); // GameEvent::LevelTimerStarted through the root
    EXPECT_TRUE(bar->startFillTimer.IsStopped());
    EXPECT_EQ(Effect(Interface::TimeEffectFill)->GetState(), FxManager::PyroState::Stopping)
        << "stopped softly";
}

// ---- Slides --------------------------------------------------------------------------------------

TEST_F(TimeBar, SlideOutDuringASlideInTurnsBackOverTheTimeRun)
{
    ASSERT_TRUE(LoadLevel(100));
    UpdateBar(5 * kStep);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX - 66 + 30);
    Bar()->SlideOut();
    EXPECT_FALSE(Bar()->shown);
    // Five updates in moved the bar 30 px. The way back gets the same 125 ms, but the update on
    // which the timer ends moves nothing, so the bar goes back four steps, 24 px, and rests at
    // -57, not at -63.
    EXPECT_EQ(Bar()->slideTimer.period, 5 * kStep) << "back over the time run";
    EXPECT_EQ(Bar()->slideStep, -6);
    UpdateBar(400);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX - 66 + 30 - 24);

    Bar()->SlideIn();
    UpdateBar(2 * kStep);
    // Remembers the running timer, because a slide started afresh by the second call would change
    // its value.
    const int32_t run = Bar()->slideTimer.value;
    Bar()->SlideIn();
    EXPECT_EQ(Bar()->slideTimer.value, run) << "a second SlideIn while shown does nothing";
    // This slide began at -57 rather than at the usual -63, and it must still stop at 3.
    UpdateBar(400);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX) << "in ends on the layout place";
    Bar()->SlideOut();
    UpdateBar(400);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX - 66);
}

// ---- Events --------------------------------------------------------------------------------------

TEST_F(TimeBar, AWarehouseUpgradeCutsTheMinuteAndShowsItsClaw)
{
    ASSERT_TRUE(LoadLevel(100));
    // The minute bar's fill is its second child, and its width is what an upgrade cuts.
    UIWnd* fill = Child("MinuteBar")->ChildAt(1);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(Bar()->minuteBarWidth, kMinuteBarWidth);
    // The claw is centred on the 90% mark: 72 x 0.9 + 6 - 4 = 66.8, cut to 66. The 80% claw comes
    // to 59.6, cut to 59.
    EXPECT_EQ(Child("MinClaw90")->m_x,
              static_cast<int>(kMinuteBarWidth * 0.9f + kMinuteBarX - kMinuteClawWidth / 2));
    EXPECT_EQ(Child("MinClaw80")->m_x,
              static_cast<int>(kMinuteBarWidth * 0.8f + kMinuteBarX - kMinuteClawWidth / 2));

    // param1 picks the cut: 1 leaves 80% of the width, 576 / 10 = 57 px, and 0 leaves 90%, 648 /
    // 10 = 64 px. The matching claw is shown.
    Bar()->OnEvent(EventOf(GameEvent::WarehouseLevel, 1));
    EXPECT_EQ(fill->m_xs, 8 * kMinuteBarWidth / 10);
    EXPECT_FALSE(Hidden("MinClaw80"));
    EXPECT_TRUE(Hidden("MinClaw90"));
    FxManager::cSimplePyro* claw = Effect(Interface::TimeEffectClaw);
    EXPECT_EQ(claw->GetState(), FxManager::PyroState::Playing);
    EXPECT_FLOAT_EQ(claw->GetPosition().x, Child("MinClaw80")->m_x);
    EXPECT_FLOAT_EQ(claw->GetPosition().y, Child("MinClaw80")->m_y);

    // The pointer to the fill is used again after this load, so the test also relies on the panel
    // and its children living on from level to level.
    ASSERT_TRUE(LoadLevel(100));
    EXPECT_EQ(fill->m_xs, kMinuteBarWidth) << "a new level gives the width back";
    Bar()->OnEvent(EventOf(GameEvent::WarehouseLevel, 0));
    EXPECT_EQ(fill->m_xs, 9 * kMinuteBarWidth / 10);
    EXPECT_FALSE(Hidden("MinClaw90"));
}

TEST_F(TimeBar, TheTimeStopFreezesTheBarAndItsEndBreaksIt)
{
    ASSERT_TRUE(LoadLevel(100));
    Bar()->OnEvent(EventOf(GameEvent::BonusTimeStopOn));
    EXPECT_EQ(Effect(Interface::TimeEffectIceFillUp)->GetState(), FxManager::PyroState::Playing);
    // Half of the 2000 ms fill. At 1975 ms the value is 0.9875; the update that reaches 2000 ms
    // starts the lasting ice effect and writes no value, so the bar rests at 0.9875 and not at 1.
    UpdateBar(1000);
    EXPECT_FLOAT_EQ(Value("TimeBarFrozen"), 0.5f);
    EXPECT_EQ(Effect(Interface::TimeEffectIce)->GetState(), FxManager::PyroState::Stopped);
    UpdateBar(975);
    EXPECT_FLOAT_EQ(Value("TimeBarFrozen"), 0.9875f);
    EXPECT_EQ(Effect(Interface::TimeEffectIce)->GetState(), FxManager::PyroState::Stopped);
    UpdateBar(kStep);
    EXPECT_FLOAT_EQ(Value("TimeBarFrozen"), 0.9875f) << "the update on which the fill ends keeps it";
    EXPECT_EQ(Effect(Interface::TimeEffectIce)->GetState(), FxManager::PyroState::Playing)
        << "TimeIce once full";
    EXPECT_NE(Effect(Interface::TimeEffectIceFillUp)->GetState(), FxManager::PyroState::Playing);
    UpdateBar(100);
    EXPECT_FLOAT_EQ(Value("TimeBarFrozen"), 0.9875f);

    Bar()->OnEvent(EventOf(GameEvent::BonusTimeStopEnding));
    EXPECT_EQ(Effect(Interface::TimeEffectIceBreak)->GetState(), FxManager::PyroState::Playing);
    EXPECT_EQ(Effect(Interface::TimeEffectIce)->GetState(), FxManager::PyroState::Stopping);
    // Twenty-three updates, one short of 600 ms: the frozen bar keeps its value while the break
    // effect plays, and the next update empties it at once.
    UpdateBar(575);
    EXPECT_FLOAT_EQ(Value("TimeBarFrozen"), 0.9875f);
    UpdateBar(kStep);
    EXPECT_FLOAT_EQ(Value("TimeBarFrozen"), 0.0f) << "emptied 600 ms later";
}

// ---- Demo level 1 with the interface -------------------------------------------------------------

TEST_F(TimeBar, DemoLevelOnePostsTheBandEventsAtTheirTimes)
{
    // Comes before LoadLevel, since the level is to be played with the interface.
    UseInterface();
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(PassOpeningScene("Ragnar1"));
    gamePostEvent(GameEvent::SceneOver); // as the view does: the level's clock runs again
    ASSERT_TRUE(StartPlay());
    const Core::cTimer& timer = gGameModel->levelTimer;
    std::vector<std::pair<int, int>> firsts; // type, elapsed ms
    // 291 s of play is 11640 steps; a clock that stands fails the test instead of hanging it.
    int steps = 0;
    // The level timer counts down, so period less value is the time played. The loop runs 1 s past
    // the last expected event; if the model goes away early, the check on the number of events
    // reports it.
    while (gGameModel && timer.period - timer.value < 291000) {
        ASSERT_LT(++steps, 20000) << "the level's clock stands at " << timer.value;
        Step();
        // Notes the time at which a type is first seen. Later repeats are not noted here and are
        // caught by the count of posted events below.
        for (const int type : kTimeEvents)
            if (!Posted(type).empty() &&
                std::none_of(firsts.begin(), firsts.end(),
                             [type](const auto& seen) { return seen.first == type; }))
                firsts.push_back({type, timer.period - timer.value});
    }
    // The hurry events come 10 s before the end of their band: gold ends at 150 s, silver at 220
    // s, and the level's own warning at 290 s belongs to a level time of 300 s.
    const std::vector<std::pair<int, int>> expected = {{GameEvent::TimeGoldHurry, 140000},
                                                       {GameEvent::TimeGoldPassed, 150000},
                                                       {GameEvent::TimeSilverHurry, 210000},
                                                       {GameEvent::TimeSilverPassed, 220000},
                                                       {GameEvent::TimeLevelHurry, 290000}};
    ASSERT_EQ(firsts.size(), expected.size()) << Describe();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(firsts[i].first, expected[i].first);
        // Events are looked for after whole steps, so a time may be off by one step of 25 ms.
        EXPECT_NEAR(firsts[i].second, expected[i].second, kStep) << firsts[i].first;
        EXPECT_EQ(Posted(expected[i].first).size(), 1u) << "once";
    }
}

TEST_F(TimeBar, AScriptedSceneSlidesTheBarOutAndBackIn)
{
    UseInterface();
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(StartPlay());
    // Lets the slide of the level's reset finish, so that the scene starts with the bar at rest in
    // its place.
    Run(400);
    ASSERT_EQ(Child("TimeBarGreen")->m_x, kBarX);
    // The event is posted and the whole scenario runs, with no direct call to SlideOut, so this
    // covers the path from the event to the slide. 400 ms is 16 steps, more than the 11 that a
    // full slide takes.
    gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) { e.param0 = 5000; });
    Run(400);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX - 66) << "out during the scene";
    EXPECT_FALSE(Bar()->shown);
    gamePostEvent(GameEvent::ScriptedSceneEnds);
    Run(400);
    EXPECT_EQ(Child("TimeBarGreen")->m_x, kBarX) << "back in after it";
    EXPECT_TRUE(Bar()->shown);
}

} // namespace
