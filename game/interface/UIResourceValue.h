// Interface::UIResourceValue ("resourceValue"): one resource counter of the in-level interface.
// For now a sprite window with the defaults; the counter itself comes with the interface.
#pragma once

#include "engine/ui/UIWndSprite.h"

namespace Interface {

class UIResourceValue : public UIWndSprite {};

} // namespace Interface
