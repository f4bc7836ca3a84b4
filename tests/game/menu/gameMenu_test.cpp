// The pause menu: its questions and their answers, the options opened over it, the keys that
// reach it through the interface root's focus, leaving and restarting the level (the flow's
// steps recorded), and a question answered under the address sanitizer; the game-mode dialog's
// switches and the commands they pass on.
#include "dialogTestKit.h"

#include "core/ui/UINewAnimSwitch.h"
#include "core/util/debugSwitches.h"
#include "game/gameTestFiles.h"
#include "game/interface/UIInterface.h"
#include "game/menu/UIGameMenu.h"
#include "game/menu/UIGameModeMenu.h"
#include "game/menu/UIOptions.h"
#include "game/model/appFlow.h"
#include "game/model/cPlayerList.h"

namespace {

using Menu::UIGameMenu;

constexpr const char* kGameMenuLayout =
    "[Main]\nx=-171\ny=0\nxs=1366\nys=768\n"
    "[Continue]\ntype=sprite\nstage=1\nx=392\ny=260\nxs=240\nys=48\n"
    "[Restart]\ntype=sprite\nstage=1\nx=392\ny=324\nxs=240\nys=48\n"
    "[Options]\ntype=sprite\nstage=1\nx=392\ny=388\nxs=240\nys=48\n"
    "[Exit]\ntype=sprite\nstage=1\nx=392\ny=452\nxs=240\nys=48\n"
    "[lblPause]\ntype=text\nx=352\ny=196\nxs=320\nys=44\nname=Pause\n"
    "[Back]\ntype=sprite\nx=352\ny=180\nxs=320\nys=400\n";

// A named window that stands for a button reporting to the menu.
class Named : public UIWnd {
public:
    explicit Named(const char* name) { SetName(name); }
};

class PauseMenu : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        work.Write("data/menu/gamemenu.ini", kGameMenuLayout);
        work.Write("data/menu/options.ini", "[Main]\nx=212\ny=124\nxs=600\nys=520\n"
                                            "[OptionsOk]\ntype=sprite\nstage=1\nxs=9\nys=9\n");
        gPlayerList = cPlayerList();
        menu = UIGameMenu::Create();
        parent.UIWnd::AddChild(menu);
        menu->Restart();
        handlers = std::make_unique<cFlowHandlerScope>(); // the flow's steps are queued
    }
    void TearDown() override
    {
        handlers.reset();
        appDropDeferredFlowSteps();
        gPlayerList = cPlayerList();
        DialogTest::TearDown();
    }
    void Command(const char* name)
    {
        Named sender(name);
        answer = menu->OnCommand(&sender);
    }
    // Steps of 25 ms of the menu until the dialog is gone (at most 40).
    void AnswerArrives()
    {
        for (int i = 0; i < 40 && menu->dialog.IsOpen(); ++i)
            menu->Update(kMenuStep);
    }

    MenuOwner parent;
    UIGameMenu* menu = nullptr;
    std::unique_ptr<cFlowHandlerScope> handlers;
    int answer = -1;
};

TEST_F(PauseMenu, LoadsItsChildrenHiddenAndShowsOnRestart)
{
    auto* fresh = UIGameMenu::Create();
    EXPECT_STREQ(fresh->GetName(), "GameMenu");
    EXPECT_EQ(fresh->m_x, -171 + 171);
    EXPECT_EQ(fresh->FindChild("Continue")->m_x, 392 + 171) << "children at their own places";
    EXPECT_EQ(fresh->GetChildCount(), 6);
    fresh->pendingAction = 3;
    fresh->SetHidden(true);
    fresh->Restart();
    EXPECT_FALSE(fresh->IsHidden());
    EXPECT_EQ(fresh->pendingAction, 0);
    delete fresh;
}

