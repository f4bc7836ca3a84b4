// The game view on demo level 1: the first press with the must-click tip, presses and hovers
// turned into actions, the darkness rule, scenes and their bars, the idle event, the level's
// result and the flow steps that follow it, the restart, and the interface kept across levels.
#include "viewTestKit.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/grDraw.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UIQuestWnd.h"
#include "game/model/cOperationsQueue.h"

#include <algorithm>
#include <filesystem>

namespace {

using ViewTest = ViewLevelTest;

// A map object that counts its updates and draws a filled square of its colour.
class CountingObject : public Map::cObject {
public:
    bool Update(int) override
    {
        ++updates;
        return false;
    }
    void Draw(const Map::sDrawContext*) override
    {
        if (colour)
            grFillRect(30, 30, 40, 40, colour);
    }
    int updates = 0;
    uint32_t colour = 0; // drawn as a small square when set
};

// A child object of the parent with the sub-type, added to the map (which owns it).
CountingObject* AddChildOf(const Map::cObject* parent, const char* subType)
{
    auto* child = new CountingObject();
    child->SetSubType(subType);
    child->parentId = parent->id;
    gMap->AddObject(child);
    return child;
}

// A window that fills a small square in its own colour when drawn.
class FillWnd : public UIWnd {
public:
    explicit FillWnd(uint32_t argb) : colour(argb) {}
    int Draw() override
    {
        grFillRect(10, 10, 20, 20, colour);
        return 0;
    }
    uint32_t colour;
};

// The "[Action] map ..." lines of the model: "4 (x, y) object -1 flag f".
struct sMapClick {
    int x, y, flag;
    bool operator==(const sMapClick&) const = default;
};

std::vector<sMapClick> MapClicks(const std::vector<std::string>& lines)
{
    std::vector<sMapClick> clicks;
    for (const std::string& line : lines) {
        sMapClick click{};
        int kind = 0, object = 0;
        if (std::sscanf(line.c_str(), "%d (%d, %d) object %d flag %d", &kind, &click.x, &click.y,
                        &object, &click.flag) == 5 &&
            kind == 4 && object == -1)
            clicks.push_back(click);
    }
    return clicks;
}

TEST_F(ViewTest, TheFirstPressOnFood1OpensTheMustClickTipClosesItAndQueuesTheBush)
{
    LoadReady({76, 21, 22, 111, 117});
    const Map::cObject* food = Food1();
    Press(GamePointOf(food));
    ASSERT_EQ(notes.types, (std::vector<int>{GameEvent::LevelTimerStarted, GameEvent::TipShown,
                                             GameEvent::TipClosed, GameEvent::SubjectClicked,
                                             GameEvent::MapPressed}));
    EXPECT_EQ(notes.events[1].param0, 0) << "tip 0";
    EXPECT_EQ(notes.events[2].param0, 0);
    EXPECT_FALSE(view->tips.IsTipShown());
    EXPECT_TRUE(gOperationsQueue->Contains(food->id));
    EXPECT_EQ(gGameModel->state, Game::ModelState::Playing);
}

TEST_F(ViewTest, WhileTheMustClickTipIsOpenOtherObjectsTakeNothingAndTheLevelStands)
{
    LoadReady({111, 117});
    Press(ViewPoint(kSide + 20, 200)); // the empty map: the level starts, tip 0 opens
    ASSERT_TRUE(view->tips.IsMustClickShown());
    notes.Clear();
    const size_t actionsBefore = ActionKinds().size();

    const Map::cObject* other = Object("RoadCrack1");
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->HasFlag(Map::OBJECT_CLICKABLE));
    Press(GamePointOf(other));
    EXPECT_TRUE(notes.types.empty()) << "no click event, no map press";
    EXPECT_EQ(ActionKinds().size(), actionsBefore) << "no action";
    EXPECT_FALSE(gOperationsQueue->Contains(other->id));

    // The target's hint child and focus marker keep moving while the level stands.
    Map::cObject* food = Food1();
    if (Map::cObject* own = food->FindChildByName(food->GetHintChildName()))
        own->subTypeId = 0; // the counting one stands in for it
    if (Map::cObject* own = food->FindChildByName("focusMarker"))
        own->subTypeId = 0;
    CountingObject* hint = AddChildOf(food, food->GetHintChildName());
    CountingObject* marker = AddChildOf(food, "focusMarker");
    const int32_t left = gGameModel->levelTimer.value;
    for (int i = 0; i < 40; ++i)
        view->Update(25);
    EXPECT_EQ(gGameModel->levelTimer.value, left) << "the model stands under the tip";
    EXPECT_TRUE(view->tips.IsMustClickShown());
    EXPECT_EQ(hint->updates, 40);
    EXPECT_EQ(marker->updates, 40);
}

