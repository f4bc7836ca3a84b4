// The whole program through its real menus, from the logo to its end: the application loading,
// the first player's name, the game mode, the level map, the intro comics, level 1 reached and
// left through the pause menu, back to the main menu and out through the final screens; and the
// last level won (the "levelu" word) through the statistics, the last comic and the win screen to
// the score table.
#include "core/ui/UILogo.h"
#include "engine/app/appInput.h"
#include "flowMusicCapture.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UIQuestWnd.h"
#include "game/menu/UIComics.h"
#include "game/menu/UIGameLoading.h"
#include "game/menu/UIGameMenu.h"
#include "game/menu/UILast.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UILevelMenuButton.h"
#include "game/menu/UIScores.h"
#include "game/menu/UIWin.h"
#include "game/model/cGameView.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cObserver.h"
#include "game/rules/gameEvents.h"
#include "menuSmokeKit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Counts the events of a type the level's registry delivers.
class WholeProgramEventCount : public Game::cObserver {
public:
    // Nothing is subscribed yet: the registry may not exist at this point, so JoinWhenNew does
    // that later.
    explicit WholeProgramEventCount(int type) : m_type(type) {}
    // The comparison adds 1 for the wanted type and 0 for another.
    void OnEvent(const Game::cEvent& e) override { count += e.type == m_type; }
    // Call this on every poll before reading count. It does nothing while there is no registry,
    // subscribes once to the one it finds, and subscribes again if a different registry takes its
    // place; count carries on across them.
    void JoinWhenNew()
    {
        if (gEventRegistry && gEventRegistry != m_joined) {
            gEventRegistry->Subscribe(m_type, this);
            m_joined = gEventRegistry;
        }
    }
    int count = 0;

private:
    int m_type;
    // The registry joined last, kept for comparison and not owned.
    Game::cEventRegistry* m_joined = nullptr;
};

// A file that cannot be opened gives an empty string, so the searches for its keys fail.
std::string wholeProgramRead(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(MenuSmoke, TheWholeProgramThroughItsMenus)
{
    StartAsAnn();
    Menu::UILevelMenu* map = PlayToTheLevelMap();
    ASSERT_NE(map, nullptr);
    char stars[32] = {};
    map->FindChild("StarNum")->GetTextUtf8(stars, sizeof(stars));
    EXPECT_STREQ(stars, "0/150");
    ASSERT_NE(map->selected, nullptr);
    EXPECT_EQ(map->selected->level, 1) << "slot 1 selected";
    Press("Play");
    SkipComic(0);
    SkipComic(1);
    ASSERT_TRUE(RunUntil([this] { return ScreenAs<Menu::UILevelLoading>() != nullptr; }, 400,
                         "the level loading"));

    // A shown tip takes presses first and is closed by one; it stands the level (and the scene
    // that opens level 1) still.
    const auto closeTip = [this] {
        // True means a press was spent on a tip in this call; false means none was shown and input
        // is free for other use.
        if (!gGameView || !gGameView->tips.IsTipShown())
            return false;
        const int point = uiMakePoint(40, 700);
        // Press and release go in as a pair at the same point, so the button is not left held
        // down.
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
        return true;
    };
    WholeProgramEventCount ready(GameEvent::FirstWorkerFree);
    // The counter joins before anything else in each poll, so that it is subscribed as early as
    // possible and the event is not missed.
    ASSERT_TRUE(RunUntil(
        [&] {
            ready.JoinWhenNew();
            closeTip();
            return ready.count > 0;
        },
        4000, "level 1 ready (17)"));
    ASSERT_NE(gGameView, nullptr);
    ASSERT_NE(gInterface, nullptr);
    auto* pause = dynamic_cast<Menu::UIGameMenu*>(gInterface->FindChild("GameMenu"));
    ASSERT_NE(pause, nullptr);
    // Esc once no tip is shown.
    ASSERT_TRUE(RunUntil(
        [&] {
            // After closing a tip this poll ends without Esc, and the next one looks again in case
            // another tip has come up.
            if (closeTip())
                return false;
            PressKey(kKeyEscape);
            return !pause->IsHidden();
        },
        400, "the pause menu"));
    ASSERT_TRUE(RunUntil([&] { return !pause->IsHidden(); }, 40, "the pause menu shown"));
    Frame();
    PressWindow(pause->FindChild("Exit"));
    // The dialog is checked for null before its state is read, as it may not be open yet. Yes is
    // pressed once it has reached state 1.
    ASSERT_TRUE(RunUntil([&] { return pause->dialog.Get() && pause->dialog.Get()->state == 1; }, 200,
                         "the question"));
    PressWindow(pause->dialog.GetWindow()->FindChild("DialogYes"));
    // The map pointer is taken anew, because the earlier map screen was left when the level began.
    ASSERT_TRUE(RunUntil([&] { return (map = ScreenAs<Menu::UILevelMenu>()) && map->m_screenState == 1; },
                         2000, "back on the level map"));
    EXPECT_EQ(gGameView, nullptr) << "the level left";

    Press("Menu");
    Menu::UIMainMenu* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    Press("Exit");
    ASSERT_NE(ShownDialog(), nullptr);
    Press("DialogYes");
    // The final screens come as variant 1 and then 0. Checking the variant as well as the state
    // keeps the second space from going to the first screen.
    for (int variant : {1, 0}) {
        Menu::UILast* last = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (last = ScreenAs<Menu::UILast>()) && last->variant == variant &&
                                          last->m_screenState == 1; },
                             400, "a final screen shown"));
        PressKey(' ');
    }
    ASSERT_TRUE(RunUntil([this] { return ended; }, 400, "the end"));
    EXPECT_EQ(uiRootWnd, nullptr) << "the root is gone";
    // Once the program has ended, a further update still reports 1.
    EXPECT_EQ(GameUpdate(), 1);
    // The shut-down is run here, before the profile file is read below, and started is cleared to
    // record that it has been done.
    GameDone();
    started = false;

    const std::string profile = wholeProgramRead(UserFolder() / "profile.ini");
    EXPECT_NE(profile.find("[Ann]"), std::string::npos) << profile;
    // The keys carry the player's name as a prefix; mode 0 is Normal, the mode left on in the
    // dialog.
    EXPECT_NE(profile.find("Ann_isChooseMode=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Ann_mode=0"), std::string::npos) << profile;
}

