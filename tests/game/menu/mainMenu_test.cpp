// The main menu on the demo data: the first player's name entry, the music, the dialogs it owns
// (opened by its buttons, closed by their answers, deleted after the event), Play through the
// game-mode dialog to the level map, Exit to the final screens, the title's phases, the
// high-score flag, the "clea" word; the game-mode dialog; the animated buttons' machine.
#include "menuTestKit.h"

#include "core/ui/UINewAnimSwitch.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/app/appInput.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UIGameModeMenu.h"
#include "game/menu/UILast.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIMainMenuButton.h"
#include "game/menu/UIOptions.h"
#include "game/menu/UIPlayerName.h"
#include "game/menu/UIScores.h"
#include "game/menu/levelMapShown.h"
#include "game/model/cProfile.h"
#include "platform/os/osTestSupport.h"
#include "support/rdDrawCapture.h"
#include "support/waitUntil.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

using Menu::UIMainMenu;

constexpr int kMainMenuReachSteps = 1500;
constexpr int kMainMenuKeyEnter = 13;
constexpr int kMainMenuKeyEscape = 27;

class MainMenu : public MenuTest {
protected:
    void TearDown() override
    {
        gameSetScreenValues(1024, 768, 0);
        MenuTest::TearDown();
    }
    // The player "Ann" stored before the start (none with noPlayer), the demo game started, the
    // main menu shown; null when it never came.
    // With playersLayout the demo's "data/menu/players.ini" is replaced by it.
    UIMainMenu* Reach(bool noPlayer = false, const std::string& testIni = "",
                      const std::string& playersLayout = "")
    {
        if (!noPlayer) {
            StorePlayer(u"Ann");
        }
        if (!playersLayout.empty()) {
            LinkDemoDataWithOwnMenu({"players.ini"});
            work.Write("data/menu/players.ini", playersLayout);
            if (!Launch(testIni))
                return nullptr;
        } else if (!LaunchOnDemoData(testIni)) {
            return nullptr;
        }
        UIMainMenu* menu = StepUntil<UIMainMenu>(kMainMenuReachSteps);
        if (!menu || !StepUntilShown(menu))
            return nullptr;
        return menu;
    }
    // Until the open dialog has appeared (dialogs take input only then).
    bool DialogShown(UIMainMenu* menu)
    {
        return StepUntilTrue(
            [menu] { return menu->dialog.Get() && menu->dialog.Get()->state == Menu::DialogShown; },
            60);
    }
    static int CentreOf(const UIWnd* window)
    {
        return uiMakePoint(window->m_x + window->m_xs / 2, window->m_y + window->m_ys / 2);
    }
    // A click on the middle of the window, through the game's input.
    static void Click(const UIWnd* window)
    {
        ASSERT_NE(window, nullptr);
        const int point = CentreOf(window);
        GameOnInput(kInputMove, 0, point);
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
    }
    // Until the mode switches have appeared (they take no input before).
    bool SwitchesTakeInput(UIMainMenu* menu)
    {
        return StepUntilTrue(
            [menu] {
                UIWnd* dialog = menu->dialog.GetWindow();
                auto* last = dialog ? dynamic_cast<Core::UINewAnimSwitch*>(dialog->FindChild("NoTime"))
                                    : nullptr;
                return last && last->GetLook() == Core::UI_LOOK_NORMAL;
            },
            60);
    }
    static int CentreY(const UIWnd* window) { return window->m_y + window->m_ys / 2; }
    static void Key(int code)
    {
        GameOnInput(kInputPress, code, 0);
        GameOnInput(kInputRelease, code, 0);
    }
    static void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            GameOnInput(kInputChar, *c, 0);
    }
    // A click on the menu's button, then steps until the dialog it opened has appeared.
    bool Open(UIMainMenu* menu, const char* button)
    {
        Click(menu->FindChild(button));
        return menu->dialog.IsOpen() && (!menu->dialog.Get() || DialogShown(menu));
    }
    // Steps until no dialog is open (the closing fade reports the answer).
    bool UntilClosed(UIMainMenu* menu)
    {
        return StepUntilTrue([menu] { return !menu->dialog.IsOpen(); }, 60);
    }
    static std::u16string PadName(UIMainMenu* menu)
    {
        UIWnd* pad = menu->FindChild("PlayerPad");
        UIWnd* name = pad ? pad->FindChild("PlayerName") : nullptr;
        return name ? name->GetText() : u"(none)";
    }
};