TEST_F(ViewTest, PressesOnTheMapCarryTheButtonFlagAndTheMapPoint)
{
    TipsOff();
    LoadReady();
    const struct {
        int button, x, y;
        sMapClick click;
    } cases[] = {
        {1, 400, 100, {400 - kSide, 100, 1}},
        {2, 171, 50, {0, 50, 0}},
        {1, 1200, 450, {1200 - kSide, 450, 1}}, // clear of the panels
    };
    std::vector<sMapClick> expected;
    for (const auto& c : cases) {
        Press(ViewPoint(c.x, c.y), c.button);
        expected.push_back(c.click);
    }
    EXPECT_EQ(MapClicks(LogLines("[Action] map ")), expected);
    const std::vector<int> kinds = ActionKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Game::ActionKind::ClickMap), 3);
}

TEST_F(ViewTest, TheFirstPressOnTheInterfaceStartsTheLevelToo)
{
    // An interface that takes every point.
    class HitInterface : public Interface::UIInterface {
    public:
        bool HitTest(int, int) override { return true; }
    };
    DestroyInterface();
    gInterface = new HitInterface();
    LoadReady({76, 117});
    Press(ViewPoint(600, 300));
    EXPECT_EQ(gGameModel->state, Game::ModelState::Playing);
    EXPECT_EQ(notes.Count(GameEvent::LevelTimerStarted), 1);
    EXPECT_EQ(notes.Count(GameEvent::MapPressed), 0) << "the press was the interface's";
}

TEST_F(ViewTest, AboveLevel45AnObjectInDarknessCannotBeClicked)
{
    const struct {
        int level;
        int clicks;    // GameEvent::SubjectClicked
        int mapClicks; // action 4
    } cases[] = {{45, 1, 0}, {46, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        WriteLevel(c.level, "[Night]\ntype=night\nsubType=night\n");
        TipsOff();
        Load(c.level, {111});
        ASSERT_TRUE(StepUntil([] { return gGameModel->state == Game::ModelState::Ready; }));
        notes.Clear();
        Press(GamePointOf(Food1()));
        EXPECT_EQ(notes.Count(GameEvent::SubjectClicked), c.clicks);
        EXPECT_EQ(static_cast<int>(MapClicks(LogLines("[Action] map ")).size()), c.mapClicks);
        Leave();
    }
}

TEST_F(ViewTest, HoverSendsAction5OnceOnEnteringAndAction6OnceOnLeaving)
{
    TipsOff();
    LoadReady();
    const Map::cObject* food = Food1();
    const int on = GamePointOf(food);
    const int off = ViewPoint(kSide + 20, 200);
    for (const int point : {on, on, off, off, on})
        view->OnMouseMove(0, point);
    EXPECT_EQ(ActionKinds(), (std::vector<int>{5, 6, 5}));
    EXPECT_EQ(view->hoveredId, food->id);
}

TEST_F(ViewTest, AScenePostsItsEventsSwallowsInputAndDrawsTheBars)
{
    TipsOff();
    LoadReady({18, 19});
    gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) { e.param1 = 1; });
    EXPECT_EQ(notes.types, (std::vector<int>{GameEvent::SceneStarted}));
    EXPECT_EQ(view->sceneState, Game::SceneState::BarsIn);
    EXPECT_EQ(Press(ViewPoint(600, 300)), 1);
    EXPECT_EQ(view->OnRelease(1, ViewPoint(600, 300)), 1);
    EXPECT_TRUE(ActionKinds().empty()) << "swallowed";

    for (int t = 0; t < 500; t += 25)
        view->Update(25);
    EXPECT_EQ(view->sceneState, Game::SceneState::Running);
    rdCapturedDraws().clear();
    ASSERT_TRUE(grBeginScene());
    view->Draw();
    grEndScene();
    const std::vector<sCapturedFill> fills = rdCapturedFills();
    const sCapturedFill top{0, 0, 1366, 100, 0xFF000000u};
    const sCapturedFill bottom{0, 668, 1366, 768, 0xFF000000u};
    EXPECT_NE(std::find(fills.begin(), fills.end(), top), fills.end());
    EXPECT_NE(std::find(fills.begin(), fills.end(), bottom), fills.end());

    gamePostEvent(GameEvent::ScriptedSceneEnds);
    EXPECT_EQ(view->sceneState, Game::SceneState::BarsOut);
    for (int t = 0; t < 475; t += 25)
        view->Update(25);
    EXPECT_EQ(notes.Count(GameEvent::SceneOver), 0) << "475 ms";
    view->Update(25);
    EXPECT_EQ(notes.Count(GameEvent::SceneOver), 1) << "500 ms";
    EXPECT_EQ(view->sceneState, Game::SceneState::None);
}

