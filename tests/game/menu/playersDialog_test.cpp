// The players dialog and the player-name entry: the characters the entry takes, its buttons'
// comings and goings, OK adding the name; the players rows and their colours, deleting,
// creating and choosing players, the sub-dialogs that take the input while open.
#include "dialogTestKit.h"

#include "engine/config/settings.h"
#include "core/ui/UINewAnimSwitch.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiKeys.h"
#include "game/menu/UIPlayerName.h"
#include "game/menu/UIPlayersMenu.h"
#include "game/model/cPlayerList.h"

#include <filesystem>
#include <string>

namespace {

using Menu::UIPlayerName;
using Menu::UIPlayersMenu;

// Half of what a 1366-wide screen has beyond the 1024 wide layout: (1366 - 1024) / 2 = 171. It is
// added to a layout x to get the window's x on the screen.
constexpr int kNameSide = 171; // the side offset of the 1366-wide screen

// OK lies at y 176 and Cancel at 226, 50 apart, so a button left alone is expected 25 from either,
// at 201 inside the dialog. The box's strsize of 20 is larger than the eight characters a name may
// have, so that limit cannot come from here.
const std::string kNameEntryLayout =
    "[Main]\nx=262\ny=234\nxs=500\nys=300\nfont=data/fonts/textfont.fxml\n"
    "[EditPlayerOK]\ntype=newAnimBtn\nstage=0\nx=130\ny=176\nxs=240\nys=48\n"
    "[EditPlayerCancel]\ntype=newAnimBtn\nstage=1\nx=130\ny=226\nxs=240\nys=48\n"
    "[Warning]\ntype=colorText\nx=0\ny=134\nxs=500\nys=30\nname=Taken\n"
    "[Str]\ntype=text\nx=0\ny=24\nxs=500\nys=40\nname=Name\n"
    "[EditPlayer]\ntype=ieEdit\nstage=1\nx=100\ny=84\nxs=300\nys=36\nstrsize=20\n"
    "[Back]\ntype=sprite\nx=0\ny=0\nxs=500\nys=300\n";

// The rows are named Player1, Player2 and so on, counted from 1, each 34 below the last. An eighth
// row would lie at 64 + 34 * 7 = 302 and end at 332, clear of the buttons that begin at 352.
std::string playersLayout()
{
    std::string layout = "[Main]\nx=252\ny=144\nxs=520\nys=480\n";
    for (int i = 0; i < Menu::kPlayerRows; ++i)
        layout += "[Player" + std::to_string(i + 1) +
                  "]\ntype=text\nstage=1\nx=110\ny=" + std::to_string(64 + 34 * i) +
                  "\nxs=300\nys=30\n";
    // Name, x and y of each button, kept as text because they are only pasted into the layout.
    const char* buttons[][3] = {{"Create", "14", "352"},
                                {"Delete", "266", "352"},
                                {"SelectPlayer", "14", "412"},
                                {"Cancel", "266", "412"}};
    for (const auto& b : buttons)
        layout += std::string("[") + b[0] + "]\ntype=sprite\nstage=1\nx=" + b[1] + "\ny=" + b[2] +
                  "\nxs=240\nys=48\n";
    return layout;
}

// Added to the shared dialog layout. The section names become child names, and by those the tests
// tell which question or warning was opened.
const std::string kPlayersQuestions =
    "[DeletePlayer]\ntype=text\nx=40\ny=40\nxs=480\nys=120\nname=Delete?\n"
    "[YouCantDelete]\ntype=text\nx=40\ny=40\nxs=480\nys=120\nname=No\n"
    "[YouCantCreate]\ntype=text\nx=40\ny=40\nxs=480\nys=120\nname=Full\n";

// A fresh user folder with the players given (the first one current), the layouts and the
// demo fonts (the edit box takes only characters its font draws).
class PlayersFixture : public DialogTest {
protected:
    // The base goes first because it prepares the work folder used here. The user folder is named
    // before profileInit, and the layouts are written before any test opens a dialog.
    void SetUp() override
    {
        DialogTest::SetUp();
        std::filesystem::create_directories(work.Path() / "data");
        // The link can only be made once the data folder exists, hence the line before.
        std::filesystem::create_symlink(std::filesystem::path(BRASK_DATA_DIR) / "fonts",
                                        work.Path() / "data" / "fonts");
        work.Write("data/menu/dialog.ini", kMenuDialogLayout + kPlayersQuestions);
        work.Write("data/menu/playername.ini", kNameEntryLayout);
        work.Write("data/menu/players.ini", playersLayout());
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        gPlayerList = cPlayerList();
    }
    // The dialogs were created with the address of the global list, so they are dropped and
    // deleted before the list is emptied. Without the emptying, players of one test would still be
    // listed after it.
    void TearDown() override
    {
        owner.dialog.Drop();
        uiDeleteRetiredWindows();
        gPlayerList = cPlayerList();
        DialogTest::TearDown();
    }
    // Each player made current once (its profile sections written), then the first.
    static void AddPlayers(std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names) {
            // A failed ASSERT leaves only this helper, not the calling test: the test then goes on
            // with fewer players than it named.
            ASSERT_TRUE(gPlayerList.AddPlayer(name));
            gPlayerList.SelectByName(name);
        }
        gPlayerList.SelectPlayer(0);
        gPlayerList.Save();
    }
    // Runs whole steps and rounds up: 25 ms in steps of 10 would make three updates. The window
    // has to stay valid for the whole run, even when it closes on the way.
    static void Steps(UIWnd* window, int ms)
    {
        for (int t = 0; t < ms; t += kMenuStep)
            window->Update(kMenuStep);
    }
    // A missing child gives "(none)", so a failed lookup shows up as a text that differs and not
    // as a crash.
    static std::u16string Text(UIWnd* window) { return window ? window->GetText() : u"(none)"; }
    std::string UserFile(const char* name) { return work.Read(std::string("user/") + name); }

