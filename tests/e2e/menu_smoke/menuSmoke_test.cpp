// The demo's main menu from the program's real start: the first player's name, the game mode
// asked for by Play and the level map after it, the way on to level 1, and Exit through the
// final screens to the program's end.
#include "core/ui/UINewAnimSwitch.h"
#include "flowMusicCapture.h"
#include "game/menu/UIComics.h"
#include "game/menu/UILast.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/model/cGameView.h"
#include "game/model/cProfile.h"
#include "menuSmokeKit.h"

namespace {

// Drives the live main menu with named button presses and keys, waits with RunUntil where a change
// needs time, then checks windows, profile and player list. The two name cases type into the first
// dialog themselves, while the others call EnterFirstPlayer and start past it. The lookup helpers
// turn an absent window into "(none)", empty text or -1, so a missing window shows up as a failed
// comparison. Pointers that RunUntil lambdas fill by reference stay valid for use only after the
// wait has succeeded.
std::u16string menuSmokePadName(Menu::UIMainMenu* menu)
{
    // The name is searched inside the pad, so both windows must exist. No case expects "(none)".
    UIWnd* pad = menu->FindChild("PlayerPad");
    UIWnd* name = pad ? pad->FindChild("PlayerName") : nullptr;
    return name ? name->GetText() : u"(none)";
}

std::string menuSmokeText(UIWnd* window)
{
    // Zero-filled, so a null window gives an empty string.
    char text[64] = {};
    if (window)
        window->GetTextUtf8(text, sizeof(text));
    return text;
}

class MenuSmokeCases : public MenuSmoke {
protected:
    // Play on the menu, the mode dialog with its switches ready; the dialog.
    UIWnd* PlayAsksTheMode()
    {
        Press("Play");
        UIWnd* dialog = ShownDialog();
        if (!dialog)
            return nullptr;
        // A missing child or one of another type makes the cast null, and the condition then stays
        // false.
        RunUntil(
            [dialog] {
                auto* last = dynamic_cast<Core::UINewAnimSwitch*>(dialog->FindChild("NoTime"));
                return last && last->GetLook() == Core::UI_LOOK_NORMAL;
            },
            100, "the mode switches ready");
        return dialog;
    }
    // 1 is on and 0 is off; -1 means no switch of that name, which matches neither expected value.
    static int SwitchState(UIWnd* dialog, const char* name)
    {
        auto* button = dynamic_cast<Core::UINewAnimSwitch*>(dialog->FindChild(name));
        return button ? button->GetSwitchState() : -1;
    }
};

TEST_F(MenuSmokeCases, FirstStartAsksTheNameWithoutCancelAndGreetsThePlayer)
{
    Menu::UIMainMenu* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    UIWnd* entry = ShownDialog();
    ASSERT_NE(entry, nullptr) << "the name entry opens after the loading";
    EXPECT_EQ(menu->dialogKind, Menu::MainMenuPlayersDialog);
    // Passes both when the button does not exist and when it is there but hidden.
    const UIWnd* cancel = entry->FindChild("EditPlayerCancel");
    EXPECT_TRUE(!cancel || cancel->IsHidden()) << "no Cancel";
    TypeName("Ann");
    PressKey(kKeyEnter);
    ASSERT_TRUE(RunUntil([menu] { return !menu->dialog.IsOpen(); }, 200, "the entry closed"));
    // The stored name and the shown one are checked apart, since the pad could lag behind the
    // list.
    EXPECT_EQ(std::u16string(gPlayerList.GetName(gPlayerList.GetCurrent())), u"Ann");
    EXPECT_EQ(menuSmokePadName(menu), u"Ann");
    bool menuMusic = false;
    // Looks through the recorded requests for one that matches in name, flags and loop together;
    // other requests do not matter.
    for (const sMusicRequest& request : flowMusicRequests())
        menuMusic |= request.name == "menu" && request.flags == 1 && request.loop == 1;
    EXPECT_TRUE(menuMusic) << "the music \"menu\"";
}

// A longer name is cut to eight characters.
TEST_F(MenuSmokeCases, TheNameEntryKeepsEightCharacters)
{
    Menu::UIMainMenu* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(ShownDialog(), nullptr) << "the name entry";
    // Ten letters go in and the last two, "ur", are dropped. The field is read before Enter, so
    // the cut is seen while typing and not just in the stored name.
    TypeName("Ragnhildur");
    EXPECT_EQ(std::u16string(Named("EditPlayer")->GetText()), u"Ragnhild");
    PressKey(kKeyEnter);
    ASSERT_TRUE(RunUntil([menu] { return !menu->dialog.IsOpen(); }, 200, "the entry closed"));
    ASSERT_EQ(gPlayerList.GetCount(), 1);
    EXPECT_EQ(std::u16string(gPlayerList.GetName(gPlayerList.GetCurrent())), u"Ragnhild");
    EXPECT_EQ(menuSmokePadName(menu), u"Ragnhild");
}

TEST_F(MenuSmokeCases, PlayAsksTheModeAndGoesStraightToTheLevelMap)
{
    EnterFirstPlayer("Ann");
    UIWnd* modes = PlayAsksTheMode();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(SwitchState(modes, "Normal"), 1) << "Normal on";
    // Turning one mode on must turn the others off, so all three switches are read after the
    // press.
    Press("Multiclick");
    EXPECT_EQ(SwitchState(modes, "Normal"), 0);
    EXPECT_EQ(SwitchState(modes, "Multiclick"), 1);
    EXPECT_EQ(SwitchState(modes, "NoTime"), 0);
    Press("ModeOk");
    Menu::UILevelMenu* map = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (map = ScreenAs<Menu::UILevelMenu>()) != nullptr; }, 200,
                         "the level map"));
    EXPECT_EQ(menuSmokeText(map->FindChild("StarNum")), "0/150");
    // Mode 1 is what choosing Multiclick stores.
    EXPECT_EQ(cProfile::Instance()->mode, 1);
}