// The interface's quads drawn in one frame that reach into the rectangle, each as its corners.
std::vector<std::string> InterfaceQuadsWithin(float left, float top, float right, float bottom)
{
    rdCapturedDraws().clear();
    EXPECT_TRUE(grBeginScene());
    gInterface->Draw();
    grEndScene();
    std::vector<std::string> quads;
    for (const sCapturedDraw& draw : rdCapturedDraws())
        for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            float x0 = draw.vertices[i].x, y0 = draw.vertices[i].y, x1 = x0, y1 = y0;
            for (size_t k = i + 1; k < i + 4; ++k) {
                x0 = std::min(x0, draw.vertices[k].x);
                x1 = std::max(x1, draw.vertices[k].x);
                y0 = std::min(y0, draw.vertices[k].y);
                y1 = std::max(y1, draw.vertices[k].y);
            }
            if (y1 > top && y0 < bottom && x1 > left && x0 < right)
                quads.push_back("(" + std::to_string(std::lround(x0)) + ", " +
                                std::to_string(std::lround(y0)) + ") to (" +
                                std::to_string(std::lround(x1)) + ", " +
                                std::to_string(std::lround(y1)) + ")");
        }
    return quads;
}

// The interface's quads drawn in one frame between a scene's bars on the screen, in one text.
std::string InterfaceQuadsBetweenTheBars()
{
    std::string named;
    for (const std::string& quad : InterfaceQuadsWithin(
             0.0f, static_cast<float>(Game::cGameView::kBarsHeight),
             static_cast<float>(gameScreenWidth()),
             static_cast<float>(gameScreenHeight() - Game::cGameView::kBarsHeight)))
        named += " " + quad;
    return named;
}

// Level 1's opening scene: its bars cover the counters, the Menu button and the bonus bar, and
// the time bar slides out; no panel of the interface stands between the bars, cut by them. All
// come back once the bars have gone.
TEST_F(ViewTest, TheOpeningSceneLeavesNoPanelOfTheInterfaceBetweenItsBars)
{
    std::filesystem::remove(work.Path() / "data/maps/1/map.ini");
    for (const char* file : {"map.ini", "task.ini"})
        LinkLevelFile(1, file); // the demo level with its scene and tasks
    TipsOff();
    Load(1, {19});
    ASSERT_TRUE(StepUntil([this] { return view->sceneState == Game::SceneState::Running; }));
    const int slideSteps = 20; // the time bar's slide
    for (int step = 0; step < slideSteps; ++step)
        view->Update(25);
    std::string named; // the first such frame's quads between the bars
    int frames = 0, at = 0;
    for (; view->sceneState == Game::SceneState::Running; ++frames) {
        if (named.empty()) {
            named = InterfaceQuadsBetweenTheBars();
            at = (slideSteps + frames) * 25;
        }
        view->Update(25);
    }
    EXPECT_TRUE(named.empty()) << at << " ms into the scene:" << named;
    EXPECT_GT(frames, 40) << "frames of the scene looked at";

    ASSERT_TRUE(StepUntil([this] { return notes.Count(GameEvent::SceneOver) == 1; }, 4000));
    for (int t = 0; t < 2000; t += 25)
        view->Update(25);
    const UIWnd* tasks = gInterface->FindChild(Interface::UIInterface::kTaskPanel);
    ASSERT_NE(tasks, nullptr);
    EXPECT_FALSE(InterfaceQuadsWithin(tasks->m_x, tasks->m_y, tasks->m_x + tasks->m_xs,
                                      tasks->m_y + tasks->m_ys)
                     .empty())
        << "the task list back";
}