TEST_F(MainMenu, FirstStartAsksTheNameWithoutCancelAndGreetsThePlayer)
{
    UIMainMenu* menu = Reach(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuPlayersDialog);
    ASSERT_TRUE(DialogShown(menu));
    const UIWnd* cancel = menu->dialog.Get()->FindChild("EditPlayerCancel");
    EXPECT_TRUE(!cancel || cancel->IsHidden()) << "the first name entry offers no Cancel";
    bool menuMusic = false;
    for (const sMusicRequest& request : flowMusicRequests())
        menuMusic |= request.name == "menu" && request.flags == 1 && request.loop == 1;
    EXPECT_TRUE(menuMusic);

    Type("Ann");
    auto* entry = dynamic_cast<Menu::UIPlayerName*>(menu->dialog.Get());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(StepUntilTrue([entry] { return entry->OkShows(); }, 60)) << "OK comes with the text";
    Key(kMainMenuKeyEnter);
    ASSERT_TRUE(UntilClosed(menu));
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuNoDialog);
    ASSERT_EQ(gPlayerList.GetCount(), 1);
    EXPECT_EQ(std::u16string(gPlayerList.GetName(gPlayerList.GetCurrent())), u"Ann");
    EXPECT_EQ(PadName(menu), u"Ann");
}

TEST_F(MainMenu, PlayWithoutAModeAsksForItAndOkFadesStraightToTheLevelMap)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    cProfile* profile = cProfile::Instance();
    ASSERT_FALSE(profile->isChooseMode);
    Menu::gLevelMapStarsShown = 7;
    Menu::gLevelMapProgressShown = 3;
    ASSERT_TRUE(Open(menu, "Play"));
    ASSERT_TRUE(SwitchesTakeInput(menu));
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuModeDialog);
    EXPECT_EQ(menu->modeFromPlay, 1);
    auto* modes = dynamic_cast<Menu::UIGameModeMenu*>(menu->dialog.Get());
    ASSERT_NE(modes, nullptr);
    Click(modes->FindChild("Multiclick"));
    Click(modes->FindChild("ModeOk"));
    EXPECT_EQ(profile->mode, 1);
    EXPECT_TRUE(profile->isChooseMode);
    EXPECT_EQ(Menu::gLevelMapStarsShown, 0);
    EXPECT_EQ(Menu::gLevelMapProgressShown, 0);
    ASSERT_NE(StepUntil<Menu::UILevelMenu>(200), nullptr) << "the menu fades to the level map";
    const std::string stored = work.Read("user/profile.ini");
    EXPECT_NE(stored.find("Ann_isChooseMode=1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Ann_mode=1"), std::string::npos) << "the chosen mode kept";
}

TEST_F(MainMenu, ModeCancelReturnsAndEnterAndEscAnswerTheModeDialog)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Open(menu, "Play"));
    Key(kMainMenuKeyEscape);
    ASSERT_TRUE(UntilClosed(menu));
    EXPECT_EQ(menu->modeFromPlay, 0);
    EXPECT_FALSE(cProfile::Instance()->isChooseMode);
    EXPECT_EQ(ScreenAs<UIMainMenu>(), menu);

    ASSERT_TRUE(Open(menu, "Mode"));
    EXPECT_EQ(menu->modeFromPlay, 0);
    Key(kMainMenuKeyEnter);
    ASSERT_TRUE(UntilClosed(menu)) << "Mode's OK only closes the dialog";
    EXPECT_TRUE(cProfile::Instance()->isChooseMode);
    EXPECT_EQ(menu->m_screenState, 1);

    Click(menu->FindChild("Play"));
    EXPECT_FALSE(menu->dialog.IsOpen()) << "with a mode chosen Play fades out at once";
    EXPECT_EQ(menu->m_screenState, 2);
    EXPECT_NE(StepUntil<Menu::UILevelMenu>(200), nullptr);
}

