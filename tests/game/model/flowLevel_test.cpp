// A level's road through the flow on the demo data: the direct start (player "Test", the test
// level in Multiclick) through the intro comics into the level loading, one loading stage per
// step, a stage past the end, leaving the level, the whole level in one go, and the flow steps
// that windows ask for from their handlers.
#include "flowTestKit.h"

#include "core/util/cBinaryStream.h"
#include "engine/base/logMessage.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/map/cMap.h"
#include "game/map/mapLevel.h"
#include "game/menu/UIComics.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/model/cGameModel.h"
#include "game/model/cGameView.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameModes.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

class FlowLevel : public FlowTest {
protected:
    // The demo data, then the direct start with the test level.
    void StartDirect(const std::string& switches = "Game_Test_Level=1\n")
    {
        LinkDemoData(BRASK_DATA_DIR);
        ASSERT_TRUE(Launch("Game_No_Menu=1\n" + switches));
    }
    // The comic on the screen skipped once it is shown; steps until the next screen replaced it.
    void SkipComic(Menu::UIComics* comic)
    {
        for (int step = 0; step < 60 && comic->fadeState == 0; ++step)
            Step();
        comic->OnCommand(comic->FindChild("Skip"));
        for (int step = 0; step < 80 && Screen() == comic; ++step)
            Step();
    }
    // Past the intro comics (skipped): the level loading screen once shown; null when missing.
    Menu::UILevelLoading* ThroughTheComics()
    {
        for (int comics = 0; comics < 2 && ScreenAs<Menu::UIComics>(); ++comics)
            SkipComic(ScreenAs<Menu::UIComics>());
        Menu::UILevelLoading* loading = ScreenAs<Menu::UILevelLoading>();
        if (loading) {
            EXPECT_TRUE(StepUntilShown(loading));
        }
        return loading;
    }
    // Steps until the game view is the screen, at most 40.
    bool StepUntilTheView()
    {
        for (int step = 0; step < 40 && (!gameLevelView() || Screen() != gameLevelView()); ++step)
            Step();
        return gameLevelView() && Screen() == gameLevelView();
    }
    // Level 1 loaded through the comics and the loading screen.
    void LoadLevelOne()
    {
        StartDirect();
        FinishLoading();
    }
    // Through the comics and the loading screen until the level is loaded.
    void FinishLoading()
    {
        Menu::UILevelLoading* loading = ThroughTheComics();
        ASSERT_NE(loading, nullptr);
        for (int step = 0; step < 40 && (loading->firstStagePending ||
                                         loading->stagesDone < loading->stageTotal);
             ++step)
            Step();
        ASSERT_EQ(loading->stagesDone, 24);
    }
    cProfile* Profile() { return gPlayerList.GetProfile(); }
    // The player "Test" as the profile file holds it (settings and the current mode).
    cProfile* Saved()
    {
        iniFreeAll();
        saved = std::make_unique<cProfile>();
        saved->SetName("Test");
        saved->ProfileLoad(0);
        return saved.get();
    }
    std::unique_ptr<cProfile> saved;
};

