// What the level map's two info panels share: the 500 ms alpha fade in and out, the placement
// inside the screen and the drawing at the fade's alpha.
#pragma once

#include "core/util/cTimedValue.h"

class UIWnd;

namespace Menu {

void menuInfoFadeIn(Core::cTimedValue& fade);
// Nothing when hidden; a running fade-in reverses over the share already run.
void menuInfoFadeOut(UIWnd* panel, Core::cTimedValue& fade);
// The fade advances; at its end below 10 the panel hides.
void menuInfoFadeUpdate(UIWnd* panel, Core::cTimedValue& fade, int ms);
// y + 40 when y is below 100, less lift; x kept 20 pixels inside the screen; every child moved by the
// change and shown; the panel shown.
void menuInfoPlace(UIWnd* panel, int x, int y, int lift);
// The alpha (the rounded fade, 255 when not running) on the panel and every child.
void menuInfoApplyAlpha(UIWnd* panel, const Core::cTimedValue& fade);

} // namespace Menu