    MenuOwner owner;
};

// ---- Name entry ----------------------------------------------------------------------------

class PlayerNameEntry : public PlayersFixture {
protected:
    // The owner holds the dialog; the pointer returned is only for looking at it and is not to be
    // deleted by the test.
    UIPlayerName* Open(bool withCancel)
    {
        UIPlayerName* entry = UIPlayerName::Create(&gPlayerList, withCancel);
        owner.dialog.Open(entry);
        return entry;
    }
    // The text typed into the box, checked at the next update.
    static void Type(UIPlayerName* entry, const char16_t* text)
    {
        // SetText goes past OnChar, so neither the character filter nor the length limit is tried
        // here. The mark that OnChar leaves for typed characters is therefore set by hand.
        entry->FindChild("EditPlayer")->SetText(text);
        entry->textChanged = 1;
    }
    static UIWnd* Ok(UIPlayerName* entry) { return entry->FindChild("EditPlayerOK"); }
    static UIWnd* Cancel(UIPlayerName* entry) { return entry->FindChild("EditPlayerCancel"); }
    // Looks only at the hidden flag and takes a missing button as not shown. Whether a button
    // takes input is another matter: tests that need it ask GetState or OkShows.
    static bool Shows(UIWnd* button) { return button && !button->IsHidden(); }
};

TEST_F(PlayerNameEntry, RefusedAndAcceptedCharacters)
{
    struct Case {
        int code;
        bool taken;
    };
    // 31 and 256 lie just outside the printable one-byte range, 160 and 169 are refused inside it,
    // and 233 shows that a letter beyond ASCII is taken.
    std::vector<Case> cases = {{31, false}, {256, false}, {160, false}, {169, false}, {' ', false},
                               {'A', true}, {'z', true},  {'7', true},  {233, true}};
    for (const char* c = "-@#$%^&*()_+=\\|/'\"]}[{:;~`<>.,?"; *c; ++c)
        cases.push_back({*c, false});
    for (const Case& c : cases)
        EXPECT_EQ(Menu::playerNameCharAllowed(c.code), c.taken) << c.code;

    // Through the dialog: every character marks the text changed, refused ones stay out.
    UIPlayerName* entry = Open(true);
    entry->Update(kMenuStep);
    for (const int code : {'A', '@', 'z', ' ', '7', '.'}) {
        // Cleared before each character, since no update runs in between: otherwise the mark left
        // by 'A' would hide a missing one for '@'.
        entry->textChanged = 0;
        entry->OnChar(code, 0);
        EXPECT_EQ(entry->textChanged, 1) << code;
    }
    // Of the six characters sent, '@', the space and '.' were refused; the other three keep their
    // order.
    EXPECT_EQ(Text(entry->FindChild("EditPlayer")), u"Az7");
}

