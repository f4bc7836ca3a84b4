// The achievements book.
#include "game/menu/UIBook.h"

#include "core/ui/UIScrollWnd.h"
#include "core/ui/uiLoader.h"
#include "game/menu/menuNames.h"
#include "game/model/cAchievements.h"
#include "game/model/cProfile.h"

#include <algorithm>

namespace {

// The shown copy of the achievements: the running list's, or every entry not yet reached.
Game::cAchievementList bookCopyAchievements()
{
    Game::cAchievementList list;
    if (gAchievements) {
        gAchievements->CopyTo(list);
        return list;
    }
    // Without a running list each target is set to 1, so an entry whose progress is 0 is below it
    // and Load gives it the grey pad.
    for (int i = 0; i < Game::kAchievementCount; ++i) {
        list.At(static_cast<unsigned>(i)).index = i;
        list.At(static_cast<unsigned>(i)).valueToAchieve = 1;
    }
    return list;
}

bool bookIsAnswer(const UIWnd* sender)
{
    return Menu::menuNamed(sender, "DialogYes") || Menu::menuNamed(sender, "DialogNo") ||
           Menu::menuNamed(sender, "DialogCancel");
}

} // namespace

namespace Menu {

UIBook* UIBook::Create()
{
    auto* book = new UIBook();
    book->Load(kBookFile, "Main");
    return book;
}

void UIBook::Load(const char* file, const char* section)
{
    LoadLayout(file, section, "");

    Game::cAchievementList list = bookCopyAchievements();
    const int completed = gAchievements ? gAchievements->completed : 0;
    std::vector<Game::cAchievementEntry> sorted;
    for (int i = 0; i < Game::kAchievementCount; ++i)
        sorted.push_back(list.At(static_cast<unsigned>(i)));
    // The sort must be stable, because entries with equal orders have to keep their index order:
    // orders 0, 2, 0, 1 at indices 0 to 3 come out as indices 1, 3, 0, 2.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Game::cAchievementEntry& a, const Game::cAchievementEntry& b) {
                         return a.order > b.order;
                     });
    cProfile::Instance();

    uiCreateChildFromIni(this, file, "AchClose", true);
    scrollBar = uiCreateChildFromIni(this, file, "ScrollBar", true);
    if (scrollBar)
        scrollBar->SetValue(1.0f);
    if (UIWnd* count = uiCreateChildFromIni(this, file, "Count", true))
        count->SetTextF("%d/%d", completed, Game::kAchievementCount);
    // Both counts are cast before dividing, since integer division would give 0 until the last
    // achievement: 44 of 89 gives about 0.49.
    if (UIWnd* bar = uiCreateChildFromIni(this, file, "ProgressBar", true))
        bar->SetValue(static_cast<float>(completed) / static_cast<float>(Game::kAchievementCount));
    uiCreateChildFromIni(this, file, "Title", true);
    uiCreateChildFromIni(this, file, "Front", true);
    // The cast gives null when the created window is not a scroll window; the list is then left
    // out and the rest of the book is still built.
    scrollFrame =
        dynamic_cast<Core::UIScrollWnd*>(uiCreateChildFromIni(this, file, "ScrollFrame", true));

    if (scrollFrame) {
        int contentHeight = kBookContentTop;
        for (int m = 0; m < Game::kAchievementCount; ++m) {
            const Game::cAchievementEntry& entry = sorted[static_cast<size_t>(m)];
            const char* padSection =
                entry.progress < entry.valueToAchieve ? "AchPadGray" : "AchPad";
            UIWnd* pad = uiCreateChildFromIni(scrollFrame, file, padSection, true);
            if (!pad)
                continue;
            UIWnd* text = uiCreateChildFromIni(pad, file, "AchText", true);
            if (!text)
                continue;
            text->SetText(entry.text.c_str());
            // The slot comes from m, not from the number of pads made, so a pad that could not be
            // created leaves its place empty. m = 5 moves one pad width right and two pad heights
            // down.
            pad->MoveBy(m % 2 ? pad->m_xs : 0, (m / 2) * pad->m_ys);
            // Only the left pad of a row adds height: 89 entries make 45 rows.
            if (m % 2 == 0)
                contentHeight += pad->m_ys;
        }
        scrollFrame->SetContentSize(scrollFrame->m_xs, contentHeight);
    }

    uiCreateChildFromIni(this, file, "Frame", true);
    SetName("Book");
    ShiftToScreen();
}

int UIBook::OnMouseMove(int buttons, int point)
{
    TrackMouse(point);
    return UIDialog::OnMouseMove(buttons, point);
}

int UIBook::OnCommand(UIWnd* sender)
{
    if (menuNamed(sender, "AchClose")) {
        Close(sender);
        // The owner may delete the book during this call, so no member may be used after it.
        return UIWnd::OnCommand(sender);
    }
    // The null check keeps a null sender from matching a missing list.
    if (sender && sender == scrollFrame && scrollBar)
        scrollBar->SetValue(scrollFrame->GetValue());
    return UIDialog::OnCommand(sender);
}

int UIBook::OnNotify(UIWnd* sender, int code)
{
    // The other direction of the link; the notice ends here even when there is no list to move.
    if (sender && sender == scrollBar) {
        if (scrollFrame)
            scrollFrame->SetValue(scrollBar->GetValue());
        return 1;
    }
    if (bookIsAnswer(sender)) {
        Close(sender);
        return 1;
    }
    (void)code;
    return UIWnd::OnCommand(sender);
}

} // namespace Menu