// Each button's dialog, and the answer that closes it and deletes it after the event.
TEST_F(MainMenu, ButtonsOpenTheirDialogsAndTheClosingAnswersDeleteThem)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    const struct {
        const char* button;
        int32_t kind;
        int closingKey;      // Enter or Esc
        const char* closer;  // else a click on this button of the dialog
    } cases[] = {
        {"Exit", Menu::MainMenuExitDialog, kMainMenuKeyEscape, nullptr},
        {"Options", Menu::MainMenuOptionsDialog, kMainMenuKeyEnter, nullptr},
        {"Options", Menu::MainMenuOptionsDialog, kMainMenuKeyEscape, nullptr},
        {"Achievements", Menu::MainMenuBookDialog, 0, "AchClose"},
        {"Scores", Menu::MainMenuScoresDialog, kMainMenuKeyEnter, nullptr},
        {"ChangePlayer", Menu::MainMenuPlayersDialog, kMainMenuKeyEscape, nullptr},
        {"URL", Menu::MainMenuUrlDialog, kMainMenuKeyEscape, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Open(menu, c.button));
        EXPECT_EQ(menu->dialogKind, c.kind);
        EXPECT_EQ(menu->dialog.GetWindow()->GetParent(), menu);
        if (c.kind == Menu::MainMenuOptionsDialog) {
            EXPECT_NE(dynamic_cast<Menu::UIOptions*>(menu->dialog.Get()), nullptr);
        }
        if (c.kind == Menu::MainMenuScoresDialog) {
            auto* scores = dynamic_cast<Menu::UIScores*>(menu->dialog.Get());
            ASSERT_NE(scores, nullptr);
            for (const Menu::sScoreRow& row : scores->rows)
                EXPECT_NE(std::u16string(row.name.c_str()), u"Ann") << "the button enters nothing";
            EXPECT_EQ(work.Read("user/scores.ini").find("name=Ann"), std::string::npos);
        }
        // While it is open the menu's own buttons hear nothing (one away from the table's OK).
        Click(menu->FindChild(c.kind == Menu::MainMenuScoresDialog ? "Options" : "Exit"));
        EXPECT_EQ(menu->dialogKind, c.kind);
        if (c.closer)
            Click(menu->dialog.GetWindow()->FindChild(c.closer));
        else
            Key(c.closingKey);
        ASSERT_TRUE(UntilClosed(menu));
        EXPECT_EQ(menu->dialogKind, Menu::MainMenuNoDialog);
        EXPECT_EQ(menu->exitRequested, 0);
        EXPECT_EQ(ScreenAs<UIMainMenu>(), menu) << "the menu stays as it was";
        EXPECT_EQ(PadName(menu), u"Ann");
    }
}

// When a dialog closes, the menu's buttons follow the pointer where the dialog's answer left it,
// without another move: the button that opened it is no longer lit unless the pointer is on it,
// and a button under the pointer is lit. The dialog took the moves, so the buttons used to keep
// their look from before it opened until the pointer moved again.
TEST_F(MainMenu, WhenADialogClosesTheButtonsFollowThePointer)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    const char* const buttons[] = {"ChangePlayer", "Play", "Mode", "Options", "Achievements",
                                   "Scores", "Exit", "URL", "Promo"};
    const struct {
        const char* button;
        const char* closer; // the dialog's button clicked
    } cases[] = {
        {"Exit", "DialogNo"},          {"ChangePlayer", "Cancel"},    {"Options", "OptionsOk"},
        {"Options", "OptionsCancel"},  {"Achievements", "AchClose"},  {"Scores", "ScoresOk"},
        {"Mode", "ModeCancel"},        {"URL", "DialogNo"},           {"Promo", "PromoExit"},
    };
    int litAfter = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ", then " + c.closer);
        ASSERT_TRUE(Open(menu, c.button));
        if (auto* screen = dynamic_cast<Core::UIMenuWithFade*>(menu->dialog.GetWindow())) {
            ASSERT_TRUE(StepUntilShown(screen)); // a full screen over the hidden menu
        }
        UIWnd* closer = menu->dialog.GetWindow()->FindChild(c.closer);
        ASSERT_NE(closer, nullptr);
        const int px = closer->m_x + closer->m_xs / 2, py = closer->m_y + closer->m_ys / 2;
        Click(closer);
        ASSERT_TRUE(UntilClosed(menu));
        for (const char* name : buttons) {
            UIWnd* button = menu->FindChild(name);
            if (!button)
                continue;
            SCOPED_TRACE(name);
            const bool under = button->HitTest(px, py);
            litAfter += under ? 1 : 0;
            EXPECT_EQ(button->GetState() == UI_STATE_ACTIVE, under);
            if (auto* animated = dynamic_cast<Menu::UIMainMenuButton*>(button)) {
                const bool goingIdle = animated->buttonState == Menu::MenuButtonToIdle ||
                                       animated->buttonState == Menu::MenuButtonIdle;
                EXPECT_EQ(goingIdle, !under) << "the look follows (state " << animated->buttonState
                                             << ")";
            }
        }
    }
    EXPECT_GT(litAfter, 0) << "an answer over a button of the menu";
}

TEST_F(MainMenu, ExitAnsweredYesLeavesForTheFinalScreenOnTheNextUpdate)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Open(menu, "Exit"));
    Key(kMainMenuKeyEnter);
    ASSERT_TRUE(StepUntilTrue([menu] { return menu->exitRequested != 0; }, 60));
    Step();
    auto* last = ScreenAs<Menu::UILast>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->variant, 1);
}