TEST_F(PlayerNameEntry, TakesAtMostEightCharactersWhateverTheLayoutSays)
{
    UIPlayerName* entry = Open(false);
    // Eleven characters go through OnChar, the path that applies the limit; the last three, i, j
    // and k, must be dropped.
    for (const char16_t c : std::u16string(u"Abcdefghijk"))
        entry->OnChar(c, 0);
    EXPECT_EQ(Text(entry->FindChild("EditPlayer")), u"Abcdefgh");
}

TEST_F(PlayerNameEntry, FirstPlayersEntryHasNoCancelAndItsOkLower)
{
    UIPlayerName* first = Open(false);
    EXPECT_EQ(Cancel(first), nullptr);
    // Without Cancel, OK moves down by half the 50 between the two buttons: 234 + 176 + 25 = 435.
    EXPECT_EQ(Ok(first)->m_y, 234 + 176 + 25);
    EXPECT_EQ(Ok(first)->m_x, 262 + 130 + kNameSide);
    EXPECT_EQ(first->GetFocusedChild(), first->FindChild("EditPlayer")) << "the box has the focus";

    UIPlayerName* second = Open(true);
    EXPECT_EQ(Ok(second)->m_y, 234 + 176);
    // cancelY keeps Cancel's layout place, 234 + 226 = 460, apart from the button's own m_y, which
    // changes when Cancel is shown alone.
    EXPECT_EQ(second->cancelY, 234 + 226);
}

TEST_F(PlayerNameEntry, FirstCheckOfAnEmptyNameHidesBothButtonsFor800Ms)
{
    UIPlayerName* entry = Open(true);
    entry->Update(kMenuStep);
    EXPECT_FALSE(Shows(Ok(entry)));
    EXPECT_FALSE(Shows(Cancel(entry)));
    EXPECT_EQ(entry->phase, Menu::NamePhaseEmpty);
    // One step has already run, so this stops one step short of 800 ms. With a step of 10 it would
    // be 10 + 780 = 790, and the single update below would reach 800.
    Steps(entry, 800 - 2 * kMenuStep);
    EXPECT_FALSE(Shows(Cancel(entry))) << "not before 800 ms";
    entry->Update(kMenuStep);
    EXPECT_TRUE(Shows(Cancel(entry)));
    // 460 - 25 = 435, the same height that OK has in an entry without Cancel.
    EXPECT_EQ(Cancel(entry)->m_y, entry->cancelY - 25) << "Cancel alone, in OK's place";
    EXPECT_FALSE(Shows(Ok(entry)));
}

TEST_F(PlayerNameEntry, NewNameWithoutCancelShowsOkAtOnce)
{
    UIPlayerName* entry = Open(false);
    // The check of the still empty name comes first, so that OK is really hidden before the new
    // name brings it back.
    entry->Update(kMenuStep);
    EXPECT_FALSE(Shows(Ok(entry)));
    Type(entry, u"Ann");
    entry->Update(kMenuStep);
    EXPECT_TRUE(Shows(Ok(entry)));
    EXPECT_EQ(Ok(entry)->GetState(), UI_STATE_NORMAL);
}