// "Click to start" is shown only while a press starts the level: a quest dialog opened before
// the first press (level 10's giant) takes the presses, so the message hides while it shows
// and comes back when it closes; the next press starts the level and the message goes.
TEST_F(ViewTest, ClickToStartHidesWhileTheQuestWindowTakesThePresses)
{
    TipsOff();
    LoadReady({GameEvent::LevelTimerStarted});
    const UIWnd* message = gInterface->FindChild("Message");
    ASSERT_NE(message, nullptr);
    ASSERT_FALSE(message->IsHidden()) << "a Worker free: click to start";
    gamePostEvent(GameEvent::ShowQuestDialog, [](Game::cEvent& e) { e.param0 = 101; });
    ASSERT_FALSE(view->questWnd->IsHidden()) << "the giant's quest";
    EXPECT_TRUE(message->IsHidden()) << "the quest window takes the presses";
    Press(ViewPoint(kSide + 300, 200));
    view->OnRelease(1, ViewPoint(kSide + 300, 200));
    view->Update(25);
    EXPECT_EQ(notes.Count(GameEvent::LevelTimerStarted), 0) << "the press went to the quest";
    EXPECT_TRUE(message->IsHidden()) << "after the first press";
    ASSERT_TRUE(StepUntil([this] { return view->questWnd->IsHidden(); }));
    EXPECT_FALSE(message->IsHidden()) << "the quest closed: a press starts the level again";
    Press(ViewPoint(kSide + 300, 200));
    view->Update(25);
    EXPECT_EQ(notes.Count(GameEvent::LevelTimerStarted), 1);
    EXPECT_TRUE(message->IsHidden());
}

// A tip stands the level still, and with it a scene's character: while the scene swallows the
// input, the open tip still takes a press, so the level and the scene can go on.
TEST_F(ViewTest, ATipOpenDuringASceneClosesByAPressAndTheLevelGoesOn)
{
    LoadReady({22});
    gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) { e.param1 = 1; });
    ASSERT_NE(view->sceneState, Game::SceneState::None);
    view->tips.ShowTip(1, 0, 0, 0);
    ASSERT_TRUE(view->tips.IsTipShown());
    auto* counter = new CountingObject();
    gMap->AddObject(counter);
    view->Update(25);
    EXPECT_EQ(counter->updates, 0) << "the level stands under the tip";
    const size_t actionsBefore = ActionKinds().size();

    EXPECT_EQ(Press(ViewPoint(600, 450)), 1);                  // on the map, below the tip's panel
    EXPECT_EQ(view->OnRelease(1, ViewPoint(600, 450)), 1);
    EXPECT_FALSE(view->tips.IsTipShown()) << "the press closed the tip";
    EXPECT_EQ(notes.Count(GameEvent::TipClosed), 1);
    EXPECT_EQ(ActionKinds().size(), actionsBefore) << "the scene swallowed the rest";
    EXPECT_NE(view->sceneState, Game::SceneState::None);
    view->Update(25);
    EXPECT_GT(counter->updates, 0) << "the level goes on";
}

// The order of one frame: the map, the tip (its panel, then its button and texts), the
// children (the interface's), the bars of a scene, and a shown quest window last.
TEST_F(ViewTest, OneFrameDrawsMapTipsChildrenBarsAndTheQuestWindowLast)
{
    LoadReady();
    auto* onMap = new CountingObject();
    onMap->colour = 0xFF778899u;
    gMap->AddObject(onMap);
    view->tips.ShowTip(1, 0, 0, 0);
    gInterface->UIWnd::AddChild(new FillWnd(0xFF112233u));
    view->questWnd->UIWnd::AddChild(new FillWnd(0xFF445566u));
    gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) { e.param1 = 1; });
    for (int t = 0; t < 500; t += 25)
        view->Update(25);
    view->questWnd->SetHidden(false);
    view->questWnd->holding = 1; // a track at its end: the window's children show
    rdCapturedDraws().clear();
    ASSERT_TRUE(grBeginScene());
    view->Draw();
    grEndScene();

    // Each quad in drawing order, named by what it is.
    std::vector<std::string> order;
    for (const sCapturedDraw& draw : rdCapturedDraws())
        for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            const sCapturedVertex& a = draw.vertices[i];
            const sCapturedVertex& d = draw.vertices[i + 3];
            const float w = d.x - a.x, h = d.y - a.y;
            std::string name;
            if (draw.textured && std::lround(w) == 400 && std::lround(h) == 230)
                name = "tip";
            else if (draw.textured)
                continue; // pictures and texts of the tip's and the interface's widgets
            else if (a.diffuse == 0xFF778899u)
                name = "map";
            else if (!draw.textured && a.diffuse == 0xFF112233u)
                name = "child";
            else if (!draw.textured && a.diffuse == 0xFF000000u && std::lround(w) == 1366)
                name = "bar";
            else if (!draw.textured && a.diffuse == 0xFF445566u)
                name = "quest";
            if (!name.empty() && (order.empty() || order.back() != name))
                order.push_back(name);
        }
    EXPECT_EQ(order, (std::vector<std::string>{"map", "tip", "child", "bar", "quest"}));
    EXPECT_FALSE(view->questWnd->IsHidden()) << "shown again after the children's pass";
}