TEST_F(MainMenu, PromoHidesTheMenuUntilThePromotionScreenReportsItself)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    Click(menu->FindChild("Promo"));
    ASSERT_EQ(menu->dialogKind, Menu::MainMenuPromoScreen);
    EXPECT_TRUE(menu->IsHidden());
    UIWnd* promo = menu->dialog.GetWindow();
    auto* screen = dynamic_cast<Core::UIMenuWithFade*>(promo);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilShown(screen));
    Click(promo->FindChild("PromoExit"));
    // The promotion screen reports from its veil's drawing; it is deleted after that.
    ASSERT_TRUE(UntilClosed(menu));
    EXPECT_FALSE(menu->IsHidden());
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuNoDialog);
    Step();
    EXPECT_EQ(ScreenAs<UIMainMenu>(), menu);
}

// A stand-in opener on PATH that writes its arguments, one a line, into "opened".
TEST_F(MainMenu, UrlAnsweredYesHandsTheConfiguredWebLinkToTheOpener)
{
    namespace fs = std::filesystem;
    fs::create_directories(work.Path() / "bin");
    {
        std::ofstream script(work.Path() / "bin/xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << (work.Path() / "tmp")
               << "\"\n/bin/mv \"" << (work.Path() / "tmp") << "\" \"" << (work.Path() / "opened")
               << "\"\n";
    }
    chmod((work.Path() / "bin/xdg-open").c_str(), 0755);
    ScopedEnv path("PATH", (work.Path() / "bin").string());
    const struct {
        const char* url;
        bool opens;
    } cases[] = {{"", false}, {"https://example.com/demo;x", true}};
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        iniSetString(".\\game.ini", "URL", "url", c.url, false);
        ASSERT_TRUE(Open(menu, "URL"));
        Key(kMainMenuKeyEnter);
        ASSERT_TRUE(UntilClosed(menu));
        if (c.opens) {
            EXPECT_TRUE(waitUntil([this] { return work.Exists("opened"); }));
            EXPECT_EQ(work.Read("opened"), std::string(c.url) + "\n");
        } else {
            EXPECT_FALSE(work.Exists("opened"));
        }
    }
}

TEST_F(MainMenu, SelectPlayerAndCancelFromThePlayersDialogRefreshThePad)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    for (const char* answer : {"SelectPlayer", "Cancel", "EditPlayerOk"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(Open(menu, "ChangePlayer"));
        gPlayerList.AddPlayer(u"Bo");
        gPlayerList.SelectByName(u"Bo");
        UIWnd sender;
        sender.SetName(answer);
        {
            cFlowHandlerScope handlers;
            EXPECT_EQ(menu->OnCommand(&sender), 1);
        }
        EXPECT_FALSE(menu->dialog.IsOpen());
        EXPECT_EQ(PadName(menu), u"Bo");
        uiDeleteRetiredWindows();
        gPlayerList.DeletePlayer(gPlayerList.FindPlayer(u"Bo"));
        gPlayerList.SelectByName(u"Ann");
        menu->UpdatePlayerInfo();
        EXPECT_EQ(PadName(menu), u"Ann");
    }
}

// A players layout with a Yes button of its own: that Yes (by Enter or a press) is the dialog's
// answer, which closes it and refreshes the pad; it used to bounce between the dialog and the
// menu until the stack ran out.
TEST_F(MainMenu, ThePlayersDialogsOwnYesClosesItByEnterAndByAPress)
{
    const std::string layout = readFileBytes(std::string(BRASK_DATA_DIR) + "/menu/players.ini") +
                               "\n[DialogYes]\ntype=sprite\nstage=1\nx=24\ny=420\nxs=120\nys=40\n"
                               "normal=data/menu/dialog_btn_n.png\nname=#DIALOG_YES\n";
    UIMainMenu* menu = Reach(false, "", layout);
    ASSERT_NE(menu, nullptr);
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "a press");
        ASSERT_TRUE(Open(menu, "ChangePlayer"));
        ASSERT_EQ(menu->dialogKind, Menu::MainMenuPlayersDialog);
        UIWnd* yes = menu->dialog.GetWindow()->FindChild("DialogYes");
        ASSERT_NE(yes, nullptr) << "the layout's own button";
        gPlayerList.AddPlayer(u"Bo");
        gPlayerList.SelectByName(u"Bo");
        if (byEnter)
            Key(kMainMenuKeyEnter);
        else
            Click(yes);
        EXPECT_FALSE(menu->dialog.IsOpen());
        EXPECT_EQ(menu->dialogKind, Menu::MainMenuNoDialog);
        EXPECT_EQ(PadName(menu), u"Bo") << "the pad refreshed";
        Step();
        EXPECT_EQ(ScreenAs<UIMainMenu>(), menu);
        gPlayerList.SelectByName(u"Ann");
        gPlayerList.DeletePlayer(gPlayerList.FindPlayer(u"Bo"));
    }
}