// The README's first command plays on from here: the level map's Play, the two intro comics
// (Skip), the level loading and level 1.
TEST_F(MenuSmokeCases, TheRealMenuLeadsToLevelOne)
{
    EnterFirstPlayer("Ann");
    ASSERT_NE(PlayAsksTheMode(), nullptr);
    // Enter confirms the dialog with its default choice, in place of the ModeOk button.
    PressKey(kKeyEnter);
    Menu::UILevelMenu* map = nullptr;
    // Finding the map is not enough here: state 1 is awaited too, because Play is pressed on it
    // next.
    ASSERT_TRUE(RunUntil([&] { return (map = ScreenAs<Menu::UILevelMenu>()) && map->m_screenState == 1; },
                         400, "the level map shown"));
    Press("Play");
    for (int comic = 0; comic < 2; ++comic) {
        Menu::UIComics* shown = nullptr;
        // The type check keeps the second pass from taking the first comic, still on screen, for
        // the next one.
        ASSERT_TRUE(RunUntil(
            [&] { return (shown = ScreenAs<Menu::UIComics>()) && shown->comicType == comic &&
                         shown->fadeState == 1; },
            400, "a comic shown"));
        Press("Skip");
    }
    // The view must also have a parent: one that exists but is not yet attached does not count.
    ASSERT_TRUE(RunUntil([this] { return gGameView && gGameView->GetParent(); }, 4000,
                         "level 1 in view"));
    EXPECT_EQ(cProfile::Instance()->GetCurrentLevel(), 1);
}

TEST_F(MenuSmokeCases, ExitAnsweredYesEndsTheProgramThroughTheFinalScreens)
{
    EnterFirstPlayer("Ann");
    Press("Exit");
    ASSERT_NE(ShownDialog(), nullptr);
    Press("DialogNo");
    Menu::UIMainMenu* menu = ScreenAs<Menu::UIMainMenu>();
    ASSERT_TRUE(RunUntil([menu] { return !menu->dialog.IsOpen(); }, 200, "the question closed"));
    // The same pointer as before shows that the menu was kept and not built again.
    EXPECT_EQ(ScreenAs<Menu::UIMainMenu>(), menu) << "No leaves the menu as it was";
    Press("Exit");
    ASSERT_NE(ShownDialog(), nullptr);
    Press("DialogYes");
    Menu::UILast* last = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (last = ScreenAs<Menu::UILast>()) != nullptr; }, 200,
                         "the final screen"));
    EXPECT_EQ(last->variant, 1);
    for (int press = 0; press < 2 && !ended; ++press) {
        Menu::UILast* shown = nullptr;
        // The end is tested first, so no screen is looked up once the program has ended.
        RunUntil([&] { return ended || ((shown = ScreenAs<Menu::UILast>()) && shown->m_screenState == 1); },
                 400, "a final screen shown");
        if (ended)
            break;
        PressKey(' ');
        // Waits for this screen to go; otherwise the second press could fall on the same one. The
        // old pointer is just compared, not read.
        RunUntil([&] { return ended || ScreenAs<Menu::UILast>() != shown; }, 400,
                 "the next final screen or the end");
    }
    EXPECT_TRUE(ended) << "two presses later the program ends";
}

} // namespace
