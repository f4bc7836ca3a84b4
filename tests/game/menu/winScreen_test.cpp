// The win screen on the demo data: the ten locked seconds, the worker's three cheers, the
// fireworks from its showing to the accepted press, the main menu with the table after the
// fade-out (the screen replaced from its own update), and its place on both screen widths.
#include "menuTestKit.h"

#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "engine/app/appInput.h"
#include "engine/ui/uiApi.h"
#include "game/fx/cFireWorks.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIScores.h"
#include "game/menu/UIWin.h"
#include "game/model/cProfile.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the win screen with the game's own steps and input, from its opening by the flow to the
// main menu that replaces it. One step is 25 ms, so the tests turn times into step counts, and
// this limit bounds the wait for the main menu. Reach brings the game to a shown win screen; the
// fireworks test goes there by itself, because its recording show has to be installed before the
// screen opens. The fireworks pointer and the screen geometry are global, so both are put back
// afterwards.
constexpr int kWinReachSteps = 1500;

// Stands in for the game's fireworks show: what the screen asks of it.
class WinFireWorksLog : public FxManager::cFireWorks {
public:
    void Start() override { calls.push_back("Start"); }
    // The flag becomes part of the text, so one comparison of the list checks the order of calls
    // and how the show was stopped.
    void Stop(bool immediately) override { calls.push_back(immediately ? "Stop 1" : "Stop 0"); }
    int Update(float dt) override
    {
        // Adds up the given times so that the test can tell seconds from milliseconds.
        seconds += dt;
        return 1;
    }
    void Render() override { ++renders; }
    std::vector<std::string> calls;
    float seconds = 0.0f;
    int renders = 0;
};

// The game's show put back at the end of the scope.
struct WinShowSwap {
    ~WinShowSwap() { FxManager::gFireWorks = saved; }
    // Read when the swap is constructed, so the swap must exist before gFireWorks is pointed
    // elsewhere.
    FxManager::cFireWorks* saved = FxManager::gFireWorks;
};

class WinScreen : public MenuTest {
protected:
    void TearDown() override
    {
        gameSetScreenValues(1024, 768, 0);
        MenuTest::TearDown();
    }
    // The player "Ann" stored, the demo game started up to its main menu, then the win screen
    // opened by the flow and shown; null when it never came.
    Menu::UIWin* Reach()
    {
        // Stored before the launch: with no player the main menu brings up its name entry dialog.
        StorePlayer(u"Ann");
        if (!LaunchOnDemoData(""))
            return nullptr;
        Menu::UIMainMenu* menu = StepUntil<Menu::UIMainMenu>(kWinReachSteps);
        if (!menu || !StepUntilShown(menu))
            return nullptr;
        OpenWinScreen();
        Menu::UIWin* win = ScreenAs<Menu::UIWin>();
        if (!win || !StepUntilShown(win))
            return nullptr;
        return win;
    }
    static void Click()
    {
        // The same point for press and release, so the two make one click in place.
        const int point = uiMakePoint(500, 300);
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
    }
    static int FireworksState()
    {
        return FxManager::gFireWorks ? static_cast<int>(FxManager::gFireWorks->GetState()) : -1;
    }
};

TEST_F(WinScreen, PressesCountOnlyAfterTenSecondsAndStopTheFireworks)
{
    StorePlayer(u"Ann");
    ASSERT_TRUE(LaunchOnDemoData(""));
    ASSERT_NE(StepUntil<Menu::UIMainMenu>(kWinReachSteps), nullptr);
    ASSERT_NE(FxManager::gFireWorks, nullptr) << "made with the game data";
    // Saves the game's show before the log replaces it. The log goes in before OpenWinScreen so
    // that no call is missed, and the game's own show is back by the time TearDown runs.
    const WinShowSwap swap;
    WinFireWorksLog log;
    FxManager::gFireWorks = &log;
    OpenWinScreen();
    Menu::UIWin* win = ScreenAs<Menu::UIWin>();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(log.calls.empty()) << "nothing while it fades in";
    ASSERT_TRUE(StepUntilShown(win));
    EXPECT_EQ(log.calls, std::vector<std::string>{"Start"}) << "the show starts as it shows";
    EXPECT_GT(log.renders, 0) << "drawn over the screen";
    // Taken once the screen is shown, so the time added while it was coming up does not count in
    // the difference.
    const float before = log.seconds;
    // 399 steps of 25 ms make 9975 ms, one step short of the lock. Clicks and key presses fall on
    // steps 0, 40 and so on up to 360, and none of them may shorten the wait or be remembered.
    for (int step = 0; step < 399; ++step) {
        Step();
        if (step % 40 == 0) {
            Click();
            GameOnInput(kInputPress, ' ', 0);
        }
    }
    EXPECT_NEAR(log.seconds - before, 399 * 0.025f, 0.01f) << "updated in seconds";
    Click();
    GameOnInput(kInputPress, 13, 0);
    EXPECT_EQ(win->m_screenState, 1) << "9975 ms: still locked";
    EXPECT_EQ(log.calls, std::vector<std::string>{"Start"});
    // The 400th step reaches 10000 ms and stops the lock timer.
    Step();
    EXPECT_TRUE(win->lockTimer.IsStopped());
    Click();
    EXPECT_EQ(win->m_screenState, 2) << "10000 ms: the press fades out";
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "Stop 1"}));
}

