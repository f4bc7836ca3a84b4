// One resource counter: picture, amount, production text and hint.
#include "game/interface/UIResourceValue.h"

#include "core/ui/UIHint.h"
#include "core/ui/uiLoader.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

namespace {

// Draws one counter as a picture, an amount and a production text, each scaled by its own timer,
// with the hint on top. The constructor gives the timers their ranges, the trigger methods only
// start them, Update advances them and the drawing code reads the scale, or a resting one when a
// timer is stopped. The number on screen is the window's text, while value serves only to choose
// the pulse colour against cap, so whoever changes one has to change the other.
constexpr int32_t kBounceMs = 300;
constexpr int32_t kBouncePauseMs = 25;
constexpr int32_t kBounceRuns = 3;
constexpr float kBounceScale = 1.5f;
constexpr float kNumberPulseScale = 2.0f;
constexpr float kProductionScale = 0.8f;
constexpr float kProductionPulseFrom = 0.75f;
constexpr float kProductionPulseScale = 2.0f;
constexpr int kProductionDx = 10;
constexpr int kProductionDy = 1;

uint32_t resourceTint(uint32_t rgb, uint32_t windowColor)
{
    // Takes the alpha from the window and the colour from rgb: 0x000F9202 with a window colour of
    // 0x80FFFFFF gives 0x800F9202. The top byte of rgb must be zero, or its bits would be mixed
    // into the alpha.
    return (windowColor & 0xFF000000u) | rgb;
}

} // namespace

namespace Interface {

UIResourceValue::UIResourceValue()
{
    imageBounce.Setup(kBounceMs, 1.0f, kBounceScale, kBounceRuns, kBouncePauseMs);
    numberPulse.Setup(500, 1.0f, kNumberPulseScale);
    productionPulse.Setup(500, kProductionPulseFrom, kProductionPulseScale);
}

void UIResourceValue::Load(const char* file, const char* section)
{
    UIWndSprite::Load(file, section);
    numberX = Core::LimitCoord(iniGetInt(file, section, "numberX", 0));
    numberY = Core::LimitCoord(iniGetInt(file, section, "numberY", 0));
    imageX = Core::LimitCoord(iniGetInt(file, section, "imageX", 0));
    imageY = Core::LimitCoord(iniGetInt(file, section, "imageY", 0));
    // The hint has to be the first child, because Hint and Draw look for it at index 0.
    uiCreateChildFromIni(this, file, "Hint", true);
}

void UIResourceValue::Restart()
{
    // This overrides the window's virtual Restart, so code that restarts the counter through a
    // plain UIWnd pointer starts the pulse too.
    numberPulse.StartPulse(1.0f, kNumberPulseScale);
}

void UIResourceValue::Bounce()
{
    imageBounce.Restart();
}

void UIResourceValue::PulseProduction()
{
    productionPulse.StartPulse(kProductionPulseFrom, kProductionPulseScale);
}

void UIResourceValue::SetProduction(int32_t production)
{
    // A production of 0 gives "(+0)", which is still drawn; the text is empty only until the first
    // call.
    productionText.Format("(+%d)", production);
}

Core::UIHint* UIResourceValue::Hint()
{
    return dynamic_cast<Core::UIHint*>(ChildAt(0));
}

void UIResourceValue::ShowHint(const char16_t* text)
{
    if (Core::UIHint* hint = Hint())
        hint->Show(text);
}

void UIResourceValue::HideHint()
{
    // A hint already hidden or fading out is left alone: Hide would start its fade-out again.
    Core::UIHint* hint = Hint();
    if (hint && (hint->m_phase == Core::HINT_FADING_IN || hint->m_phase == Core::HINT_SHOWN))
        hint->Hide();
}

int UIResourceValue::Update(int ms)
{
    numberPulse.Update(ms);
    imageBounce.Update(ms);
    productionPulse.Update(ms);
    return UIWnd::Update(ms);
}

void UIResourceValue::DrawPicture()
{
    CBaseSprite* picture = nullptr;
    for (int i = 0; i < UI_SPRITE_SLOTS && !picture; ++i)
        picture = m_sprites[i];
    // A counter without a picture still draws its numbers, as Draw calls the two parts separately.
    if (!picture)
        return;
    const float scale = imageBounce.IsStopped() ? 1.0f : imageBounce.GetValue();
    const float w = static_cast<float>(picture->GetWidth()) * scale;
    const float h = static_cast<float>(picture->GetHeight()) * scale;
    const float cx = static_cast<float>(m_x + m_xs / 2 + imageX);
    const float cy = static_cast<float>(m_y + m_ys / 2 + imageY);
    // Half the scaled size is taken off the centre, so the picture grows evenly about it: 40 wide
    // at scale 1.5 becomes 60 wide and its left edge moves 10 to the left. The source rectangle
    // stays unscaled.
    grDrawSpriteF(fontTextState(), cx - w / 2, cy - h / 2, w, h, picture, 0, 0,
                  picture->GetWidth(), picture->GetHeight(), resourceTint(0x00FFFFFFu, m_color),
                  0);
}

void UIResourceValue::DrawNumbers()
{
    if (!m_font)
        return;
    const float left = static_cast<float>(m_x + numberX);
    const float middle = static_cast<float>(m_y + m_ys / 2 + numberY);
    const bool pulsing = IsPulsing();
    const float scale = pulsing ? numberPulse.GetValue() : 1.0f;
    // Reaching the cap counts as full: with a cap of 20, an amount of 19 pulses in the below-cap
    // colour and 20 in the other.
    const uint32_t colour = !pulsing ? m_color
                            : value < cap ? resourceTint(kBelowCapColor, m_color)
                                          : resourceTint(kAtCapColor, m_color);
    fontDrawText(fontTextState(), m_font, left, middle, scale, scale, GetText(), colour,
                 FontState(), m_xalign, m_yalign);
    if (productionText.Length() == 0)
        return;
    const bool productionPulsing = !productionPulse.timer.IsStopped();
    const float productionScale = productionPulsing ? productionPulse.GetValue() : kProductionScale;
    const uint32_t productionColour =
        productionPulsing ? resourceTint(kBelowCapColor, m_color) : m_color;
    // Placed from the amount's anchor and not from its drawn width, so this text stays put while
    // the amount grows and shrinks.
    fontDrawTextUtf8(fontTextState(), m_font, left + kProductionDx, middle + kProductionDy,
                     productionScale, productionScale, productionText.c_str(), productionColour,
                     FontState(), -1, m_yalign);
}

int UIResourceValue::Draw()
{
    if (IsHidden())
        return 0;
    DrawPicture();
    DrawNumbers();
    // Only the first child is drawn, and last, so that it lies over the picture and the numbers.
    if (UIWnd* hint = ChildAt(0))
        hint->Draw();
    return 0;
}

} // namespace Interface
