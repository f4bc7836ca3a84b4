// The flying message (see cFlyingMessage.h).
#include "game/fx/cFlyingMessage.h"

#include "core/util/gameScreen.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"

#include <algorithm>
#include <cmath>

namespace Fx {

namespace {

// Shows a text with an optional icon that rises, stays opaque for a while, then fades and removes
// itself. SetText comes first: it copies the text and icon and starts the hold timer. Update lifts
// the message and runs the hold, then the fade, and Draw turns the fade value into opacity.
constexpr float kFlyingMessageRise = -1.5f;
constexpr int kFlyingMessageIconGap = 10;

// The game's text font: section "TextFont" of the sprite descriptions "data/fonts/fonts.ini".
CGraphFont* flyingMessageFont()
{
    return fontFind("TextFont");
}

} // namespace

cFlyingMessage::cFlyingMessage()
{
    SetFlag(Map::OBJECT_CLICKABLE, false);
    layer = kFlyingMessageLayer;
}

void cFlyingMessage::SetText(const char16_t* newText, const Core::cAnimationPlayer* newIcon)
{
    int n = 0;
    if (newText)
        for (; n < kFlyingMessageLength && newText[n]; ++n)
            text[n] = newText[n];
    // n can reach kFlyingMessageLength, so text needs room for one character more. A null text
    // ends up empty.
    text[n] = u'\0';
    hasIcon = n > 0 && newIcon;
    if (hasIcon)
        icon = *newIcon;
    else
        icon.Release();
    holdTimer.SetPeriod(kFlyingMessageHoldMs);
    holdTimer.Restart();
    // Stopped and set back to 255, so a message given a new text in mid-fade is opaque again while
    // it is held.
    fade.timer.Stop();
    fade.timer.SetPeriod(kFlyingMessageFadeMs);
    fade.from = 255.0f;
    fade.to = 0.0f;
    fade.value = 255.0f;
    fade.step = -255.0f / static_cast<float>(kFlyingMessageFadeMs);
    rise = kFlyingMessageRise;
}

bool cFlyingMessage::Update(int dt)
{
    // The rise is per update, not per millisecond: ten updates lift the message by 15 pixels.
    SetPosition(gPointF{x, y + rise});
    if (holdTimer.Update(dt)) {
        // The fade counts from the next update: 1000 ms held, then 2000 ms fading.
        fade.Run(255.0f, 0.0f, kFlyingMessageFadeMs);
    } else if (fade.Update(dt)) {
        // Set to exactly 0, so that a draw after this step shows no remnant of the text.
        fade.value = 0.0f;
        Remove();
    }
    return IsRemoved();
}

void cFlyingMessage::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    CGraphFont* font = flyingMessageFont();
    const int drawY = static_cast<int>(std::lrintf(y)) + context->y;
    int cx = static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + x)) + context->x;
    const int iconWidth = hasIcon && icon.sprite ? icon.sprite->GetWidth() : 0;
    const int w = fontTextWidth(font, text) + iconWidth;
    const int half = w / 2;
    const int screenW = gameScreenWidth();
    // cx is the middle of text and icon together, so half the width is kept clear on either side:
    // a width of 200 on a 1024 screen holds cx to at most 924 less the margin.
    if (cx + half > screenW - kFlyingMessageMargin)
        cx = screenW - half - kFlyingMessageMargin;
    else if (cx - half < kFlyingMessageMargin)
        cx = half + kFlyingMessageMargin;
    const int alpha = std::min(static_cast<int>(std::lrintf(fade.value)), 255);
    // A negative alpha would turn into a huge unsigned value and shift wrong bits into the top
    // byte, hence the floor of 0.
    const uint32_t white = (static_cast<uint32_t>(std::max(alpha, 0)) << 24) | 0xFFFFFFu;
    fontDrawText(fontTextState(), font, static_cast<float>(cx - w / 2), static_cast<float>(drawY),
                 1.0f, 1.0f, text, white, FONT_STATE_NORMAL, -1, -1);
    if (hasIcon)
        icon.DrawScaledAlpha(gPoint{cx + kFlyingMessageIconGap, drawY}, alpha, 1.0f, 1.0f);
}

} // namespace Fx