TEST_F(PauseMenu, ExitAndAbortOpenTheirQuestionAndNoDropsIt)
{
    struct Case {
        const char* command;
        int pending;
    } cases[] = {{"Exit", 1}, {"Abort", 2}, {"Restart", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        ASSERT_TRUE(menu->dialog.IsOpen());
        EXPECT_EQ(menu->dialog.Get()->GetParent(), menu);
        EXPECT_NE(menu->dialog.Get()->FindChild(c.command), nullptr) << "its own text";
        EXPECT_EQ(menu->pendingAction, c.pending);
        menu->OnPress(27, 0); // Esc answers the question, not the menu
        EXPECT_FALSE(menu->IsHidden());
        AnswerArrives();
        EXPECT_FALSE(menu->dialog.IsOpen());
        EXPECT_EQ(menu->pendingAction, 0);
        EXPECT_FALSE(menu->answerAccepted);
        uiDeleteRetiredWindows();
    }
    EXPECT_TRUE(parent.commands.size() == 3) << "the questions' commands went on";
    EXPECT_EQ(appDeferredFlowStepCount(), 0);
}

TEST_F(PauseMenu, YesResumesAndLeavesForTheLevelMenu)
{
    for (const char* command : {"Exit", "Abort"}) {
        SCOPED_TRACE(command);
        parent.commands.clear();
        menu->Restart();
        Command(command);
        menu->OnPress(13, 0);
        AnswerArrives();
        EXPECT_TRUE(menu->answerAccepted);
        EXPECT_TRUE(menu->IsHidden());
        EXPECT_EQ(parent.commands.back(), "GameMenu") << "reported itself";
        EXPECT_EQ(appDeferredFlowSteps(),
                  (std::vector<FlowStep>{FlowStep::LeaveLevel, FlowStep::OpenLevelMenu}));
        appDropDeferredFlowSteps();
        EXPECT_EQ(uiRetiredWindowCount(), 1) << "the question is deleted after the step";
        uiDeleteRetiredWindows();
    }
}

// Without a level view too the level is left and started again: through the loading screen, or
// at once under Game_No_Menu.
TEST_F(PauseMenu, RestartLeavesAndStartsTheLevelAgain)
{
    const struct {
        const char* switches;
        FlowStep start;
    } cases[] = {{"", FlowStep::OpenLevelLoading}, {"Game_No_Menu=1\n", FlowStep::StartLevel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        testSetSwitches(work, c.switches);
        parent.commands.clear();
        menu->Restart();
        Command("Restart");
        Command("DialogYes");
        EXPECT_TRUE(menu->IsHidden());
        EXPECT_EQ(parent.commands.back(), "GameMenu") << "reported itself";
        EXPECT_EQ(appDeferredFlowSteps(), (std::vector<FlowStep>{FlowStep::LeaveLevel, c.start}));
        appDropDeferredFlowSteps();
        uiDeleteRetiredWindows();
    }
    testSetSwitches(work, "");
}

TEST_F(PauseMenu, EscWithoutAQuestionResumes)
{
    menu->OnPress(27, 0);
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(parent.commands, (std::vector<std::string>{"GameMenu"}));
    EXPECT_EQ(appDeferredFlowStepCount(), 0);
    menu->Restart();
    Command("Continue");
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(parent.commands, (std::vector<std::string>{"GameMenu", "GameMenu", "Continue"}));
}

TEST_F(PauseMenu, OptionsOpenOverTheMenuAndTheirAnswerDropsThem)
{
    Command("Options");
    ASSERT_TRUE(menu->dialog.IsOpen());
    auto* options = dynamic_cast<Menu::UIOptions*>(menu->dialog.Get());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetParent(), menu);
    EXPECT_EQ(menu->pendingAction, 4);
    menu->OnPress(13, 0); // OptionsOk
    AnswerArrives();
    EXPECT_FALSE(menu->dialog.IsOpen());
    EXPECT_EQ(menu->pendingAction, 0);
    EXPECT_FALSE(menu->IsHidden());
    for (const char* closing : {"OptionsCancel", "ScoresOk", "DialogNo"}) {
        Command("Options");
        Command(closing);
        EXPECT_EQ(answer, 1) << closing << " consumed";
        EXPECT_FALSE(menu->dialog.IsOpen());
    }
}

TEST_F(PauseMenu, TheMenuDrawsItsDialogOverItself)
{
    Command("Exit");
    for (int i = 0; i < 16; ++i)
        menu->Update(kMenuStep);
    const std::vector<sCapturedFill> fills = Fills(menu);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colour, 150u << 24);
    menu->SetHidden(true);
    EXPECT_TRUE(Fills(menu).empty());
}

