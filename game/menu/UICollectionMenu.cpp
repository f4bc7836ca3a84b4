// The collection screen.
#include "game/menu/UICollectionMenu.h"
#include "game/menu/UIDialog.h"

#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/base/logMessage.h"
#include "engine/base/strText.h"

#include <string>

namespace {

// Shows the collection page and, after a delay, reveals one item on it. SetItem chooses the item
// and Restart shows the page with every item transparent and starts the timer; Update makes the
// chosen item opaque when the timer fires. "Continue" and Esc both end in Report, which tells the
// parent and hides the screen.
constexpr int kCollectionKeyEscape = 27;

bool collectionIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

void collectionSetAlpha(UIWnd* window, int alpha)
{
    if (window)
        window->SetAlpha(alpha);
}

} // namespace

namespace Menu {

void UICollectionMenu::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    uiCreateChildFromIni(this, file, "Continue", false);
    // The file counts items from 1 and the arrays from 0: pictures[0] holds "CollectionImage1" and
    // pictures[8] "CollectionImage9".
    for (int i = 0; i < kCollectionItems; ++i) {
        const std::string number = std::to_string(i + 1);
        pictures[i] = uiCreateChildFromIni(this, file, ("CollectionImage" + number).c_str(), false);
        hints[i] = uiCreateChildFromIni(this, file, ("CollectionHint" + number).c_str(), false);
        titles[i] = uiCreateChildFromIni(this, file, ("CollectionTitle" + number).c_str(), false);
    }
    uiCreateChildFromIni(this, file, "Back", false);
    SetName("CollectionMenu");
    MoveBy(gameSideOffset(), 0);
}

void UICollectionMenu::SetItem(int index)
{
    if (index < 0 || index >= kCollectionItems) {
        logMessage(0, "collection screen: item %d is not 0..8; nothing is revealed\n", index);
        // Index 9 is stored as -1, which fails the range test in Update, so the page stays without
        // an item when the timer fires.
        index = -1;
    }
    item = index;
}

void UICollectionMenu::Restart()
{
    SetHidden(false);
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        child->Restart();
    // This follows the children's own Restart, so the items end up transparent whatever that call
    // does to their alpha.
    for (int i = 0; i < kCollectionItems; ++i) {
        collectionSetAlpha(pictures[i], 0);
        collectionSetAlpha(hints[i], 0);
        collectionSetAlpha(titles[i], 0);
    }
    revealTimer.SetPeriod(kCollectionRevealMs);
    revealTimer.Restart();
}

int UICollectionMenu::Update(int ms)
{
    if (IsHidden())
        return 0;
    // The range is tested again because item is a public field and indexes three arrays. While the
    // screen is hidden the timer does not advance.
    if (revealTimer.Update(ms) && item >= 0 && item < kCollectionItems) {
        collectionSetAlpha(titles[item], 255);
        collectionSetAlpha(hints[item], 255);
        collectionSetAlpha(pictures[item], 255);
    }
    return UIWnd::Update(ms);
}

void UICollectionMenu::Report()
{
    // The parent hears of the closing while the screen is still visible. Hiding it afterwards
    // makes the callers' IsHidden tests reject a second report.
    if (m_parent)
        m_parent->OnCommand(this);
    SetHidden(true);
}

int UICollectionMenu::OnCommand(UIWnd* sender)
{
    if (collectionIs(sender, "Continue") && !IsHidden())
        Report();
    return UIWnd::OnCommand(sender);
}

int UICollectionMenu::OnPress(int code, int point)
{
    const int answer = UIWnd::OnPress(code, point);
    // The children have had the key already; if one of them closed the screen, the hidden test
    // keeps Esc from reporting again.
    if (code == kCollectionKeyEscape && !IsHidden()) {
        Report();
        return 1;
    }
    return answer;
}

int UICollectionMenu::OnRelease(int code, int point)
{
    return UIWnd::OnRelease(code, point);
}

int UICollectionMenu::OnMouseMove(int buttons, int point)
{
    if (IsHidden())
        return 0;
    menuTrackPointer(this, buttons, point);
    return UIWnd::OnMouseMove(buttons, point);
}

int UICollectionMenu::Draw()
{
    if (IsHidden())
        return 0;
    return UIWnd::Draw();
}

} // namespace Menu