TEST_F(PlayerNameEntry, NewNameWithCancelBringsBothBack200MsLater)
{
    UIPlayerName* entry = Open(true);
    // Lets the empty-name wait run out, which leaves Cancel alone in the middle place. The new
    // name then has to send it away before both buttons can return to their own places.
    Steps(entry, 800);
    ASSERT_TRUE(Shows(Cancel(entry)));
    Type(entry, u"Ann");
    entry->Update(kMenuStep);
    EXPECT_EQ(entry->phase, Menu::NamePhaseNewWithCancel);
    auto* cancel = dynamic_cast<Core::UINewAnimSwitch*>(Cancel(entry));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetLook(), Core::UI_LOOK_DISAPPEAR) << "Cancel vanishes";
    EXPECT_FALSE(Shows(Ok(entry)));
    // The update that noticed the name counts as the first step, so this ends one step before 200
    // ms.
    Steps(entry, 200 - 2 * kMenuStep);
    EXPECT_FALSE(Shows(Ok(entry)));
    entry->Update(kMenuStep);
    EXPECT_TRUE(Shows(Cancel(entry)));
    // Cancel is back at 460 and no longer at the 435 it had alone, which leaves room for OK above
    // it.
    EXPECT_EQ(Cancel(entry)->m_y, entry->cancelY);
    EXPECT_TRUE(Shows(Ok(entry)));
    EXPECT_EQ(Ok(entry)->GetState(), UI_STATE_NORMAL);
}

TEST_F(PlayerNameEntry, ANameInTheListHidesOkAndStartsTheWarning)
{
    AddPlayers({u"Ann"});
    // Opened without Cancel so that a new name shows OK after a single update.
    UIPlayerName* entry = Open(false);
    // A free name first, so that OK is visible and its going can be seen.
    Type(entry, u"Bo");
    entry->Update(kMenuStep);
    ASSERT_TRUE(Shows(Ok(entry)));

    // Differs from the listed "Ann" only in case: names are compared without regard to it.
    Type(entry, u"aNN");
    entry->Update(kMenuStep);
    EXPECT_EQ(entry->phase, Menu::NamePhaseExists);
    // The state changes in the same update that finds the name, so OK stops taking input at once,
    // while the warning follows only after 200 ms.
    EXPECT_EQ(Ok(entry)->GetState(), UI_STATE_IGNORE);
    EXPECT_FALSE(entry->OkShows());
    UIWnd* warning = entry->FindChild("Warning");
    Steps(entry, 200 - 2 * kMenuStep);
    EXPECT_TRUE(warning->IsHidden());
    entry->Update(kMenuStep);
    EXPECT_FALSE(warning->IsHidden()) << "the warning's action started";

    // Enter does nothing while OK does not show.
    entry->OnPress(UI_KEY_ENTER, 0);
    EXPECT_NE(entry->state, Menu::DialogClosing);
    EXPECT_EQ(gPlayerList.GetCount(), 1);
}

TEST_F(PlayerNameEntry, EnterPressesOkOnlyWhileItShows)
{
    UIPlayerName* entry = Open(false);
    // The check of the empty name hides OK, so the first Enter finds no button to press.
    entry->Update(kMenuStep);
    entry->OnPress(UI_KEY_ENTER, 0);
    EXPECT_NE(entry->state, Menu::DialogClosing);
    Type(entry, u"Ann");
    entry->Update(kMenuStep);
    EXPECT_EQ(entry->OnPress(UI_KEY_ENTER, 0), 1);
    EXPECT_EQ(entry->state, Menu::DialogClosing);
}

TEST_F(PlayerNameEntry, OkAddsTheNameMakesItCurrentAndSaves)
{
    AddPlayers({u"Ann"});
    UIPlayerName* entry = Open(true);
    Type(entry, u"Bo");
    // With Cancel the buttons need 200 ms to come back after a new name; 250 leaves a margin.
    Steps(entry, 250);
    ASSERT_TRUE(entry->OkShows());
    entry->OnPress(UI_KEY_ENTER, 0);
    // The name is added during the key press itself, before the closing fade has run a step.
    EXPECT_EQ(gPlayerList.GetCount(), 2);
    EXPECT_EQ(gPlayerList.GetCurrent(), gPlayerList.FindPlayer(u"Bo"));
    // Read from the file on disk, so a change made only in memory would not pass.
    EXPECT_NE(UserFile("profgame.ini").find("Bo"), std::string::npos) << UserFile("profgame.ini");
    // Long enough for the closing fade; the owner hears of OK only at its end. The entry pointer
    // is still used while the dialog closes.
    Steps(entry, 400);
    ASSERT_FALSE(owner.commands.empty());
    EXPECT_EQ(owner.commands.back(), "EditPlayerOK") << "after the closing fade";
    EXPECT_FALSE(owner.dialog.IsOpen());
}

