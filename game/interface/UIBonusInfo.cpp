// The bonus panel's hint window and its fade.
#include "game/interface/UIBonusInfo.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "engine/config/iniApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTextsFile = "data/translation.ini";
constexpr int kHintMinX = 5;
constexpr int kHintGapY = 10;
// Show fades towards 255 and Hide towards 0, so this bound only has to tell a finished fade-out
// from a finished fade-in.
constexpr float kHiddenBelow = 10.0f;

} // namespace

namespace Interface {

UIBonusInfo::UIBonusInfo()
{
    alpha.timer.flags = Core::TIMER_STOPPED;
}

void UIBonusInfo::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    uiCreateChildFromIni(this, file, "Text", true);
    if (UIWnd* frame = uiCreateChildFromIni(this, file, "Frame", true)) {
        frame->m_xs = m_xs;
        frame->m_ys = m_ys;
    }
}

int UIBonusInfo::OnPress(int, int)
{
    return 0;
}

int UIBonusInfo::OnRelease(int, int)
{
    return 0;
}

int UIBonusInfo::OnMouseMove(int, int)
{
    return 0;
}

void UIBonusInfo::Show(const char* name, int x, int y)
{
    if (!name || !name[0])
        return;
    const char* key = iniGetString(kHintsFile, name, "name", "");
    if (!key || !key[0])
        return;
    // Both lookups come first, so a name without a hint leaves the current text, fade and position
    // as they are.
    alpha.Setup(kFadeMs, 0.0f, 255.0f);
    alpha.Restart();
    if (UIWnd* text = FindChild("Text"))
        text->SetText(iniGetGlobalWideString(kTextsFile, key));
    // With a width of 200, x = 60 gives 60 - 100 = -40, which is raised to 5; there is no matching
    // limit on the right.
    uiMoveTo(this, gPoint{std::max(kHintMinX, x - m_xs / 2), y - m_ys - kHintGapY});
    SetHidden(false);
}

void UIBonusInfo::Hide()
{
    // Callers may repeat this on every mouse move: a fade-out already running has the end value 0,
    // so neither branch restarts it.
    if (alpha.timer.IsStopped()) {
        alpha.Setup(kFadeMs, 255.0f, 0.0f);
        alpha.Restart();
    } else if (alpha.end == 255.0f) {
        // Back from the alpha reached, over the time the fade-in has run.
        const int32_t spent =
            static_cast<int32_t>(alpha.timer.GetProgress() * static_cast<float>(kFadeMs));
        // A hide after 200 of the 500 ms has progress 0.4, so the way back takes 200 ms.
        alpha.Setup(spent, alpha.current, 0.0f);
        alpha.Restart();
    }
}

int UIBonusInfo::Update(int ms)
{
    // The window has to hide in the same update that ends the fade-out, because Alpha answers 255
    // once the timer is stopped.
    if (!alpha.timer.IsStopped() && alpha.UpdateOnce(ms) && alpha.end < kHiddenBelow)
        SetHidden(true);
    return UIWnd::Update(ms);
}

int UIBonusInfo::Alpha() const
{
    return alpha.timer.IsStopped() ? 255 : static_cast<int>(std::lround(alpha.current));
}

int UIBonusInfo::Draw()
{
    if (IsHidden())
        return 0;
    SetAlpha(Alpha());
    return UIWnd::Draw();
}

} // namespace Interface
