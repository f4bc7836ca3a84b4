// The in-level interface root: pause, menus, result screens, commands, input, the panels' boxes
// and events.
#include "engine/base/strText.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIAchievementInterface.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UILoseScreen.h"
#include "game/interface/cGameCursor.h"
#include "game/interface/tooltipPlace.h"
#include "game/menu/UICollectionMenu.h"
#include "game/rules/cEventRegistry.h"

#include <cstdlib>

namespace {

// The panels HitTest asks, in order.
constexpr const char* kInterfaceHitPanels[] = {Interface::UIInterface::kTimePanel,
                                               Interface::UIInterface::kBonusPanel,
                                               "ResourceInterface",
                                               Interface::UIInterface::kTaskPanel,
                                               "Menu",
                                               Interface::UIAchievementInterface::kName};

// The window's box when it is shown and not empty; whether it was written.
bool interfaceBoxOf(UIWnd* window, Icon::sScreenBox* box)
{
    // A zero size means nothing to keep clear of. Negative sizes are accepted and made positive,
    // so a width of -40 gives a box 40 wide. On false the caller's box is left as it was.
    if (!window || window->IsHidden() || window->m_xs == 0 || window->m_ys == 0)
        return false;
    *box =
        Icon::sScreenBox{window->m_x, window->m_y, std::abs(window->m_xs), std::abs(window->m_ys)};
    return true;
}

bool interfaceIs(UIWnd* sender, const char* name)
{
    // A null sender matches no name, and letter case is ignored.
    return sender && strCompareNoCase(sender->GetName(), name) == 0;
}

} // namespace