// Stands between the players dialog and the menu as the dialog's owner: counts the commands the
// dialog hands back and passes them on to the menu, up to a limit where a bounce between the
// two ends (instead of in a stack overflow).
class cHandBackCounter : public UIWnd {
public:
    explicit cHandBackCounter(UIWnd* menu) : m_menu(menu) {}
    int OnCommand(UIWnd* sender) override
    {
        return ++handBacks > kLimit ? 1 : m_menu->OnCommand(sender);
    }
    static constexpr int kLimit = 100;
    int handBacks = 0;

private:
    UIWnd* m_menu;
};

// A "DialogYes" from outside the players dialog (a button of that name in the menu's own layout,
// or the command sent to the menu) while the dialog is open: the menu passes it to the dialog,
// which hands it back exactly once; the dialog stays open and the menu goes on. The two used to
// bounce it until the stack ran out. The second outside Yes reaches the dialog again.
TEST_F(MainMenu, ADialogYesFromOutsideThePlayersDialogLeavesItOpen)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Open(menu, "ChangePlayer"));
    ASSERT_EQ(menu->dialogKind, Menu::MainMenuPlayersDialog);
    UIWnd* players = menu->dialog.GetWindow();
    for (const bool menuButton : {true, false}) {
        SCOPED_TRACE(menuButton ? "a button of the menu" : "the command sent to the menu");
        UIWnd outside;
        UIWnd* yes = menuButton ? menu->AddChild(new UIWnd) : &outside;
        yes->SetName("DialogYes");
        cHandBackCounter owner(menu);
        players->m_parent = &owner;
        menu->OnCommand(yes);
        players->m_parent = menu;
        EXPECT_EQ(owner.handBacks, 1) << "handed back once (more: a bounce; none: never passed on)";
        if (menuButton)
            menu->RemoveChild(yes);
        EXPECT_EQ(menu->dialog.GetWindow(), players) << "the dialog stays open";
        EXPECT_EQ(menu->dialogKind, Menu::MainMenuPlayersDialog);
        Step();
        EXPECT_EQ(ScreenAs<UIMainMenu>(), menu);
        EXPECT_EQ(PadName(menu), u"Ann");
    }
    Click(players->FindChild("Cancel"));
    EXPECT_TRUE(UntilClosed(menu)) << "the dialog still answers";
}

// The table over the current mode's level scores is entered and opened over the menu.
TEST_F(MainMenu, TheHighScoreFlagOpensTheTableWithThePlayersTotal)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    cProfile* profile = cProfile::Instance();
    profile->sl.At(static_cast<unsigned>(profile->mode)).At(0) = 1200;
    profile->sl.At(static_cast<unsigned>(profile->mode)).At(4) = 300;
    auto* fresh = new UIMainMenu();
    fresh->Layout(Menu::kMainMenuFile, "Main", 1);
    EXPECT_EQ(fresh->dialogKind, Menu::MainMenuScoresDialog);
    auto* scores = dynamic_cast<Menu::UIScores*>(fresh->dialog.Get());
    ASSERT_NE(scores, nullptr);
    ASSERT_EQ(scores->rows.size(), 8u);
    EXPECT_EQ(std::u16string(scores->rows[6].name.c_str()), u"Ann") << "above the first total not greater";
    EXPECT_EQ(scores->rows[6].value, 1500);
    const std::string stored = work.Read("user/scores.ini");
    EXPECT_NE(stored.find("name=Ann"), std::string::npos) << stored;
    EXPECT_NE(stored.find("value=1500"), std::string::npos) << stored;
    EXPECT_EQ(scores->GetParent(), fresh);
    delete fresh;
}

