// The player-name entry.
#include "game/menu/UIPlayerName.h"

#include "core/ui/cWndManager.h"
#include "core/ui/uiLoader.h"
#include "engine/ui/UIEditIE.h"
#include "engine/ui/uiKeys.h"
#include "game/menu/menuNames.h"
#include "game/model/cPlayerList.h"

#include <cstring>

namespace {

constexpr int kNameKeyEscape = 27;
constexpr int kNameOkDrop = 25;        // OK sits this much lower without Cancel
constexpr int kNameFirstDelay = 800;   // ms
constexpr int kNameDelay = 200;        // ms
constexpr int kNameWarningDelay = 200; // ms
constexpr int kNameShow = 1;           // the buttons' actions
constexpr int kNameVanish = 2;

void nameShow(UIWnd* button)
{
    // Showing and vanishing go through the button's own actions, while nameHide sets the hidden
    // flag directly.
    if (button)
        button->Trigger(kNameShow, 0, 0);
}

void nameVanish(UIWnd* button)
{
    if (button)
        button->Trigger(kNameVanish, 0, 0);
}

void nameHide(UIWnd* window)
{
    if (window)
        window->SetHidden(true);
}

// OK shown and taking input again.
void nameShowOk(UIWnd* ok)
{
    if (!ok)
        return;
    // Undoes the UI_STATE_IGNORE that CheckText or a refused name put on OK; without it the button
    // would come back but take no input.
    ok->SetState(UI_STATE_NORMAL);
    nameShow(ok);
}

} // namespace

namespace Menu {

bool playerNameCharAllowed(int character)
{
    // The range test also keeps code 0 away from strchr, which would find the list's terminator.
    // Code 32 passes here and is refused by the list; 196 passes both and is allowed.
    if (character < 32 || character > 255 || character == 160 || character == 169)
        return false;
    static const char kRefused[] = " -@#$%^&*()_+=\\|/'\"]}[{:;~`<>.,?";
    return std::strchr(kRefused, character) == nullptr;
}

UIPlayerName* UIPlayerName::Create(cPlayerList* players, bool withCancel)
{
    auto* entry = new UIPlayerName();
    // The list and withCancel are set before Load, which lays out the buttons by withCancel.
    entry->players = players;
    entry->withCancel = withCancel ? 1 : 0;
    entry->Load(kPlayerNameFile, "Main");
    if (Core::gWndManager)
        Core::gWndManager->AddWindow(entry, kPlayerNameFile, 0, 0);
    return entry;
}

UIPlayerName::~UIPlayerName()
{
    // Counterpart of AddWindow in Create: the window withdraws its registration before it goes.
    if (Core::gWndManager)
        Core::gWndManager->RemoveWindow(this);
}

void UIPlayerName::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    UIWnd* ok = uiCreateChildFromIni(this, file, kOkChild, true);
    if (withCancel) {
        // The layout's height of Cancel is kept as the base for both its places: cancelY with OK
        // shown, 25 px higher without it.
        if (UIWnd* cancel = uiCreateChildFromIni(this, file, kCancelChild, true))
            cancelY = cancel->m_y;
    } else if (ok) {
        ok->MoveBy(0, kNameOkDrop);
    }
    nameHide(uiCreateChildFromIni(this, file, "Warning", true));
    for (const char* child : {"Str", kEditChild, "Back"})
        uiCreateChildFromIni(this, file, child, true);
    // The players list takes names of at most 8 characters: so does the box.
    if (auto* edit = dynamic_cast<UIEditIE*>(FindChild(kEditChild)))
        if (edit->m_maxLength > kMaxPlayerNameLength + 1)
            edit->m_maxLength = kMaxPlayerNameLength + 1;
    FocusEdit();
    StartAppear();
    ShiftToScreen();
}

void UIPlayerName::FocusEdit()
{
    // The focus is a child index, so the edit box is looked up by position. If there is no edit
    // box no child matches and the focus stays where it was.
    UIWnd* edit = FindChild(kEditChild);
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        if (child == edit)
            m_focus = static_cast<int8_t>(i);
}

bool UIPlayerName::OkShows()
{
    const UIWnd* ok = FindChild(kOkChild);
    // Both tests are needed: CheckText sets UI_STATE_IGNORE before OK starts to vanish, so for a
    // while it may still be visible but must not answer Enter.
    return ok && !ok->IsHidden() && ok->GetState() != UI_STATE_IGNORE;
}

int UIPlayerName::OnPress(int code, int point)
{
    if (code == UI_KEY_ENTER && OkShows()) {
        PressChild(kOkChild);
        return 1;
    }
    if (code == kNameKeyEscape && PressChild(kCancelChild))
        return 1;
    // Only marks the text; the check waits for the next Update, after the edit box has had the
    // key.
    if (code == UI_KEY_DELETE)
        textChanged = 1;
    return UIWnd::OnPress(code, point);
}

int UIPlayerName::OnChar(int character, int lParam)
{
    // Set even for a refused code, so a control code such as 8 still leads to a check. The refused
    // character is reported as handled and doesn't reach the edit box.
    textChanged = 1;
    if (!playerNameCharAllowed(character))
        return 1;
    UIWnd* edit = FindChild(kEditChild);
    return edit ? edit->OnChar(character, lParam) : 0;
}