namespace Interface {

bool UIInterface::IsDialogOpen() const
{
    // resultShown must be tested by itself, because the result screens set paused back to false
    // while play is still stopped.
    return paused || gameMenuOpen || collectionMenuOpen || resultShown;
}

// ---- Pause ---------------------------------------------------------------------------------------

void UIInterface::PostPauseEvent(int value)
{
    // With no registry the resource counters are not told either.
    if (!gEventRegistry)
        return;
    Game::cEvent event(GameEvent::InputLock);
    event.param0 = value;
    gEventRegistry->Notify(event);
    // The counters get the event by a direct call on top of the notification. The cast is needed
    // because FindChild returns a plain window, which has no OnEvent.
    if (UIWnd* counters = FindChild("ResourceInterface"))
        if (auto* observer = dynamic_cast<Game::cObserver*>(counters))
            observer->OnEvent(event);
}

void UIInterface::SetPaused(bool pause, bool fade)
{
    // Set first, so that whatever is called below already sees the new value.
    paused = pause;
    // Without fade the veil keeps its present state, dimmed or not.
    if (fade)
        if (UIWnd* veil = FindChild("Fade"))
            veil->Trigger(pause ? 1 : 0, pause ? 1 : 0, 0);
    if (gGameCursor) {
        if (pause)
            gGameCursor->Park();
        else
            gGameCursor->Unpark();
    }
    // A move to point 0 with no buttons makes the bonus panel drop its open hint, which would
    // otherwise stay up through the pause.
    if (UIWnd* bonuses = FindChild(Interface::UIInterface::kBonusPanel))
        bonuses->OnMouseMove(0, 0);
    PostPauseEvent(pause ? 1 : 0);
}

void UIInterface::OpenGameMenu()
{
    // An open collection menu is caught by paused, which OpenCollectionMenu sets.
    if (gameMenuOpen || paused || resultShown)
        return;
    if (UIWnd* menu = FindChild("GameMenu")) {
        menu->Restart();
        FocusOn(menu);
    }
    gameMenuOpen = true;
    SetPaused(true, true);
}

void UIInterface::OpenCollectionMenu(int item)
{
    if (gameMenuOpen || paused || resultShown)
        return;
    UIWnd* collection = FindChild("CollectionMenu");
    // Tested before a flag changes: without the window no "CollectionMenu" command would come back
    // to end the pause.
    if (!collection)
        return;
    collectionItem = item;
    if (auto* screen = dynamic_cast<Menu::UICollectionMenu*>(collection))
        screen->SetItem(item);
    // The item is set before the restart, and the restart comes before FocusOn, whose mouse move
    // needs the window already showing.
    collection->Restart();
    FocusOn(collection);
    collectionMenuOpen = true;
    SetPaused(true, true);
}

// ---- Result screens and panels --------------------------------------------------------------------

void UIInterface::ShowStatistics(int level, int highestLevel, const char* name,
                                 const Game::cLevelResult* result, cProfile* profile)
{
    if (auto* statistics = dynamic_cast<UILevelStatistics*>(FindChild(UILevelStatistics::kName))) {
        // With a null result the old layout stays, yet the focus, the pause and resultShown are
        // still set.
        if (result)
            statistics->Layout(level, highestLevel, name, *result, profile);
        FocusOn(statistics);
    }
    SetPaused(true, true);
    // SetPaused has dimmed the screen and posted the pause. resultShown now keeps play stopped,
    // and paused is lowered so that HitTest and OnMouseMove do not claim all input for the root.
    resultShown = true;
    paused = false;
}

void UIInterface::ShowLoseScreen(const char* name)
{
    if (auto* lose = dynamic_cast<UILoseScreen*>(FindChild(UILoseScreen::kName))) {
        lose->Show(name ? name : "");
        FocusOn(lose);
    }
    SetPaused(true, true);
    // The same handover as in ShowStatistics: resultShown stays set after paused is lowered.
    resultShown = true;
    paused = false;
}

void UIInterface::ShowAchievementPanel()
{
    if (UIWnd* panel = FindChild(Interface::UIAchievementInterface::kName))
        panel->SetHidden(false);
}

void UIInterface::ShowLevelUp()
{
    ++levelUpShown;
    if (UIWnd* levelUp = FindChild("LevelUp"))
        levelUp->Restart();
}

void UIInterface::ApplyMessage()
{
    UIWnd* message = FindChild("Message");
    // While the message's focus is not 0 its visibility is left alone; the flags keep the wish for
    // the next call. With the message wanted, opening a tip hides it and closing the tip brings it
    // back, as messageWanted is not touched by tips.
    if (message && message->GetFocus() == 0)
        message->SetHidden(!(messageWanted && !tipShown && !questShown));
}

void UIInterface::SetMessageVisible(bool wanted)
{
    messageWanted = wanted;
    ApplyMessage();
}

void UIInterface::SetQuestShown(bool shown)
{
    questShown = shown;
    ApplyMessage();
}

void UIInterface::CloseBook()
{
    if (UIWnd* book = FindChild("Book"))
        RemoveChild(book);
    if (UIWnd* button = FindChild("BookButton"))
        button->SetState(UI_STATE_NORMAL);
    // From here on the steps are those of SetPaused(false, false), so the veil is not undimmed.
    paused = false;
    if (gGameCursor)
        gGameCursor->Unpark();
    if (UIWnd* bonuses = FindChild(Interface::UIInterface::kBonusPanel))
        bonuses->OnMouseMove(0, 0);
    PostPauseEvent(0);
}

// The child must not be null, as it is used without a test; the callers check it first. SetFocus
// takes an index, so the child's place in the list is looked up.
void UIInterface::FocusOn(UIWnd* child)
{
    for (int i = 0; UIWnd* entry = ChildAt(i); ++i)
        if (entry == child)
            SetFocus(i, 1);
    // Hidden, the window took no moves: its buttons follow the pointer from where it is now.
    if (gGameCursor)
        child->OnMouseMove(0, uiMakePoint(gGameCursor->x, gGameCursor->y));
}

// ---- Window operations ----------------------------------------------------------------------------

int UIInterface::OnCommand(UIWnd* sender)
{
    if (interfaceIs(sender, "GameMenu")) {
        gameMenuOpen = false;
        // The flag is cleared before SetPaused, so listeners told of the resume find the menu
        // closed.
        SetPaused(false, true);
    } else if (interfaceIs(sender, "CollectionMenu")) {
        collectionMenuOpen = false;
        SetPaused(false, true);
    } else if (interfaceIs(sender, "Menu")) {
        if (!paused)
            OpenGameMenu();
    } else if (interfaceIs(sender, "BookClose")) {
        CloseBook();
        // This branch ends here; the others go on to the base handling below.
        return 1;
    } else if (interfaceIs(sender, UILevelStatistics::kOkChild) ||
               interfaceIs(sender, UILevelStatistics::kRestartChild)) {
        // UILevelStatistics::Close passes its button to the parent, which brings it here. This
        // undims the screen and posts the resume, and clearing resultShown lets IsDialogOpen go
        // false.
        SetPaused(false, true);
        if (UIWnd* statistics = FindChild(UILevelStatistics::kName))
            statistics->SetHidden(true);
        resultShown = false;
    }
    return UIWnd::OnCommand(sender);
}

bool UIInterface::HitTest(int px, int py)
{
    // The root claims the whole screen, so presses do not fall through to the level. The
    // collection menu needs no test of its own, as it opens with paused set.
    if (paused || gameMenuOpen)
        return true;
    for (const char* name : kInterfaceHitPanels) {
        UIWnd* panel = FindChild(name);
        if (panel && panel->HitTest(px, py))
            return true;
    }
    return false;
}

int UIInterface::PanelBoxes(Icon::sScreenBox* boxes, int max)
{
    int count = 0;
    const auto add = [&](UIWnd* panel) {
        if (!panel || panel->IsHidden())
            return;
        bool childShown = false;
        // The count is tested before the box is written, so no more than max boxes are filled. A
        // panel with two visible children gives two boxes and not its own; one with none gives its
        // own.
        for (int i = 0; UIWnd* child = panel->ChildAt(i); ++i)
            if (count < max && interfaceBoxOf(child, &boxes[count])) {
                ++count;
                childShown = true;
            }
        if (!childShown && count < max && interfaceBoxOf(panel, &boxes[count]))
            ++count;
    };
    for (const char* name : kInterfaceHitPanels)
        add(FindChild(name));
    // Asked apart, because the title is not among the panels HitTest goes through.
    add(FindChild(kLevelTitle));
    return count;
}

int UIInterface::OnMouseMove(int buttons, int point)
{
    const int px = uiPointX(point), py = uiPointY(point);
    int hit = -1;
    // The search stops at the first child hit, so where windows overlap the one added earlier
    // takes the focus. Children in the ignore state are passed over.
    for (int i = 0; UIWnd* child = ChildAt(i); ++i) {
        if (child->GetState() != UI_STATE_IGNORE && child->HitTest(px, py)) {
            hit = i;
            break;
        }
    }
    if (hit >= 0)
        SetFocus(hit, 1);
    else
        m_focus = -1;
    if (UIWnd* focused = GetFocusedChild()) {
        if (!focused->HitTest(px, py) && focused->GetState() == UI_STATE_PRESS)
            focused->SetState(UI_STATE_ACTIVE);
        focused->OnMouseMove(buttons, point);
    }
    // Takes the highlight off children the pointer has left. A pressed child is not touched here.
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        if (child->GetState() == UI_STATE_ACTIVE && !child->HitTest(px, py))
            child->SetState(UI_STATE_NORMAL);
    // While a result screen shows, paused is false, so moves still go on to the base.
    if (paused || gameMenuOpen || collectionMenuOpen)
        return 1;
    return UIWnd::OnMouseMove(buttons, point);
}

int UIInterface::Draw()
{
    // While the book is a child nothing else of the interface is drawn.
    if (UIWnd* book = FindChild("Book"))
        return book->Draw();
    return UIWnd::Draw();
}

void UIInterface::OnEvent(const Game::cEvent& event)
{
    // The panels registered as child observers handle the event before the root changes its own
    // flags.
    Game::cObserver::OnEvent(event);
    switch (event.type) {
    case GameEvent::FirstWorkerFree:
        messageWanted = true;
        ApplyMessage();
        break;
    case GameEvent::LevelTimerStarted:
        // The level is running, so the start message is no longer wanted, and the time bar ends
        // its opening fill.
        messageWanted = false;
        ApplyMessage();
        if (auto* timeBar =
                dynamic_cast<UIGameTimeInterface*>(FindChild(Interface::UIInterface::kTimePanel)))
            timeBar->EndStartFill();
        break;
    case GameEvent::TipShown:
        tipShown = true;
        ApplyMessage();
        break;
    case GameEvent::TipClosed:
        tipShown = false;
        ApplyMessage();
        break;
    default:
        break;
    }
}

} // namespace Interface