TEST_F(MainMenu, TheTitlePlaysIntroThenActionThenARandomIdleThenActionAgain)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    auto* fresh = new UIMainMenu();
    gameSetScreenValues(1366, 768, 171);
    fresh->Layout(Menu::kMainMenuFile, "Main", 0);
    gameSetScreenValues(1024, 768, 0);
    EXPECT_EQ(fresh->titleX, 512 + 171);
    EXPECT_EQ(fresh->titleY, 140);
    EXPECT_EQ(fresh->actPeriodMin, 3000);
    EXPECT_EQ(fresh->actPeriodMax, 6000);
    ASSERT_NE(fresh->title[0].sprite, nullptr) << "Title_Intro bound";
    fresh->m_screenState = 1;
    EXPECT_EQ(fresh->titleState, Menu::MainMenuTitleIntro);
    EXPECT_EQ(fresh->titleTimer.period, fresh->title[0].timer.period);

    const auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 25)
            fresh->Update(25);
    };
    run(fresh->title[0].timer.period - 25);
    EXPECT_EQ(fresh->titleState, Menu::MainMenuTitleIntro);
    run(25);
    EXPECT_EQ(fresh->titleState, Menu::MainMenuTitleAction);
    EXPECT_EQ(fresh->titleTimer.period, fresh->title[2].timer.period);

    uint32_t state = Random::gGameState;
    const int32_t r = Random::Step(state);
    const int32_t expected = 3000 + static_cast<int32_t>(std::lrint(3000.0f * (r / 32767.0f)));
    run(fresh->title[2].timer.period);
    EXPECT_EQ(fresh->titleState, Menu::MainMenuTitleIdle);
    EXPECT_EQ(fresh->titleTimer.period, expected) << "drawn on the logged stream";
    EXPECT_EQ(Random::gGameState, state);
    run(expected);
    EXPECT_EQ(fresh->titleState, Menu::MainMenuTitleAction);
    delete fresh;
}

// The capturing device is made by the first graphics start of the process: a suite of its own.
class MainMenuDrawing : public MainMenu {};

TEST_F(MainMenuDrawing, TheTitleIsDrawnOverTheMenuThenTheVeilThenTheDialog)
{
    rdUseDrawCapture();
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Open(menu, "Exit"));
    menu->Close(); // the veil ramps while the question is open
    Step();
    rdCapturedDraws().clear();
    Step();
    // Quads in drawing order (draw calls batch several).
    int title = -1, veil = -1, dim = -1, play = -1, quad = 0;
    for (const sCapturedDraw& draw : rdCapturedDraws()) {
        const auto& v = draw.vertices;
        for (size_t q = 0; q + 3 < v.size(); q += 4, ++quad) {
            float x0 = v[q].x, x1 = v[q].x, y0 = v[q].y, y1 = v[q].y;
            for (size_t k = q + 1; k < q + 4; ++k) {
                x0 = std::min(x0, v[k].x);
                x1 = std::max(x1, v[k].x);
                y0 = std::min(y0, v[k].y);
                y1 = std::max(y1, v[k].y);
            }
            const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
            const bool whole = x0 <= 0.5f && x1 >= 1023.5f && y0 <= 0.5f && y1 >= 767.5f;
            if (draw.textured && std::abs(cx - menu->titleX) < 1.0f &&
                std::abs(cy - menu->titleY) < 1.0f)
                title = quad;
            if (draw.textured && play < 0 && std::abs(cy - CentreY(menu->FindChild("Play"))) < 1.0f)
                play = quad;
            if (!draw.textured && whole && title >= 0) {
                if (veil < 0)
                    veil = quad;
                else
                    dim = quad;
            }
        }
    }
    ASSERT_GE(title, 0);
    EXPECT_LT(play, title) << "the buttons under the title";
    EXPECT_GT(veil, title) << "the veil over the title";
    EXPECT_GT(dim, veil) << "the dialog on top";
    EXPECT_FALSE(menu->FindChild("Fade")->IsHidden());
    rdSetSystemFactory(nullptr);
}

TEST_F(MainMenu, TheWordCleaWithTheCheatSwitchClearsEveryAchievement)
{
    UIMainMenu* menu = Reach(false, "Game_Chit=1\n");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(gAchievements, nullptr);
    gAchievements->AddProgress(0, 1);
    gAchievements->AddProgress(3, 1);
    ASSERT_GT(gAchievements->entries.At(0).order, 0);
    for (const char* word : {"cle", "clea"}) {
        for (const char* c = word; *c; ++c)
            dbgTypeChar(static_cast<uint32_t>(*c));
        Key('A');
        const bool cleared = std::string(word) == "clea";
        EXPECT_EQ(gAchievements->entries.At(0).progress == 0, cleared) << word;
    }
    EXPECT_EQ(gAchievements->entries.At(3).progress, 0);
    const std::string stored = work.Read("user/profile.ini");
    EXPECT_NE(stored.find("Ann_Normal_achiv0_v=0"), std::string::npos) << "the mode's progress saved";
}

// ---- Game-mode dialog ---------------------------------------------------------------------------

class GameModeDialog : public MainMenu {};