TEST_F(FlowLevel, TheDirectStartMakesThePlayerTestAndPlaysTheTestLevelInMulticlick)
{
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Anna"));
    gPlayerList.Save();
    gPlayerList = cPlayerList();
    StartDirect("Game_Test_Level=3\n");
    EXPECT_EQ(gPlayerList.FindPlayer(u"Anna"), 0) << "the players made before are kept";
    ASSERT_EQ(gPlayerList.FindPlayer(u"Test"), 1);
    EXPECT_EQ(gPlayerList.GetCurrent(), 1);
    EXPECT_STREQ(Profile()->name.c_str(), "Test");
    EXPECT_EQ(Profile()->mode, GameMode::Multiclick);
    EXPECT_TRUE(Profile()->isChooseMode);
    EXPECT_EQ(Profile()->GetCurrentLevel(), 3);
    EXPECT_EQ(Profile()->levelLabel.At(GameMode::Multiclick), 3) << "the title's label";
    // The old mode's progress was saved with the test level before the change.
    Saved()->LoadModeProgress(GameMode::Normal);
    EXPECT_EQ(saved->level.At(GameMode::Normal), 3);
    // Not level 1: no comic, the level loading at once (its files are missing: nothing loads).
    ASSERT_NE(ScreenAs<Menu::UILevelLoading>(), nullptr);
    EXPECT_EQ(ScreenAs<Menu::UILevelLoading>()->level, 3);
    ASSERT_TRUE(StepUntilShown(ScreenAs<Menu::UILevelLoading>()));
    for (int step = 0; step < 12; ++step)
        Step();
    EXPECT_EQ(ScreenAs<Menu::UILevelLoading>()->stagesDone, 11) << "the 8 stages and 3 map steps";
    EXPECT_TRUE(StepUntilTheView()) << "then the game view is the screen";
    LeaveLevel();
}

TEST_F(FlowLevel, LevelOneStartsWithTheIntroComic)
{
    StartDirect();
    EXPECT_EQ(Profile()->GetCurrentLevel(), 1);
    Menu::UIComics* comic = ScreenAs<Menu::UIComics>();
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->comicType, 0);
    EXPECT_EQ(comic->page, 1);
}

TEST_F(FlowLevel, TheIntroComicsLeadToTheLevelLoadingWhichMarksTheLevel)
{
    StartDirect();
    SkipComic(ScreenAs<Menu::UIComics>());
    ASSERT_NE(ScreenAs<Menu::UIComics>(), nullptr);
    EXPECT_EQ(ScreenAs<Menu::UIComics>()->comicType, 1);
    SkipComic(ScreenAs<Menu::UIComics>());
    Menu::UILevelLoading* loading = ScreenAs<Menu::UILevelLoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level, 1);
    EXPECT_EQ(loading->levelLabel, 1);
    EXPECT_GE(loading->hintNumber, 1);
    EXPECT_LE(loading->hintNumber, 2) << "1 + a draw below hintsMax 2";
    EXPECT_EQ(iniGetInt("data/menu/LoadingHints/hints.ini", "Main", "hintsMax", 0), 2);
    const unsigned mode = GameMode::Multiclick;
    EXPECT_EQ(Profile()->lft.At(mode).At(0), 1) << "marked as started";
    EXPECT_EQ(Profile()->playedLevel.At(mode), 1);
    EXPECT_EQ(Profile()->playedLabel.At(mode), 1);
    EXPECT_NE(gLevelTasks, nullptr) << "the level's tasks read when the loading opens";
}

TEST_F(FlowLevel, LevelOneLoadsOneStagePerStep)
{
    StartDirect();
    Menu::UILevelLoading* loading = ThroughTheComics();
    ASSERT_NE(loading, nullptr);
    Step();
    EXPECT_FALSE(loading->firstStagePending);
    EXPECT_EQ(loading->stageTotal, 24) << "13 sections and 11 steps more";
    EXPECT_EQ(appLevelStageCount(), 24);
    EXPECT_EQ(loading->stagesDone, 0) << "the first step only prepares";
    struct sRow {
        int stage;
        const char* what;
        std::function<bool()> done;
    };
    const sRow rows[] = {
        {0, "the map", [] { return gMap != nullptr; }},
        {1, "the registry", [] { return gEventRegistry != nullptr; }},
        {2, "the model", [] { return gGameModel != nullptr; }},
        {7, "the first object", [] { return gMap && gMap->Count() > 0; }},
        {23, "the first Workers", [] {
             return gWorkersController && gWorkersController->roster.Count() > 0;
         }},
        {23, "map.bin closed", [] { return gMap && !mapLevelStream().HasBuffer(); }},
    };
    while (loading->stagesDone < loading->stageTotal) {
        const int stage = loading->stagesDone;
        Step();
        ASSERT_EQ(loading->stagesDone, stage + 1);
        for (const sRow& row : rows)
            EXPECT_EQ(row.done(), stage >= row.stage) << row.what << " after stage " << stage;
    }
    ASSERT_NE(gameLevelView(), nullptr);
    EXPECT_TRUE(StepUntilTheView()) << "the game view becomes the screen";
}

