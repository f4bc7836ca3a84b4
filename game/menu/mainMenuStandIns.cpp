// Stand-ins for the main menu's sub-screens, and the makers that hand them out.
#include "game/menu/mainMenuStandIns.h"

#include "core/ui/UIFade.h"
#include "core/ui/uiLoader.h"
#include "engine/base/strText.h"
#include "game/menu/mainMenuScreens.h"
#include "game/model/cPlayerList.h"

namespace {

constexpr int kStandInKeyEnter = 13;
constexpr int kStandInKeyEscape = 27;
constexpr int kStandInVeilMs = 500;

} // namespace

namespace Menu {

// The shared button section is renamed to closer, and that name ties the parts together: OnPress
// presses the child with this name and OnCommand recognises the sender by it.
UIStandInDialog::UIStandInDialog(const char* name, const char* closer, const char* label)
    : m_closer(closer)
{
    LoadFromIni(kDialogFile, "Main", false);
    // The result may be null, so the label is set only when the child was made; OnChar of the name
    // entry tests text for the same reason.
    text = uiCreateChildFromIni(this, kDialogFile, "Url", true);
    if (text)
        text->SetTextUtf8(label);
    if (UIWnd* button = uiCreateChildFromIni(this, kDialogFile, "WarningOk", true))
        button->SetName(closer);
    uiCreateChildFromIni(this, kDialogFile, "Back", true);
    SetName(name);
    StartAppear();
    ShiftToScreen();
}

int UIStandInDialog::OnPress(int code, int point)
{
    // The key counts as handled only when PressChild reports success; otherwise it goes on to the
    // window's own handling.
    if ((code == kStandInKeyEnter || code == kStandInKeyEscape) && PressChild(m_closer.c_str()))
        return 1;
    return UIWnd::OnPress(code, point);
}

int UIStandInDialog::OnCommand(UIWnd* sender)
{
    if (sender && strCompareNoCase(sender->GetName(), m_closer.c_str()) == 0) {
        // A repeated command while the dialog is closing is still consumed, but Close is not
        // called a second time.
        if (state != DialogClosing)
            Close(sender);
        return 1;
    }
    return UIDialog::OnCommand(sender);
}

UIPlayerNameStandIn::UIPlayerNameStandIn(bool cancel)
    : UIStandInDialog("PlayerName", "EditPlayerOk", ""), withCancel(cancel)
{
}

int UIPlayerNameStandIn::OnChar(int character, int)
{
    // Code 8 removes the last character. Otherwise a character has to lie above 32, which keeps
    // out control codes and the space, and below 0xD800, so each one fits a single UTF-16 unit. At
    // the length limit further input is dropped.
    if (character == 8 && !typed.empty())
        typed.pop_back();
    else if (character > 32 && character < 0xD800 && typed.size() < kMaxPlayerNameLength)
        typed.push_back(static_cast<char16_t>(character));
    if (text)
        text->SetText(typed.c_str());
    return 1;
}

// Adds the typed name before the base class closes the dialog. The closing test keeps a second
// press from adding the name again.
int UIPlayerNameStandIn::OnCommand(UIWnd* sender)
{
    if (sender && strCompareNoCase(sender->GetName(), m_closer.c_str()) == 0 &&
        state != DialogClosing) {
        // A name the list refuses leaves the dialog open with the typed text intact, and the
        // command counts as handled.
        if (!gPlayerList.AddPlayer(typed.c_str()))
            return 1;
        // The index is looked up after the add, because AddPlayer's result is used only as success
        // or failure. Saving comes last so that the selection is made before the list is written.
        gPlayerList.SelectPlayer(gPlayerList.FindPlayer(typed.c_str()));
        gPlayerList.Save();
    }
    return UIStandInDialog::OnCommand(sender);
}

// A null name becomes an empty one, since a string cannot be built from a null pointer.
UIScoresStandIn::UIScoresStandIn(const char16_t* name, int total)
    : UIStandInDialog("Scores", "ScoresOk", "High scores"), playerName(name ? name : u""),
      score(total)
{
}

UIPromoStandIn::UIPromoStandIn()
{
    SetName("PromoMenu");
    AddChild(Core::uiCreateScreenVeil(kStandInVeilMs));
}

int UIPromoStandIn::OnPress(int, int)
{
    // Closing starts only from screen state 1; in other states the press is swallowed, so it does
    // not start Close again.
    if (m_screenState == 1)
        Close();
    return 1;
}

// The parent gets this window as the sender and can tell it by the name set in the constructor.
void UIPromoStandIn::OnClosed()
{
    if (m_parent)
        m_parent->OnCommand(this);
}

// ---- Makers -------------------------------------------------------------------------------------

UIDialog* mainMenuMakePlayerName(bool withCancel)
{
    return new UIPlayerNameStandIn(withCancel);
}

UIDialog* mainMenuMakePlayers()
{
    return new UIStandInDialog("Players", "Cancel", "Players");
}

UIDialog* mainMenuMakeScores(const char16_t* playerName, int score)
{
    return new UIScoresStandIn(playerName, score);
}

UIDialog* mainMenuMakeBook()
{
    return new UIStandInDialog("Book", "AchClose", "Achievements");
}

UIWnd* mainMenuMakePromo()
{
    return new UIPromoStandIn();
}

} // namespace Menu