// When a question or the options close, the menu's buttons follow the pointer where the answer
// left it, without another move: the button that opened the dialog is no longer lit unless the
// pointer is on it. The dialog took the moves, so the buttons used to keep their look.
TEST_F(PauseMenu, WhenADialogClosesTheButtonsFollowThePointer)
{
    cTestPointer pointer;
    const struct {
        const char* button;
        const char* closer; // the dialog's button clicked
    } cases[] = {{"Exit", "DialogNo"}, {"Restart", "DialogNo"}, {"Options", "OptionsOk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ", then " + c.closer);
        menu->Restart();
        pointer.Click(menu, menu->FindChild(c.button));
        ASSERT_TRUE(menu->dialog.IsOpen());
        for (int i = 0; i < 40 && menu->dialog.Get()->state != Menu::DialogShown; ++i)
            menu->Update(kMenuStep);
        UIWnd* closer = menu->dialog.GetWindow()->FindChild(c.closer);
        ASSERT_NE(closer, nullptr);
        pointer.Click(menu, closer);
        AnswerArrives();
        ASSERT_FALSE(menu->dialog.IsOpen());
        for (const char* name : {"Continue", "Restart", "Options", "Exit"}) {
            UIWnd* button = menu->FindChild(name);
            EXPECT_EQ(button->GetState() == UI_STATE_ACTIVE, pointer.IsOver(button)) << name;
        }
        uiDeleteRetiredWindows();
    }
}

// ---- Game-mode dialog -----------------------------------------------------------------------

constexpr const char* kGameModeLayout =
    "[Main]\nx=212\ny=144\nxs=600\nys=480\n"
    "[ModeOk]\ntype=sprite\nstage=1\nx=100\ny=400\nxs=160\nys=48\n"
    "[ModeCancel]\ntype=sprite\nstage=1\nx=340\ny=400\nxs=160\nys=48\n"
    "[Normal]\ntype=newAnimBtn\nstatesCount=2\nstage=1\nx=40\ny=100\nxs=520\nys=80\n"
    "[Multiclick]\ntype=newAnimBtn\nstatesCount=2\nstage=1\nx=40\ny=190\nxs=520\nys=80\n"
    "[NoTime]\ntype=newAnimBtn\nstatesCount=2\nstage=1\nx=40\ny=280\nxs=520\nys=80\n";

class GameModeChoice : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        work.Write("data/menu/uigamemodemenu.ini", kGameModeLayout);
        modes = Menu::UIGameModeMenu::Create(nullptr);
        owner.UIWnd::AddChild(modes);
    }
    // The three switches' states, "1" for on: Normal, Multiclick, NoTime.
    std::string States() const
    {
        std::string out;
        for (const char* name : {"Normal", "Multiclick", "NoTime"}) {
            auto* button = dynamic_cast<Core::UINewAnimSwitch*>(modes->FindChild(name));
            out += button ? std::to_string(button->GetSwitchState()) : "-";
        }
        return out;
    }

    MenuOwner owner;
    Menu::UIGameModeMenu* modes = nullptr;
};

// A mode switch's command goes on to the dialog's owner once the switch is chosen, as every
// command but the three dialog answers does.
TEST_F(GameModeChoice, ASwitchsCommandGoesOnToTheOwnerAfterTheChoice)
{
    for (const char* name : {"Multiclick", "NoTime"}) {
        SCOPED_TRACE(name);
        owner.commands.clear();
        EXPECT_EQ(modes->OnCommand(modes->FindChild(name)), 1);
        EXPECT_EQ(States(), std::string(name) == "NoTime" ? "001" : "010");
        EXPECT_EQ(owner.commands, (std::vector<std::string>{name}));
    }
    owner.commands.clear();
    Named yes("DialogYes");
    modes->OnCommand(&yes);
    EXPECT_TRUE(owner.commands.empty()) << "a dialog answer is not passed on";
}

} // namespace