TEST_F(ViewTest, AFoundCollectionItemOpensTheCollectionMenuASecondLater)
{
    LoadReady();
    if (!gInterface->FindChild("CollectionMenu")) {
        UIWnd* menu = gInterface->UIWnd::AddChild(new UIWnd());
        menu->SetName("CollectionMenu");
    }
    gamePostEvent(GameEvent::CollectionItemFound, [](Game::cEvent& e) { e.param0 = 4; });
    for (int t = 0; t < 975; t += 25)
        view->Update(25);
    EXPECT_FALSE(gInterface->collectionMenuOpen);
    view->Update(25);
    EXPECT_TRUE(gInterface->collectionMenuOpen);
    EXPECT_EQ(gInterface->collectionItem, 4);
}

TEST_F(ViewTest, Event14EndsASceneLikeEvent203)
{
    LoadReady({19});
    gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) { e.param0 = 60000; });
    gamePostEvent(GameEvent::PlayStopped);
    EXPECT_EQ(view->sceneState, Game::SceneState::BarsOut);
    EXPECT_TRUE(view->sceneTimer.IsStopped());
    EXPECT_TRUE(StepUntil([this] { return notes.Count(GameEvent::SceneOver) == 1; }, 20));
}

TEST_F(ViewTest, TheInputLockHoldsOnlyWhileASceneRuns)
{
    LoadReady();
    const auto lock = [](int flag) {
        gamePostEvent(GameEvent::InputLock, [flag](Game::cEvent& e) { e.param0 = flag; });
    };
    lock(1);
    EXPECT_FALSE(view->inputLock) << "no scene";
    EXPECT_TRUE(view->IsPlayActive());
    gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) { e.param1 = 1; });
    lock(1);
    EXPECT_TRUE(view->inputLock);
    EXPECT_FALSE(view->IsPlayActive());
    lock(0);
    EXPECT_FALSE(view->inputLock);
}

TEST_F(ViewTest, Event118AfterThirtySecondsWithoutAPressWhileNoTipIsShown)
{
    TipsOff();
    LoadReady({118});
    Press(ViewPoint(kSide + 20, 200));
    for (int t = 0; t < 29975; t += 25)
        view->Update(25);
    EXPECT_EQ(notes.Count(GameEvent::ViewIdle), 0);
    view->Update(25);
    EXPECT_EQ(notes.Count(GameEvent::ViewIdle), 1);
}

TEST_F(ViewTest, AWonResultGoesIntoTheProfileAndTheStatistics)
{
    LoadReady();
    cProfile* profile = cProfile::Instance();
    profile->SetName("Ann");
    profile->levelMax.At(0) = 7;
    profile->lp.At(0).At(0) = 3;
    Game::cLevelResult& result = gGameModel->result;
    result.won = true;
    result.resourceScore = 20;
    result.medalScore = 500;
    result.levelScore = 130;
    result.stars = 2;
    result.elapsed = 95999;
    view->ShowResult();
    EXPECT_EQ(profile->sl.At(0).At(0), 650);
    EXPECT_EQ(profile->t.At(0).At(0), 95) << "whole seconds, truncated";
    EXPECT_EQ(profile->lp.At(0).At(0), 3) << "the better stars kept";
    EXPECT_EQ(result.profileTotal, profile->GetTotalScore());
    auto* statistics =
        dynamic_cast<Interface::UILevelStatistics*>(gInterface->FindChild("Statistics"));
    ASSERT_NE(statistics, nullptr);
    EXPECT_FALSE(statistics->IsHidden());
    EXPECT_EQ(statistics->levelNumber, 1);
    EXPECT_EQ(statistics->highestLevelIndex, 6);
    ASSERT_NE(statistics->FindChild("PlayerName"), nullptr);
    EXPECT_EQ(std::u16string(statistics->FindChild("PlayerName")->GetText()), u"Ann");
    EXPECT_EQ(statistics->result.total, 650) << "a copy of the result";
    EXPECT_EQ(statistics->starCount, 2);
    EXPECT_EQ(statistics->profile, profile);
    EXPECT_TRUE(view->resultShown);

    gamePostEvent(GameEvent::AllTasksCompleted);
    gInterface->resultShown = false; // the statistics closed
    view->Update(25);
    EXPECT_EQ(viewFlowCalls(), (std::vector<std::string>{"OnLevelWon 1"}));
    view->Update(25);
    EXPECT_EQ(viewFlowCalls().size(), 1u) << "asked once";
}

