// Fx::cFlyingMessage (type fx, sub-type flyingMessage): a line of text with an optional icon
// that rises 1.5 pixels per update, holds for a second, fades out over two and removes itself.
// Drawn in the game's text font, kept 20 pixels inside the screen's sides. Game-loop thread
// only.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "game/fx/fxTween.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Fx {

constexpr int kFlyingMessageLength = 50;
constexpr int kFlyingMessageLayer = 100;
constexpr int32_t kFlyingMessageHoldMs = 1000;
constexpr int32_t kFlyingMessageFadeMs = 2000;
constexpr int kFlyingMessageMargin = 20;

class cFlyingMessage : public Map::cObject {
public:
    cFlyingMessage(); // not clickable, layer 100

    // The text (at most 50 characters; none gives an empty text) and, with a text, a copy of
    // the icon; the hold of 1000 ms starts, the 2000 ms fade from 255 to 0 waits for it.
    void SetText(const char16_t* text, const Core::cAnimationPlayer* icon);

    // Climbs by the rise; the hold's end starts the fade, whose end removes the message. The
    // removed flag.
    bool Update(int dt) override;
    // The text in white and the icon at the fade's alpha, pushed inside the screen's sides.
    void Draw(const Map::sDrawContext* context) override;

    char16_t text[kFlyingMessageLength + 1] = {};
    float rise = 0.0f; // pixels per update
    Core::cTimer holdTimer;
    sTween fade; // the alpha
    Core::cAnimationPlayer icon;
    bool hasIcon = false;
};

} // namespace Fx
