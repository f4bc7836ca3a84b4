// The players dialog, the name entry, the score table, the achievements book and the promotion
// list on the demo data: every picture they name exists and their children are there.
#include "dialogTestKit.h"
#include "menuTestKit.h"

#include "core/ui/UIScrollWnd.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UIBook.h"
#include "game/menu/UIPlayerName.h"
#include "game/menu/UIPlayersMenu.h"
#include "game/menu/UIPromoMenu.h"
#include "game/menu/UIScores.h"

namespace {

// Opens the sub screens one after another in a launched demo game, lets each run for a second and
// looks up its children by name. Meanwhile a message box hook gathers every reported text in this
// list, which must still be empty at the end of the test. The list is a function's static because
// the hook is a lambda without captures and can only reach it by a call. Dialogs belong to the
// fixture's owner, while the promotion list is held by a plain pointer and deleted in TearDown.
std::vector<std::string>& subScreenMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

class SubScreensOnDemoData : public MenuTest {
protected:
    void TearDown() override
    {
        // The windows go first and the game they were opened in goes last. promo is still null
        // when the test stopped early, and deleting null does nothing.
        owner.dialog.Drop();
        delete promo;
        uiDeleteRetiredWindows();
        MenuTest::TearDown();
    }
    // The dialog owned and run for a second.
    void Run(Menu::UIDialog* dialog)
    {
        owner.dialog.Open(dialog);
        // Ends early if the dialog closes itself; otherwise it gets updates of kMenuStep until
        // 1000 ms have passed.
        for (int t = 0; t < 1000 && owner.dialog.IsOpen(); t += kMenuStep)
            owner.dialog.Update(kMenuStep);
    }

    MenuOwner owner;
    Menu::UIPromoMenu* promo = nullptr;
};

TEST_F(SubScreensOnDemoData, EveryPictureExistsAndEveryChildIsThere)
{
    ASSERT_TRUE(LaunchOnDemoData(""));
    // The static list outlives a single run of the test, so texts left from before are dropped.
    subScreenMessages().clear();
    osSetMessageBoxHook([](const std::string& text, const std::string&, unsigned) {
        subScreenMessages().push_back(text);
        return 1;
    });

    auto* entry = Menu::UIPlayerName::Create(&gPlayerList, false);
    Run(entry);
    for (const char* child : {"EditPlayerOK", "Warning", "Str", "EditPlayer", "Back"})
        EXPECT_NE(entry->FindChild(child), nullptr) << child;
    // Made with false, the name entry has no cancel button; the one opened from the players dialog
    // further down must have it.
    EXPECT_EQ(entry->FindChild("EditPlayerCancel"), nullptr);

    ASSERT_TRUE(gPlayerList.AddPlayer(u"Ann"));
    gPlayerList.SelectPlayer(0);
    auto* players = Menu::UIPlayersMenu::Create(&gPlayerList);
    Run(players);
    for (const char* child :
         {"Player1", "Player8", "Create", "SelectPlayer", "Delete", "Cancel", "Players", "Frame"})
        EXPECT_NE(players->FindChild(child), nullptr) << child;
    // Hands the dialog its own button, as a click would, which opens the name entry as a sub
    // dialog.
    players->OnCommand(players->FindChild("Create"));
    ASSERT_NE(dynamic_cast<Menu::UIPlayerName*>(players->SubDialog()), nullptr);
    EXPECT_NE(players->SubDialog()->FindChild("EditPlayerCancel"), nullptr);

    auto* scores = Menu::UIScores::Create(u"", 0);
    Run(scores);
    EXPECT_EQ(scores->rows.size(), 8u);
    EXPECT_NE(scores->FindChild("ScoresOk"), nullptr);
    EXPECT_GT(scores->rows[0].name.Length(), 0) << "named defaults";

    auto* book = Menu::UIBook::Create();
    Run(book);
    ASSERT_NE(book->scrollFrame, nullptr);
    // One child for each achievement, numbers 0 to 88.
    EXPECT_EQ(book->scrollFrame->GetChildCount(), 89);
    EXPECT_NE(book->scrollBar, nullptr);
    EXPECT_NE(book->FindChild("AchClose"), nullptr);

    promo = Menu::UIPromoMenu::Create();
    // The promotion list is not run through the owner, so it is updated by hand for the same
    // second.
    for (int t = 0; t < 1000; t += kMenuStep)
        promo->Update(kMenuStep);
    EXPECT_EQ(promo->entries.size(), 2u);
    EXPECT_NE(promo->hint, nullptr);
    EXPECT_NE(promo->FindChild("PromoExit"), nullptr);
    for (const Menu::sPromoEntry& each : promo->entries) {
        // rfind from position 0 can match only at the start, so the result 0 means the address
        // begins with the prefix.
        EXPECT_EQ(std::string(each.url.c_str()).rfind("https://", 0), 0u) << each.url.c_str();
        // Hovered, the entry's hint shows its title and text from the translation file.
        const UIWnd* button = each.button;
        // The middle of the button, so the hover does not depend on its edges.
        promo->OnMouseMove(0, uiMakePoint(button->m_x + button->m_xs / 2, button->m_y + button->m_ys / 2));
        ASSERT_NE(promo->hintTitle, nullptr);
        ASSERT_NE(promo->hintText, nullptr);
        EXPECT_GT(std::u16string(promo->hintTitle->GetText()).size(), 3u) << each.title.c_str();
        EXPECT_GT(std::u16string(promo->hintText->GetText()).size(), 10u) << each.info.c_str();
        // Moves the pointer off to the corner, so the next entry's hint has to come from its own
        // hover.
        promo->OnMouseMove(0, uiMakePoint(2, 2));
    }

    // front() is evaluated only when the check fails, and then the list has at least one text.
    EXPECT_TRUE(subScreenMessages().empty()) << subScreenMessages().front();
}

} // namespace
