// Child and command names of the menus compare ignoring ASCII letter case.
#pragma once

#include "engine/base/strText.h"
#include "engine/ui/UIWnd.h"

namespace Menu {

inline bool menuNamed(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

} // namespace Menu