TEST_F(GameModeDialog, TheSwitchesActAsOneChoice)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Open(menu, "Mode"));
    auto* modes = dynamic_cast<Menu::UIGameModeMenu*>(menu->dialog.Get());
    ASSERT_NE(modes, nullptr);
    const auto states = [modes] {
        std::string out;
        for (const char* name : {"Normal", "Multiclick", "NoTime"}) {
            auto* button = dynamic_cast<Core::UINewAnimSwitch*>(modes->FindChild(name));
            out += button ? std::to_string(button->GetSwitchState()) : "-";
        }
        return out;
    };
    EXPECT_EQ(states(), "100") << "the profile's mode on";
    ASSERT_TRUE(SwitchesTakeInput(menu));
    const struct {
        const char* click;
        const char* states;
    } cases[] = {{"Multiclick", "010"}, {"Multiclick", "010"}, {"NoTime", "001"}, {"Normal", "100"}};
    for (const auto& c : cases) {
        Click(modes->FindChild(c.click));
        EXPECT_EQ(states(), c.states) << c.click;
    }
    EXPECT_EQ(modes->GetParent(), menu);
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuModeDialog);
}

// ---- Buttons ------------------------------------------------------------------------------------

class MainMenuButton : public MainMenu {
protected:
    // A button without an animation in the given state at time t.
    static void Put(Menu::UIMainMenuButton& button, int32_t state, float t, float speed,
                    float target, float after)
    {
        button.buttonState = state;
        button.time = t;
        button.speed = speed;
        button.target = target;
        button.after = after;
    }
    static std::string Text(const Menu::UIMainMenuButton& b)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "%d t%.3f v%.0f to%.2f a%.2f", b.buttonState, b.time,
                      b.speed, b.target, b.after);
        return text;
    }
};

TEST_F(MainMenuButton, EventsAndReachedTargetsMoveTheMachine)
{
    enum Event { Gain, Lose, Press, Release, Reach };
    const struct {
        int32_t state;
        float time, speed, target, after;
        Event event;
        const char* expected;
    } cases[] = {
        // Focus gained: from idle jump to 0.5 and play to 0.7; going back turns round.
        {0, 0.2f, 1, 0.5f, 0, Gain, "4 t0.500 v1 to0.70 a0.00"},
        {6, 0.6f, -1, 0.5f, 0, Gain, "4 t0.600 v1 to0.70 a0.00"},
        {5, 3.0f, 1, 5.5f, 0.7f, Gain, "5 t3.000 v1 to5.50 a0.70"},
        // Focus lost: from active jump to 0.7 and play back to 0.5.
        {5, 3.0f, 1, 5.5f, 0.7f, Lose, "6 t0.700 v-1 to0.50 a0.70"},
        {4, 0.6f, 1, 0.7f, 0, Lose, "6 t0.600 v-1 to0.50 a0.00"},
        {0, 0.2f, 1, 0.5f, 0, Lose, "0 t0.200 v1 to0.50 a0.00"},
        // Press: from 0.7 back to 0.6; pressed stays.
        {5, 3.0f, 1, 5.5f, 0.7f, Press, "1 t0.700 v-1 to0.60 a0.70"},
        {3, 0.65f, 1, 0.7f, 0.6f, Press, "1 t0.650 v-1 to0.60 a0.60"},
        {2, 0.6f, 0, 0.61f, 0.6f, Press, "2 t0.600 v0 to0.61 a0.60"},
        // Release: on to 0.7; active stays.
        {2, 0.6f, 0, 0.61f, 0.6f, Release, "3 t0.600 v1 to0.70 a0.60"},
        {1, 0.65f, -1, 0.6f, 0.7f, Release, "3 t0.650 v1 to0.70 a0.70"},
        {5, 3.0f, 1, 5.5f, 0.7f, Release, "5 t3.000 v1 to5.50 a0.70"},
        // Targets reached (one 25 ms step).
        {1, 0.61f, -1, 0.6f, 0.7f, Reach, "2 t0.600 v0 to0.61 a0.60"},
        {2, 0.6f, 0, 0.61f, 0.6f, Reach, "2 t0.600 v0 to0.61 a0.60"},
        {3, 0.69f, 1, 0.7f, 0.6f, Reach, "5 t0.715 v1 to5.50 a0.70"},
        {4, 0.69f, 1, 0.7f, 0, Reach, "5 t0.715 v1 to5.50 a0.70"},
        {5, 5.49f, 1, 5.5f, 0.7f, Reach, "5 t0.700 v1 to5.50 a0.70"},
        {6, 0.51f, -1, 0.5f, 0.7f, Reach, "0 t0.000 v1 to0.50 a0.00"},
        {0, 0.49f, 1, 0.5f, 0, Reach, "0 t0.000 v1 to0.50 a0.00"},
        {0, 0.2f, 1, 0.5f, 0, Reach, "0 t0.225 v1 to0.50 a0.00"},
    };
    UIWnd parent;
    for (const auto& c : cases) {
        auto* button = new Menu::UIMainMenuButton();
        parent.AddChild(button);
        button->m_xs = 240;
        button->m_ys = 48;
        button->SetState(UI_STATE_NORMAL);
        Put(*button, c.state, c.time, c.speed, c.target, c.after);
        const int inside = uiMakePoint(120, 24);
        switch (c.event) {
        case Gain:
            button->SetState(UI_STATE_ACTIVE);
            button->OnFocusChanged();
            break;
        case Lose:
            button->SetState(UI_STATE_NORMAL);
            button->OnFocusChanged();
            break;
        case Press:
            button->SetState(UI_STATE_ACTIVE);
            EXPECT_EQ(button->OnPress(1, inside), 1);
            break;
        case Release:
            button->OnRelease(1, inside);
            break;
        case Reach:
            button->Update(25);
            break;
        }
        EXPECT_EQ(Text(*button), c.expected) << "state " << c.state << " event " << c.event;
        parent.RemoveChild(button);
    }
}

