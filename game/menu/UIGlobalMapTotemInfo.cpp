// The level map's level info panel.
#include "game/menu/UIGlobalMapTotemInfo.h"

#include "core/ui/uiLoader.h"
#include "game/menu/menuInfoPanel.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

#include <algorithm>
#include <cstdio>

namespace Menu {

namespace {

// Fills and fades the panel that describes one level. Show stores the values and lays out the
// children for them, Update advances the fade, and Draw writes the numbers and applies the fade's
// alpha before the windows are drawn. Load has to come first, because Show derives the frame
// height from the panel size set there.
constexpr int kNoTimeShorter = 20;
constexpr int kFirstBonusLabel = 46;
constexpr int kBonusStars[5] = {30, 60, 90, 120, 147};

} // namespace

void UIGlobalMapTotemInfo::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    for (const char* name :
         {"LevelName", "Stars", "StarsNum", "Time", "TimeNum", "Scores", "ScoresNum"})
        uiCreateChildFromIni(this, file, name, true);
    if (UIWnd* frame = uiCreateChildFromIni(this, file, "Frame", false)) {
        // The panel takes over the frame's size, which the level map uses to place the panel over
        // a button.
        m_xs = frame->m_xs;
        m_ys = frame->m_ys;
    }
}

void UIGlobalMapTotemInfo::Show(int levelLabel, int score, int time, int x, int y)
{
    label = levelLabel;
    bestScore = score;
    bestTime = time;
    menuInfoFadeIn(fade);
    if (UIWnd* name = FindChild("LevelName")) {
        name->SetText(gameLevelTitle(levelLabel));
        name->m_yalign = -1;
    }
    menuInfoPlace(this, x, y, 0);
    for (const char* timeChild : {"Time", "TimeNum"})
        if (UIWnd* child = FindChild(timeChild))
            child->SetHidden(bestTime == 0);
    // Worked out from the panel's height, not the frame's current one, so repeated calls do not
    // shrink it further: a panel 120 high gives a frame of 100 without a time and 120 with one.
    if (UIWnd* frame = FindChild("Frame"))
        frame->m_ys = static_cast<int16_t>(bestTime == 0 ? m_ys - kNoTimeShorter : m_ys);
    const bool bonus = label >= kFirstBonusLabel && label < kFirstBonusLabel + 5;
    for (const char* starChild : {"Stars", "StarsNum"})
        if (UIWnd* child = FindChild(starChild))
            child->SetHidden(!bonus);
    if (bonus) {
        // Labels 46 to 50 map to indices 0 to 4, so label 48 needs 90 stars.
        const int need = kBonusStars[label - kFirstBonusLabel];
        // The count is capped at the need: 100 stars against 90 read "90/90".
        if (UIWnd* number = FindChild("StarsNum"))
            number->SetTextF("%d/%d", std::min(cProfile::Instance()->GetTotalStars(), need), need);
    }
    SetHidden(false);
}

void UIGlobalMapTotemInfo::Hide()
{
    menuInfoFadeOut(this, fade);
}

int UIGlobalMapTotemInfo::Update(int ms)
{
    menuInfoFadeUpdate(this, fade, ms);
    return UIWnd::Update(ms);
}

int UIGlobalMapTotemInfo::Draw()
{
    if (IsHidden())
        return 0;
    // The stored time is split by 60: 125 reads "02:05".
    if (UIWnd* time = FindChild("TimeNum"))
        time->SetTextF("%02d:%02d", bestTime / 60, bestTime % 60);
    if (UIWnd* score = FindChild("ScoresNum"))
        score->SetTextF("%d", bestScore);
    menuInfoApplyAlpha(this, fade);
    return UIWnd::Draw();
}

} // namespace Menu