TEST_F(FlowLevel, AStagePastTheFinalStepRunsNothingAndLogsOnce)
{
    LoadLevelOne();
    cErrorLogWatch log;
    const int objects = gMap->Count();
    EXPECT_FALSE(LoadLevelStage(24));
    EXPECT_FALSE(LoadLevelStage(30));
    EXPECT_EQ(gMap->Count(), objects);
    EXPECT_EQ(log.Count("[LoadLevelStage]"), 1u) << log.Text();
}

TEST_F(FlowLevel, LeavingTheLevelDeletesItAndSavesTheProgress)
{
    LoadLevelOne();
    Profile()->lp.At(GameMode::Multiclick).At(0) = 3; // progress to be saved
    LeaveLevel();
    EXPECT_EQ(gMap, nullptr);
    EXPECT_EQ(gEventRegistry, nullptr);
    EXPECT_EQ(gResourceStore, nullptr);
    EXPECT_EQ(gGameModel, nullptr);
    EXPECT_EQ(gWorkersController, nullptr);
    EXPECT_EQ(gLevelTasks, nullptr);
    EXPECT_EQ(Saved()->lp.At(GameMode::Multiclick).At(0), 3);
    LeaveLevel(); // without a level: nothing to harm
    EXPECT_EQ(gMap, nullptr);
    Step();
}

// The win moves the profile's level and label on; leaving makes the level just played current
// again (the level map selects it), after a win, a loss and a restart alike, and the stand-in
// level map starts that level.
TEST_F(FlowLevel, LeavingMakesTheLevelJustPlayedCurrentAgain)
{
    LoadLevelOne();
    const int label = Profile()->levelLabel.At(GameMode::Multiclick);
    gamePostEvent(GameEvent::AllTasksCompleted);
    ASSERT_EQ(Profile()->GetCurrentLevel(), 2) << "moved on by the win";
    LeaveLevel();
    Saved()->LoadModeProgress(GameMode::Multiclick);
    EXPECT_EQ(saved->level.At(GameMode::Multiclick), 1) << "after a win";
    EXPECT_EQ(saved->levelLabel.At(GameMode::Multiclick), label);
    EXPECT_GE(saved->levelMax.At(GameMode::Multiclick), 2) << "the next level is open";

    // The level map selects the profile's level and "Play" starts it (level 1: through its
    // comics).
    const auto playFromTheLevelMap = [this] {
        OpenLevelMenu();
        Step();
        Menu::UILevelMenu* menu = ScreenAs<Menu::UILevelMenu>();
        ASSERT_NE(menu, nullptr);
        for (int step = 0; step < 80 && !menu->levelChosen; ++step) {
            menu->Play(); // taken once the map has faded in
            Step();
        }
        ASSERT_NE(StepUntil<Menu::UIComics>(80), nullptr);
        FinishLoading();
        ASSERT_NE(gGameModel, nullptr);
        EXPECT_EQ(gGameModel->level, 1);
    };
    playFromTheLevelMap();

    // A loss: nothing moved on.
    LeaveLevel();
    Saved()->LoadModeProgress(GameMode::Multiclick);
    EXPECT_EQ(saved->level.At(GameMode::Multiclick), 1) << "after a loss";

    // A restart from the statistics of a won level plays the same level again.
    playFromTheLevelMap();
    gamePostEvent(GameEvent::AllTasksCompleted);
    UIWnd restart;
    restart.SetName("StatisticsRestart");
    ASSERT_NE(gGameView, nullptr);
    gGameView->OnCommand(&restart);
    Step();
    EXPECT_EQ(Profile()->GetCurrentLevel(), 1) << "after a restart";
    ASSERT_NE(gGameModel, nullptr);
    EXPECT_EQ(gGameModel->level, 1);
}