TEST_F(PlayerNameEntry, OkStaysOpenWhenTheListRefusesTheName)
{
    // Eight players fill the list, so a name that is new and valid is still turned down when it is
    // added.
    AddPlayers({u"P1", u"P2", u"P3", u"P4", u"P5", u"P6", u"P7", u"P8"});
    UIPlayerName* entry = Open(false);
    Type(entry, u"Ninth");
    entry->Update(kMenuStep);
    ASSERT_TRUE(entry->OkShows());
    entry->OnPress(UI_KEY_ENTER, 0);
    EXPECT_NE(entry->state, Menu::DialogClosing) << "no player was added: it stays";
    // The refused press also takes OK away, and as Enter works only while OK shows, pressing it
    // again does nothing.
    EXPECT_FALSE(entry->OkShows());
    EXPECT_EQ(gPlayerList.GetCount(), 8);
}

// ---- Players dialog --------------------------------------------------------------------------

class PlayersDialog : public PlayersFixture {
protected:
    // The base empties the list, so the players are added after it. Ann, Bo and Cy get the indexes
    // 0, 1 and 2 and the rows 1, 2 and 3, with Ann current.
    void SetUp() override
    {
        PlayersFixture::SetUp();
        AddPlayers({u"Ann", u"Bo", u"Cy"});
    }
    UIPlayersMenu* Open()
    {
        UIPlayersMenu* menu = UIPlayersMenu::Create(&gPlayerList);
        owner.dialog.Open(menu);
        return menu;
    }
    // Rows count from 1 and list indexes from 0: row 3 shows the player with index 2.
    static UIWnd* Row(UIPlayersMenu* menu, int number)
    {
        return menu->FindChild(("Player" + std::to_string(number)).c_str());
    }
    // Hands the child to OnCommand as the sender, without a pointer, so hover and button states
    // are not touched. Tests that depend on those send mouse events.
    static void Click(UIPlayersMenu* menu, const char* child)
    {
        menu->OnCommand(menu->FindChild(child));
    }
    // Steps the dialog until its sub-dialog has reported (at most 2 s).
    static void StepUntilSubDialogGone(UIPlayersMenu* menu)
    {
        // Giving up after 2 s keeps a sub-dialog that never closes from hanging the run. Nothing
        // is reported then, so the caller has to check the outcome.
        for (int t = 0; t < 2000 && menu->SubDialog(); t += kMenuStep)
            menu->Update(kMenuStep);
    }
    // The closing bracket belongs to the search: "[Bo]" does not match "[Bo_Normal]". The file is
    // read again at each call.
    bool HasSection(const std::string& name)
    {
        return UserFile("profile.ini").find("[" + name + "]") != std::string::npos;
    }
};

TEST_F(PlayersDialog, OpensWithTheCurrentRowPickedAndRefusesToDeleteIt)
{
    UIPlayersMenu* menu = Open();
    EXPECT_EQ(Text(Row(menu, 1)), u"Ann");
    // Ann is both current and picked; the colour of the pick wins over that of the current player.
    EXPECT_EQ(Row(menu, 1)->GetColor(), Menu::kPlayerSelectedColor);
    EXPECT_EQ(Menu::kPlayerSelectedColor, 0xFF8CCF27u) << "(140, 207, 39)";
    EXPECT_EQ(Row(menu, 2)->GetColor(), 0xFFFFFFFFu);
    // Three players fill rows 1 to 3. The rest are hidden and also set to ignore input, as both
    // are checked.
    for (int number = 4; number <= 8; ++number) {
        EXPECT_TRUE(Row(menu, number)->IsHidden()) << number;
        EXPECT_EQ(Row(menu, number)->GetState(), UI_STATE_IGNORE) << number;
    }
    Click(menu, "Delete");
    ASSERT_NE(menu->SubDialog(), nullptr);
    EXPECT_NE(dynamic_cast<Menu::UIWarning*>(menu->SubDialog()), nullptr);
    EXPECT_NE(menu->SubDialog()->FindChild("YouCantDelete"), nullptr);
}