int UIPlayerName::OnMouseMove(int buttons, int point)
{
    const int answer = UIDialog::OnMouseMove(buttons, point);
    // Without this a pointer off all children would leave no focused child, and keys passed on by
    // OnPress would have no edit box to go to.
    if (!GetFocusedChild())
        FocusEdit();
    return answer;
}

int UIPlayerName::OnCommand(UIWnd* sender)
{
    if (menuNamed(sender, kOkChild)) {
        // A second OK while the dialog closes is swallowed; otherwise the name just added would be
        // offered to the list again.
        if (state == DialogClosing)
            return 1;
        UIWnd* edit = FindChild(kEditChild);
        const char16_t* name = edit ? edit->GetText() : u"";
        // An empty name or a missing list stops before AddPlayer. After success the name is made
        // current first and saved second, so the saved list includes the choice. On refusal OK is
        // disabled and hidden, and the dialog stays open.
        if (name[0] && players && players->AddPlayer(name)) {
            players->SelectByName(name);
            players->Save();
            Close(sender);
        } else {
            sender->SetState(UI_STATE_IGNORE);
            nameHide(sender);
        }
        return 1;
    }
    if (menuNamed(sender, kCancelChild)) {
        Close(sender);
        return 1;
    }
    return UIDialog::OnCommand(sender);
}

// Decides the look for the current text in two steps: buttons that must go are sent away now and
// phase is set, then OnPhaseTimer brings back the right ones once the delay is over. That gives a
// button time to vanish before it reappears elsewhere.
void UIPlayerName::CheckText()
{
    textChanged = 0;
    UIWnd* ok = FindChild(kOkChild);
    UIWnd* cancel = FindChild(kCancelChild);
    UIWnd* warning = FindChild("Warning");
    UIWnd* edit = FindChild(kEditChild);
    const char16_t* text = edit ? edit->GetText() : u"";
    const bool first = firstCheck != 0;
    firstCheck = 0;

    if (!text[0]) {
        // Further checks of a text that is still empty skip this, so Cancel doesn't vanish and
        // return each time.
        if (phase != NamePhaseEmpty) {
            // On the first check the buttons have not been seen yet, so they are hidden directly
            // and wait 800 ms; later they vanish by their action and wait 200 ms.
            if (first) {
                nameHide(ok);
                nameHide(cancel);
                phaseTimer.SetPeriod(kNameFirstDelay);
            } else {
                if (ok)
                    ok->SetState(UI_STATE_IGNORE);
                nameVanish(ok);
                nameVanish(cancel);
                phaseTimer.SetPeriod(kNameDelay);
            }
            // With no Cancel there is no button to bring back for an empty text, so no timer is
            // started.
            if (withCancel) {
                phaseTimer.Restart();
                phase = NamePhaseEmpty;
            }
        }
        nameHide(warning);
        return;
    }

    // FindPlayer gives a negative index for an unknown name, so 0 and up means the name is taken.
    if (players && players->FindPlayer(text) >= 0) {
        if (ok)
            ok->SetState(UI_STATE_IGNORE);
        nameVanish(ok);
        nameVanish(cancel);
        phase = NamePhaseExists;
        phaseTimer.SetPeriod(kNameDelay);
        phaseTimer.Restart();
        return;
    }

    // The text has just changed from a taken name to a free one: the warning goes first and the
    // buttons follow after the delay.
    if (warning && !warning->IsHidden()) {
        nameHide(warning);
        phaseTimer.SetPeriod(kNameDelay);
        phaseTimer.Restart();
        phase = withCancel ? NamePhaseNewWithCancel : NamePhaseNew;
        return;
    }
    // OK already takes input, or its return is already timed. Going on would restart the delay
    // with each typed letter.
    if ((ok && ok->GetState() != UI_STATE_IGNORE) || phase == NamePhaseNewWithCancel)
        return;
    if (!withCancel) {
        nameShowOk(ok);
        return;
    }
    // Cancel stands at the higher place used for an empty text, so it vanishes before the timer
    // moves it down and shows it together with OK.
    nameVanish(cancel);
    phase = NamePhaseNewWithCancel;
    phaseTimer.SetPeriod(kNameDelay);
    phaseTimer.Restart();
}

void UIPlayerName::OnPhaseTimer()
{
    UIWnd* ok = FindChild(kOkChild);
    UIWnd* cancel = FindChild(kCancelChild);
    switch (phase) {
    case NamePhaseNewWithCancel:
        if (cancel) {
            cancel->SetPos(cancel->m_x, cancelY);
            nameShow(cancel);
        }
        nameShowOk(ok);
        break;
    case NamePhaseEmpty:
        if (cancel) {
            // With cancelY at 300, Cancel stands at 275 while the text is empty and returns to 300
            // once OK is shown again.
            cancel->SetPos(cancel->m_x, cancelY - kNameOkDrop);
            nameShow(cancel);
        }
        break;
    case NamePhaseNew:
        nameShowOk(ok);
        break;
    case NamePhaseExists:
        if (UIWnd* warning = FindChild("Warning"))
            warning->Trigger(kNameWarningDelay, 0, 0);
        break;
    default:
        break;
    }
}

int UIPlayerName::Update(int ms)
{
    // textChanged starts at 1, so the first update makes the first check. The check comes before
    // the timer so that the timer acts on the phase just chosen.
    if (textChanged)
        CheckText();
    if (phaseTimer.Update(ms))
        OnPhaseTimer();
    return UIDialog::Update(ms);
}

} // namespace Menu