TEST_F(FlowLevel, StartLevelLoadsTheCurrentLevelInOneGo)
{
    StartDirect();
    StartLevel();
    ASSERT_NE(gMap, nullptr);
    ASSERT_NE(gGameModel, nullptr);
    ASSERT_NE(gWorkersController, nullptr);
    EXPECT_GT(gWorkersController->roster.Count(), 0) << "the final step ran";
    EXPECT_FALSE(mapLevelStream().HasBuffer());
    EXPECT_NE(gLevelTasks, nullptr);
    LeaveLevel();
    StartLevel(); // again after leaving
    EXPECT_NE(gGameModel, nullptr);
}

// The achievements counted within one sitting: two wins count 2 and a change of mode keeps
// them; the game ended and started again (the profile saved and read back from its file),
// the new sitting counts from 0, and the one completed before stays completed: its order and
// its progress kept (the book draws it earned), and a later win does not complete it again.
TEST_F(FlowLevel, EachSittingCountsItsAchievementsFromZero)
{
    const auto winLevel = [] {
        StartLevel();
        gamePostEvent(GameEvent::AllTasksCompleted);
        LeaveLevel();
    };
    const auto entry = [](int number) { return gAchievements->entries.At(number); };
    StartDirect();
    winLevel();
    winLevel();
    ASSERT_NE(gAchievements, nullptr);
    EXPECT_NE(entry(74).order, 0) << "one level: completed";
    const Game::cAchievementEntry completed = entry(74);
    ASSERT_GE(completed.progress, completed.valueToAchieve);
    EXPECT_EQ(entry(75).progress, 2);
    EXPECT_EQ(entry(76).progress, 2);
    Profile()->SetMode(GameMode::Normal);
    Profile()->SetMode(GameMode::Multiclick);
    EXPECT_EQ(entry(75).progress, 2) << "the same sitting";

    GameDone();
    osWindowDestroy();
    gPlayerList = cPlayerList();
    iniFreeAll();
    ASSERT_TRUE(Launch("Game_No_Menu=1\nGame_Test_Level=1\n"));
    ASSERT_NE(gAchievements, nullptr);
    EXPECT_EQ(entry(75).progress, 0) << "a new sitting";
    EXPECT_EQ(entry(76).progress, 0);
    EXPECT_EQ(entry(74).order, completed.order) << "completed in the sitting before";
    EXPECT_EQ(entry(74).progress, completed.progress) << "completed in the sitting before";
    winLevel();
    EXPECT_EQ(entry(74).order, completed.order) << "not completed a second time";
    EXPECT_EQ(entry(74).progress, completed.progress);
    EXPECT_EQ(entry(75).progress, 1);
    EXPECT_EQ(entry(75).order, 0) << "\"three levels in one sitting\" after one win";
    Saved()->LoadModeProgress(GameMode::Multiclick);
    EXPECT_EQ(saved->achievements.At(GameMode::Multiclick).At(75).progress, 1) << "in the file";
}

// What a window saw while it asked the flow for steps, kept outside it (it may be gone).
struct sAsked {
    bool deleted = false;
    bool mapWhileAsking = false;
    int queued = 0;
};