TEST_F(MainMenuButton, TheLookLoopsIdleHoldsPressedAndLoopsActive)
{
    Menu::UIMainMenuButton button;
    button.m_xs = 240;
    button.m_ys = 48;
    float low = 10.0f, high = -1.0f;
    for (int step = 0; step < 80; ++step) { // two seconds idle
        button.Update(25);
        low = std::min(low, button.time);
        high = std::max(high, button.time);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 0.5f);
    button.SetState(UI_STATE_ACTIVE);
    button.OnFocusChanged();
    for (int step = 0; step < 400; ++step) // ten seconds active
        button.Update(25);
    EXPECT_EQ(button.buttonState, Menu::MenuButtonActive);
    EXPECT_GE(button.time, 0.7f);
    EXPECT_LE(button.time, 5.5f);
    button.SetState(UI_STATE_NORMAL);
    button.OnFocusChanged();
    for (int step = 0; step < 20; ++step)
        button.Update(25);
    EXPECT_EQ(button.buttonState, Menu::MenuButtonIdle);
    EXPECT_LE(button.time, 0.5f);
}

TEST_F(MainMenuButton, TheDemoButtonsTakeTheAnimationsSizeAndNamesArePlainText)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    for (const char* name :
         {"Play", "Mode", "Options", "Achievements", "Scores", "ChangePlayer", "Exit"}) {
        auto* button = dynamic_cast<Menu::UIMainMenuButton*>(menu->FindChild(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(button->animation, nullptr) << name;
        EXPECT_EQ(button->m_xs, 240) << name;
        EXPECT_EQ(button->m_ys, 48) << name;
        EXPECT_STREQ(button->anim, "data/anim/ui/menubutton.anm2");
    }
    const std::string longName(150, 'a');
    work.Write("buttons.ini", "[Odd]\nanim=data/%s%d%n.anm2\nanimationDirectory=%s/\n"
                              "[Long]\nanimationDirectory=" + longName + "\n");
    Menu::UIMainMenuButton odd;
    odd.LoadFromIni("buttons.ini", "Odd", false);
    EXPECT_STREQ(odd.anim, "data/%s%d%n.anm2");
    EXPECT_STREQ(odd.animationDirectory, "%s/");
    Menu::UIMainMenuButton cut;
    cut.LoadFromIni("buttons.ini", "Long", false);
    EXPECT_EQ(std::string(cut.animationDirectory), longName.substr(0, 99));
    EXPECT_EQ(cut.animation, nullptr);
}


// Every button and text of the demo's main menu lies whole on the 1024-wide picture (the
// background layers alone reach into the side bands).
TEST_F(MainMenuButton, EveryDemoButtonAndTextLiesInsideThePicture)
{
    UIMainMenu* menu = Reach();
    ASSERT_NE(menu, nullptr);
    const int left = gameSideOffset();
    int checked = 0;
    for (int i = 0; UIWnd* child = menu->ChildAt(i); ++i) {
        const std::string name = child->GetName();
        if (name == "Back" || name == "AirDust" || name == "Title" || child->m_xs == 0)
            continue;
        SCOPED_TRACE(name);
        EXPECT_GE(child->m_x, left);
        EXPECT_LE(child->m_x + child->m_xs, left + 1024);
        ++checked;
    }
    EXPECT_GE(checked, 10) << "the seven buttons, the web link, the promotion and the texts";
}

} // namespace