TEST_F(PlayersDialog, APickedRowTurnsGreenTheCurrentRedTheRestWhite)
{
    UIPlayersMenu* menu = Open();
    menu->OnCommand(Row(menu, 2));
    // The u16string on the right makes this a comparison of the characters, not of two pointers.
    EXPECT_EQ(menu->selectedName.c_str(), std::u16string(u"Bo"));
    EXPECT_EQ(Row(menu, 2)->GetColor(), Menu::kPlayerSelectedColor);
    EXPECT_EQ(Row(menu, 1)->GetColor(), Menu::kPlayerCurrentColor);
    EXPECT_EQ(Menu::kPlayerCurrentColor, 0xFFFF7864u) << "(255, 120, 100)";
    EXPECT_EQ(Row(menu, 3)->GetColor(), 0xFFFFFFFFu);

    // A row past the count takes no click.
    menu->Update(kMenuStep);
    // Row 5 has no player. The point is 10 inside its corner, so only the row's state can keep the
    // click from it; calling OnCommand would go round that state.
    const int x = Row(menu, 5)->m_x + 10, y = Row(menu, 5)->m_y + 10;
    menu->OnMouseMove(0, uiMakePoint(x, y));
    menu->OnPress(UI_MOUSE_LEFT, uiMakePoint(x, y));
    menu->OnRelease(UI_MOUSE_LEFT, uiMakePoint(x, y));
    EXPECT_EQ(menu->selectedName.c_str(), std::u16string(u"Bo"));
}