// A window whose Update (or press) asks the flow for steps, as the game view and the pause menu
// do from their handlers.
class cAskingWindow : public UIWnd {
public:
    cAskingWindow(sAsked* seen, std::function<void()> ask) : m_seen(seen), m_ask(std::move(ask)) {}
    ~cAskingWindow() override { m_seen->deleted = true; }
    int Update(int ms) override
    {
        if (!onPress)
            Ask();
        return UIWnd::Update(ms);
    }
    int OnPress(int, int) override
    {
        if (onPress)
            Ask();
        return 1;
    }
    bool onPress = false;

private:
    void Ask()
    {
        if (!m_ask)
            return;
        const std::function<void()> once = m_ask;
        m_ask = nullptr;
        once();
        m_seen->mapWhileAsking = gMap != nullptr;
        m_seen->queued = appDeferredFlowStepCount();
    }
    sAsked* m_seen;
    std::function<void()> m_ask;
};

TEST_F(FlowLevel, StepsAskedForFromAnUpdateRunAfterIt)
{
    LoadLevelOne();
    sAsked seen;
    gameRootWindow()->AddChild(new cAskingWindow(&seen, [] {
        LeaveLevel();
        OpenLevelMenu();
    }));
    Step();
    EXPECT_TRUE(seen.mapWhileAsking) << "nothing left while the window's Update ran";
    EXPECT_EQ(seen.queued, 2);
    EXPECT_TRUE(seen.deleted) << "deleted once its Update had returned";
    EXPECT_EQ(gMap, nullptr);
    EXPECT_EQ(gGameModel, nullptr);
    EXPECT_NE(ScreenAs<Menu::UILevelMenu>(), nullptr);
    EXPECT_EQ(appDeferredFlowStepCount(), 0);
}

TEST_F(FlowLevel, AWindowInsideTheGameViewLeavesTheLevelFromItsUpdate)
{
    LoadLevelOne();
    ASSERT_TRUE(StepUntilTheView());
    UIWnd* view = gameLevelView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Screen(), view);
    sAsked seen;
    view->AddChild(new cAskingWindow(&seen, [] {
        LeaveLevel();
        OpenLevelMenu();
    }));
    Step(); // the root walks the view's children while the window asks
    EXPECT_TRUE(seen.mapWhileAsking);
    EXPECT_EQ(seen.queued, 2);
    EXPECT_TRUE(seen.deleted) << "with the view, after the step";
    EXPECT_EQ(gameLevelView(), nullptr);
    EXPECT_EQ(gMap, nullptr);
    EXPECT_NE(ScreenAs<Menu::UILevelMenu>(), nullptr);
    Step();
}

TEST_F(FlowLevel, TheLoadedLevelStartsItsMusic)
{
    LoadLevelOne();
    ASSERT_FALSE(flowMusicRequests().empty());
    const sMusicRequest& last = flowMusicRequests().back();
    EXPECT_EQ(last.name, "music" + std::to_string(appMusicPlaylist().group[0] + 1));
    EXPECT_EQ(last.flags, 0x23);
    EXPECT_EQ(last.loop, 0);
}

TEST_F(FlowLevel, StepsAskedForWhileRoutingInputRunAfterIt)
{
    LoadLevelOne();
    sAsked seen;
    auto* window = new cAskingWindow(&seen, [] { OnLevelWon(3); });
    window->onPress = true;
    gameRootWindow()->AddChild(window);
    GameOnEvent(0x100, 1, 0);
    EXPECT_TRUE(seen.mapWhileAsking);
    EXPECT_EQ(seen.queued, 1);
    EXPECT_EQ(gMap, nullptr) << "left after the routing";
    EXPECT_TRUE(seen.deleted);
    EXPECT_NE(ScreenAs<Menu::UILevelMenu>(), nullptr);
}

TEST_F(FlowLevel, StartLevelAskedForFromAnUpdateLoadsAfterIt)
{
    StartDirect();
    sAsked seen;
    gameRootWindow()->AddChild(new cAskingWindow(&seen, [] { StartLevel(); }));
    Step();
    EXPECT_FALSE(seen.mapWhileAsking);
    EXPECT_EQ(seen.queued, 1);
    EXPECT_NE(gMap, nullptr) << "loaded after the step";
}

} // namespace
