// The level map's info panels' shared parts.
#include "game/menu/menuInfoPanel.h"

#include "core/util/gameScreen.h"
#include "engine/ui/UIWnd.h"

#include <cmath>

namespace Menu {

namespace {

constexpr int kFadeMs = 500;
constexpr int kScreenMargin = 20;

} // namespace

void menuInfoFadeIn(Core::cTimedValue& fade)
{
    fade.Setup(kFadeMs, 0.0f, 255.0f);
    fade.timer.Restart();
}

void menuInfoFadeOut(UIWnd* panel, Core::cTimedValue& fade)
{
    if (panel->IsHidden())
        return;
    // A stopped fade is drawn at 255 by menuInfoApplyAlpha, so the fade-out starts there and takes
    // the full time.
    if (fade.timer.IsStopped()) {
        fade.Setup(kFadeMs, 255.0f, 0.0f);
    } else {
        // A running fade turns back from its current value, so the alpha does not jump. At
        // progress 0.4 the way back takes 0.4 * 500 = 200 ms.
        const int run = static_cast<int>(fade.timer.GetProgress() * kFadeMs);
        fade.Setup(run, fade.current, 0.0f);
    }
    fade.timer.Restart();
}

void menuInfoFadeUpdate(UIWnd* panel, Core::cTimedValue& fade, int ms)
{
    // Both directions end here: a fade-in ends at 255 and stays shown, a fade-out ends at 0 and
    // hides the panel.
    if (fade.UpdateOnce(ms) && fade.current < 10.0f)
        panel->SetHidden(true);
}

void menuInfoPlace(UIWnd* panel, int x, int y, int lift)
{
    if (y < 100)
        y += 40;
    y -= lift;
    // With a screen 1024 wide and a panel of 300, right is 1024 - 320 = 704, so x 800 becomes 704.
    // The left margin is tested last and wins when the panel is too wide for both.
    const int right = gameScreenWidth() - (panel->m_xs + kScreenMargin);
    if (x > right)
        x = right;
    if (x < kScreenMargin)
        x = kScreenMargin;
    // Children keep screen positions of their own, so the change is taken before the panel's old
    // position is overwritten.
    const int dx = x - panel->m_x, dy = y - panel->m_y;
    for (int i = 0; i < panel->GetChildCount(); ++i) {
        UIWnd* const child = panel->ChildAt(i);
        child->MoveBy(dx, dy);
        child->SetHidden(false);
    }
    panel->m_x = static_cast<int16_t>(x);
    panel->m_y = static_cast<int16_t>(y);
    panel->SetHidden(false);
}

void menuInfoApplyAlpha(UIWnd* panel, const Core::cTimedValue& fade)
{
    const int alpha = fade.timer.IsStopped() ? 255 : static_cast<int>(std::lround(fade.current));
    // Clamped to 0..255 before the shift into the top byte; the mask keeps the colour's lower 24
    // bits.
    const uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha)) << 24;
    panel->m_color = (panel->m_color & 0x00FFFFFFu) | a;
    for (int i = 0; i < panel->GetChildCount(); ++i) {
        UIWnd* const child = panel->ChildAt(i);
        child->SetColor((child->GetColor() & 0x00FFFFFFu) | a);
    }
}

} // namespace Menu