TEST_F(PlayersDialog, DeleteAndYesRemoveThePlayerAndPickANeighbour)
{
    // Bo lies in the middle and the next player, Cy, moves up into the pick. Cy is last with
    // nobody after, so the pick falls back to Bo.
    struct Case {
        int row;
        const char16_t* deleted;
        const char16_t* pickedAfter;
    } cases[] = {{2, u"Bo", u"Cy"}, {3, u"Cy", u"Bo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case starts from three players again: list, loaded ini data and user folder are all
        // cleared before the profile is set up anew, so that the first deletion cannot reach the
        // second case.
        gPlayerList = cPlayerList();
        iniFreeAll();
        std::filesystem::remove_all(work.Path() / "user");
        profileInit();
        AddPlayers({u"Ann", u"Bo", u"Cy"});
        const std::string section = c.row == 2 ? "Bo" : "Cy";
        // The section has to be there beforehand, or its absence after the deletion would prove
        // nothing.
        ASSERT_TRUE(HasSection(section)) << UserFile("profile.ini");

        UIPlayersMenu* menu = Open();
        // Rows 2 and 3 are not the current player, so Delete asks the question and does not
        // refuse.
        menu->OnCommand(Row(menu, c.row));
        Click(menu, "Delete");
        ASSERT_NE(menu->SubDialog(), nullptr);
        EXPECT_EQ(menu->subKind, Menu::PlayersSubDeleteQuestion);
        menu->OnPress(UI_KEY_ENTER, 0); // the question's Yes
        StepUntilSubDialogGone(menu);
        EXPECT_EQ(menu->subKind, Menu::PlayersSubNone);
        EXPECT_EQ(gPlayerList.GetCount(), 2);
        EXPECT_EQ(gPlayerList.FindPlayer(c.deleted), -1);
        EXPECT_EQ(menu->selectedName.c_str(), std::u16string(c.pickedAfter));
        EXPECT_FALSE(HasSection(section)) << UserFile("profile.ini");
        EXPECT_FALSE(HasSection(section + "_Normal"));
        EXPECT_TRUE(HasSection("Ann"));
        EXPECT_TRUE(Row(menu, 3)->IsHidden());
        // Both cases end on row 2: Ann and Cy with Cy picked, or Ann and Bo with Bo picked.
        EXPECT_EQ(Row(menu, 2)->GetColor(), Menu::kPlayerSelectedColor);
        owner.dialog.Drop();
        uiDeleteRetiredWindows();
    }
}

TEST_F(PlayersDialog, YesForANameNoLongerListedDeletesNothing)
{
    UIPlayersMenu* menu = Open();
    menu->OnCommand(Row(menu, 2));
    Click(menu, "Delete");
    // Bo goes while the question about him is open, and Cy moves from index 1 + 1 to 1. A Yes that
    // went by the remembered index would now delete Cy and leave one player, not two.
    gPlayerList.DeletePlayer(gPlayerList.FindPlayer(u"Bo"));
    menu->OnPress(UI_KEY_ENTER, 0);
    StepUntilSubDialogGone(menu);
    EXPECT_EQ(gPlayerList.GetCount(), 2);
    EXPECT_GE(gPlayerList.FindPlayer(u"Ann"), 0);
    EXPECT_GE(gPlayerList.FindPlayer(u"Cy"), 0);
}

TEST_F(PlayersDialog, CreateWarnsWithEightPlayersElseOpensTheEntryWithCancel)
{
    UIPlayersMenu* menu = Open();
    Click(menu, "Create");
    auto* entry = dynamic_cast<UIPlayerName*>(menu->SubDialog());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->withCancel, 1);
    EXPECT_NE(entry->FindChild("EditPlayerCancel"), nullptr);
    // The first dialog, with the entry still open in it, is dropped before a new one is opened for
    // the full list.
    owner.dialog.Drop();

    // Three players from SetUp and five more make eight.
    for (const char16_t* name : {u"D", u"E", u"F", u"G", u"H"})
        ASSERT_TRUE(gPlayerList.AddPlayer(name));
    menu = Open();
    Click(menu, "Create");
    ASSERT_NE(menu->SubDialog(), nullptr);
    EXPECT_NE(menu->SubDialog()->FindChild("YouCantCreate"), nullptr);
    EXPECT_EQ(dynamic_cast<UIPlayerName*>(menu->SubDialog()), nullptr);
}

TEST_F(PlayersDialog, SelectPlayerMakesThePickCurrentSavesAndReachesTheOwner)
{
    UIPlayersMenu* menu = Open();
    menu->OnCommand(Row(menu, 3));
    Click(menu, "SelectPlayer");
    // Row 3 is index 2.
    EXPECT_EQ(gPlayerList.GetCurrent(), 2);
    // -1 is no valid index, so a missing key cannot pass for a saved choice.
    int stored = -1;
    EXPECT_EQ(profileGetInt("Players", "current", &stored, -1), 2) << "saved";
    // No update is run here: SelectPlayer reaches the owner at once, without a fade to wait for.
    ASSERT_FALSE(owner.commands.empty());
    EXPECT_EQ(owner.commands.back(), "SelectPlayer");
}

TEST_F(PlayersDialog, EntryOkRefreshesTheRowsAndClosesWithTheEntrysOk)
{
    UIPlayersMenu* menu = Open();
    Click(menu, "Create");
    auto* entry = dynamic_cast<UIPlayerName*>(menu->SubDialog());
    ASSERT_NE(entry, nullptr);
    for (const char16_t c : std::u16string(u"Dag"))
        menu->OnChar(c, 0); // through the players dialog to the entry
    // The entry has a Cancel, so OK appears only some time after the name was typed. The loop
    // waits for it, for at most 1 s.
    for (int t = 0; t < 1000 && !entry->OkShows(); t += kMenuStep)
        menu->Update(kMenuStep);
    ASSERT_TRUE(entry->OkShows());
    // Taken while the entry is still open; afterwards it serves only for comparing addresses.
    UIWnd* entryOk = entry->FindChild("EditPlayerOK");
    menu->OnPress(UI_KEY_ENTER, 0);
    StepUntilSubDialogGone(menu);
    EXPECT_EQ(Text(Row(menu, 4)), u"Dag");
    // The entry's OK closes the players dialog too, whereas a warning's OK leaves it open.
    EXPECT_EQ(menu->state, Menu::DialogClosing);
    EXPECT_EQ(menu->answer, entryOk) << "the entry's OK is the answer";
    EXPECT_TRUE(owner.commands.empty()) << "not before the closing fade";
    // Now the players dialog runs its own fade, after which it passes the entry's OK on to the
    // owner.
    Steps(menu, 400);
    ASSERT_FALSE(owner.commands.empty());
    EXPECT_EQ(owner.commands.back(), "EditPlayerOK");
    EXPECT_FALSE(owner.dialog.IsOpen());
}