class MenuSmokeWin : public MenuSmoke {
protected:
    // Switches Game_Chit on for this fixture's case, which types a word during play.
    std::string TestIni() const override { return "Game_Chit=1\n"; }
};

TEST_F(MenuSmokeWin, TheLastLevelWonLeadsThroughTheWinScreenToTheTable)
{
    StartAsAnn();
    // The level map's slot of level 45 (the campaign's last) opened and made current before the
    // map opens, the slots before it won.
    int lastSlot = 0;
    // Stops at the first slot whose "l" entry is 45. A slot without the entry reads as 0 and
    // cannot match.
    for (int slot = 1; slot <= 50 && !lastSlot; ++slot)
        if (iniGetInt("data/menu/uilevelmenu.ini", ("lvl" + std::to_string(slot)).c_str(), "l", 0) ==
            45)
            lastSlot = slot;
    ASSERT_GT(lastSlot, 0) << "a slot plays level 45";
    cProfile* profile = cProfile::Instance();
    // Slots count from 1 and the win list from 0, so slot 1 is stored at index 0. The last slot
    // itself stays unmarked.
    for (int slot = 1; slot < lastSlot; ++slot)
        profile->lw.At(static_cast<unsigned>(profile->mode)).At(slot - 1) = 1;
    // This takes the level number, 45, while the label below takes the slot number found above.
    profile->SetCurrentLevel(45, true);
    profile->SetLevelLabel(lastSlot, true);
    Menu::UILevelMenu* map = PlayToTheLevelMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->selected, nullptr);
    ASSERT_EQ(map->selected->level, 45);
    Press("Play");
    WholeProgramEventCount ready(GameEvent::FirstWorkerFree);
    // The event alone is not enough: the quest window must exist and be hidden before the word is
    // typed.
    ASSERT_TRUE(RunUntil(
        [&] {
            ready.JoinWhenNew();
            return ready.count > 0 && gGameView && gGameView->questWnd &&
                   gGameView->questWnd->IsHidden();
        },
        4000, "level 45 ready, its quest closed"));
    // The word goes in one character at a time, and its last letter then follows as a key press.
    for (const char* c = "levelu"; *c; ++c)
        dbgTypeChar(static_cast<unsigned char>(*c));
    PressKey('u');
    Interface::UILevelStatistics* statistics = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked up afresh on each poll, since the interface may not exist yet.
            statistics = gInterface ? dynamic_cast<Interface::UILevelStatistics*>(
                                          gInterface->FindChild("Statistics"))
                                    : nullptr;
            // Compares with >=, so a later state is accepted too if the count has already moved
            // past its pause.
            return statistics && !statistics->IsHidden() &&
                   statistics->state >= Interface::StatisticsState::CountPause;
        },
        4000, "the statistics"));
    PressWindow(statistics->FindChild("StatisticsOK"));
    SkipComic(6);
    Menu::UIWin* win = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (win = ScreenAs<Menu::UIWin>()) && win->m_screenState == 1; },
                         400, "the win screen shown"));
    // Winning level 45 moves the current level on to 50.
    EXPECT_EQ(profile->GetCurrentLevel(), 50);
    // A space pressed too early must be ignored: one frame later the screen is still in state 1.
    // The same key works once the lock timer has stopped.
    PressKey(' ');
    Frame();
    EXPECT_EQ(win->m_screenState, 1) << "locked";
    ASSERT_TRUE(RunUntil([&] { return win->lockTimer.IsStopped(); }, 420, "ten seconds"));
    PressKey(' ');
    ASSERT_TRUE(RunUntil([this] { return ScreenAs<Menu::UIMainMenu>() != nullptr; }, 100,
                         "the main menu"));
    auto* menu = ScreenAs<Menu::UIMainMenu>();
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuScoresDialog);
    auto* scores = dynamic_cast<Menu::UIScores*>(menu->dialog.Get());
    ASSERT_NE(scores, nullptr);
    // A total above zero keeps the search below from matching an empty score.
    const int total = profile->GetTotalScore();
    EXPECT_GT(total, 0);
    bool entered = false;
    // Name and value must match in the same row, so an Ann with another score does not count.
    for (const Menu::sScoreRow& row : scores->rows)
        entered |= std::u16string(row.name.c_str()) == u"Ann" && row.value == total;
    EXPECT_TRUE(entered) << "Ann with " << total;
}

} // namespace