TEST_F(ViewTest, ALostLevelShowsTheLoseScreenThenLeavesToTheLevelMenu)
{
    TipsOff();
    LoadReady();
    cProfile* profile = cProfile::Instance();
    profile->SetName("Bo");
    gGameModel->OnTimeOut();
    ASSERT_TRUE(StepUntil([this] { return view->resultShown; }, 400));
    UIWnd* lose = gInterface->FindChild("LoseScreen");
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(lose->IsHidden());
    ASSERT_NE(lose->FindChild("text"), nullptr);
    EXPECT_NE(std::u16string(lose->FindChild("text")->GetText()).find(u"Bo"), std::u16string::npos);
    EXPECT_TRUE(gInterface->FindChild("Statistics")->IsHidden()) << "no statistics";
    EXPECT_EQ(profile->sl.At(0).At(0), 0);
    EXPECT_EQ(profile->t.At(0).At(0), 0);
    EXPECT_EQ(profile->lp.At(0).At(0), 0);
    view->Update(25);
    EXPECT_TRUE(viewFlowCalls().empty()) << "the lose screen is still up";
    gInterface->resultShown = false;
    view->Update(25);
    EXPECT_EQ(viewFlowCalls(), (std::vector<std::string>{"LeaveLevel", "OpenLevelMenu"}));
}

TEST_F(ViewTest, TheWrittenStatisticsUnderTheirSwitch)
{
    SetSwitches("Game_Write_Statistics=1\n");
    LoadReady();
    gGameModel->result.won = true;
    gGameModel->result.stars = 3;
    gGameModel->result.levelScore = 40;
    view->ShowResult();
    iniFreeAll();
    EXPECT_EQ(iniGetInt("statistics.ini", "Main", "1Stars", -1), 3);
    EXPECT_EQ(iniGetInt("statistics.ini", "Main", "1scores", -1),
              cProfile::Instance()->GetTotalScore());
}

// The statistics' restart: the exit hook, then the flow leaves and starts the level again
// (run here after the command, as the flow runs it after the step); the second level keeps
// the run's interface.
TEST_F(ViewTest, StatisticsRestartLeavesAndStartsTheLevelAgainWithTheSameInterface)
{
    const struct {
        const char* switches;
        const char* start;
    } cases[] = {{"", "OpenLevelLoading"}, {"Game_No_Menu=1\n", "StartLevel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        SetSwitches(c.switches);
        viewFlowCalls().clear();
        LoadReady();
        cProfile* profile = cProfile::Instance();
        profile->playedLevel.At(0) = 1;
        profile->playedLabel.At(0) = 1;
        gamePostEvent(GameEvent::AllTasksCompleted); // the win moves the level on
        EXPECT_EQ(profile->GetCurrentLevel(), 2);

        UIWnd restart;
        restart.SetName("StatisticsRestart");
        EXPECT_EQ(view->OnCommand(&restart), 1);
        EXPECT_EQ(viewFlowCalls(), (std::vector<std::string>{"LeaveLevel", c.start}));
        EXPECT_EQ(profile->GetCurrentLevel(), 1) << "back to the level played";

        Interface::UIInterface* const ui = gInterface;
        Leave();
        LoadReady();
        EXPECT_EQ(gInterface, ui);
        EXPECT_EQ(ui->GetParent(), view);
        for (int i = 0; i < 4; ++i) {
            view->Update(25);
            view->Draw();
        }
        Leave();
    }
}

TEST_F(ViewTest, TheQuestWindowIsLaidOutAndEvent20ShowsItsDialog)
{
    for (const char* file : {"map.ini", "map.bin", "balance.ini"})
        LinkLevelFile(45, file, 45);
    Load(45);
    ASSERT_NE(view->questWnd, nullptr);
    EXPECT_STREQ(view->questWnd->GetName(), "QuestWnd");
    EXPECT_EQ(view->questWnd->m_x, kSide);
    EXPECT_FALSE(view->questWnd->IsHidden()) << "level 45 starts with its quest";
    EXPECT_NE(view->questWnd->animation, nullptr);
    UIWnd quest;
    quest.SetName("QuestWnd");
    EXPECT_EQ(view->OnCommand(&quest), 1);
}

} // namespace