TEST_F(WinScreen, TheWorkerCheersThreeTimesOneSecondApart)
{
    Menu::UIWin* win = Reach();
    ASSERT_NE(win, nullptr);
    const struct {
        // steps are further steps, joys the total so far: 39 steps (975 ms) give 0, the 40th gives
        // 1, the 80th 2, the 120th 3, and 400 more add none.
        int steps, joys;
    } cases[] = {{39, 0}, {1, 1}, {39, 1}, {1, 2}, {40, 3}, {400, 3}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.steps; ++i)
            Step();
        EXPECT_EQ(Played("WorkerJoy"), c.joys) << "after " << c.steps;
        EXPECT_EQ(win->joyCount, c.joys);
    }
}

TEST_F(WinScreen, AfterTheFadeOutTheMainMenuOpensWithThePlayersTotalInTheTable)
{
    Menu::UIWin* win = Reach();
    ASSERT_NE(win, nullptr);
    cProfile* profile = cProfile::Instance();
    EXPECT_EQ(profile->GetCurrentLevel(), 50);
    // Two levels of the current mode get scores, 1200 and 1300, so the table must show their sum,
    // 2500.
    profile->sl.At(static_cast<unsigned>(profile->mode)).At(0) = 1200;
    profile->sl.At(static_cast<unsigned>(profile->mode)).At(44) = 1300;
    // The lock needs 400 steps of 25 ms; the limit leaves one to spare.
    ASSERT_TRUE(StepUntilTrue([win] { return win->lockTimer.IsStopped(); }, 401));
    Click();
    ASSERT_TRUE(StepUntilTrue([win] { return win->closed != 0; }, 40)) << "faded out";
    // The last use of win: the next step replaces the screen and deletes it.
    EXPECT_EQ(ScreenAs<Menu::UIWin>(), win) << "closed: the menu comes with the next update";
    Step();
    auto* menu = ScreenAs<Menu::UIMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuScoresDialog);
    auto* scores = dynamic_cast<Menu::UIScores*>(menu->dialog.Get());
    ASSERT_NE(scores, nullptr);
    bool entered = false;
    // Name and value must match in the same row, since the table holds other named rows too.
    for (const Menu::sScoreRow& row : scores->rows)
        entered |= std::u16string(row.name.c_str()) == u"Ann" && row.value == 2500;
    EXPECT_TRUE(entered) << "Ann with 2500";
    const std::string stored = work.Read("user/scores.ini");
    EXPECT_NE(stored.find("name=Ann"), std::string::npos) << stored;
    EXPECT_NE(stored.find("value=2500"), std::string::npos) << stored;
    EXPECT_EQ(uiRetiredWindowCount(), 0) << "the win screen deleted after its update";
}

TEST_F(WinScreen, MovedLeftOnTheNarrowScreenAndKeptOnTheWideOne)
{
    Menu::UIWin* shown = Reach();
    ASSERT_NE(shown, nullptr);
    const struct {
        // Narrow, the whole screen shifts left by 171, and the fire moves from 683, the middle of
        // 1366, to 512, the middle of 1024.
        int width, side, x, backX, fireX;
    } cases[] = {{1024, 0, -171, -171, 683 - 171}, {1366, 171, 0, 0, 683}};
    for (const auto& c : cases) {
        gameSetScreenValues(c.width, 768, c.side);
        // Built anew after the geometry is set; the screen from Reach was laid out earlier and
        // only shows that the game is up.
        std::unique_ptr<Menu::UIWin> win(new Menu::UIWin());
        win->Load("data/menu/win.ini", "Main");
        EXPECT_EQ(win->m_x, c.x) << c.width;
        UIWnd* back = win->FindChild("Back");
        UIWnd* fire = win->FindChild("Fire");
        ASSERT_NE(back, nullptr);
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(back->m_x, c.backX) << c.width;
        EXPECT_NE(back->m_sprites[0], nullptr) << "its picture";
        EXPECT_EQ(fire->m_x, c.fireX) << c.width;
        EXPECT_EQ(win->lockTimer.period, 10000);
    }
}

} // namespace