TEST_F(PlayersDialog, EscPressesCancel)
{
    UIPlayersMenu* menu = Open();
    EXPECT_EQ(menu->OnPress(27, 0), 1);
    ASSERT_FALSE(owner.commands.empty());
    EXPECT_EQ(owner.commands.back(), "Cancel");
}

// When a sub-dialog closes, the players dialog's buttons follow the pointer where the answer left
// it, without another move: the button that opened it is no longer lit unless the pointer is on
// it.
TEST_F(PlayersDialog, WhenASubDialogClosesTheButtonsFollowThePointer)
{
    // Lives outside the loop, so its position carries over from one case to the next.
    cTestPointer pointer;
    // Row 1 is the current player, so Delete gives the warning; row 2 is not, so it gives the
    // question.
    const struct {
        const char* what;
        int row;            // picked first
        const char* button; // opens the sub-dialog
        const char* closer; // its button clicked
    } cases[] = {
        {"the warning", 1, "Delete", "WarningOk"},
        {"the question", 2, "Delete", "DialogNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIPlayersMenu* menu = Open();
        // Time for the dialog to finish opening before it is clicked, as below for the sub-dialog.
        Steps(menu, 500);
        pointer.Click(menu, Row(menu, c.row));
        pointer.Click(menu, menu->FindChild(c.button));
        Menu::UIDialog* sub = menu->SubDialog();
        ASSERT_NE(sub, nullptr);
        Steps(menu, 500);
        UIWnd* closer = sub->FindChild(c.closer);
        ASSERT_NE(closer, nullptr);
        pointer.Click(menu, closer);
        StepUntilSubDialogGone(menu);
        ASSERT_EQ(menu->SubDialog(), nullptr);
        for (const char* name : {"Create", "Delete", "SelectPlayer", "Cancel"}) {
            UIWnd* button = menu->FindChild(name);
            // Compares two truths, so it fails both for a button lit without the pointer and for
            // one under the pointer that is not lit.
            EXPECT_EQ(button->GetState() == UI_STATE_ACTIVE, pointer.IsOver(button)) << name;
        }
        owner.dialog.Drop();
        uiDeleteRetiredWindows();
    }
}

TEST_F(PlayersDialog, AnOpenSubDialogAloneTakesInputAndUpdates)
{
    UIPlayersMenu* menu = Open();
    Click(menu, "Delete"); // the warning
    Menu::UIDialog* warning = menu->SubDialog();
    ASSERT_NE(warning, nullptr);
    // The dialog's own clock shows whether it was updated: it must stand still while the warning's
    // moves by exactly one step.
    const int menuTime = menu->m_time;
    menu->Update(kMenuStep);
    EXPECT_EQ(menu->m_time, menuTime) << "the players dialog waits";
    EXPECT_EQ(warning->m_time, kMenuStep);
    menu->OnPress(27, 0);
    EXPECT_TRUE(owner.commands.empty()) << "Esc went to the warning, not to Cancel";
    EXPECT_EQ(warning->state, Menu::DialogClosing);
    StepUntilSubDialogGone(menu);
    ASSERT_FALSE(owner.commands.empty());
    // The warning's answer is passed up to the owner even though the players dialog stays open.
    EXPECT_EQ(owner.commands.back(), "WarningOk");
    EXPECT_TRUE(owner.dialog.IsOpen()) << "the players dialog stays";
}

} // namespace
