// Layout-edit mode: picking a window, nudging it with the keys and writing it back.
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"

#include "engine/config/iniApi.h"
#include "platform/os/osKeys.h"

namespace {

constexpr int kMouseLeft = 1;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyF2 = 113;
constexpr int kAltHeld = 1 << 29;
constexpr int kShiftStep = 10;

} // namespace

int uiEditNudge(UIWnd* window, int code, int word)
{
    if (!window)
        return 0;
    if (code == kMouseLeft && window->HitTest(uiPointX(word), uiPointY(word))) {
        window->m_flags ^= UI_FLAG_EDIT_SELECTED;
        return 1;
    }
    if (!(window->m_flags & UI_FLAG_EDIT_SELECTED))
        return 0;
    const int step = osKeyIsDown(OS_VK_SHIFT) ? kShiftStep : 1;
    const bool size = (word & kAltHeld) != 0;
    int16_t& horizontal = size ? window->m_xs : window->m_x;
    int16_t& vertical = size ? window->m_ys : window->m_y;
    switch (code) {
    case kKeyLeft:
        horizontal = static_cast<int16_t>(horizontal - step);
        break;
    case kKeyUp:
        vertical = static_cast<int16_t>(vertical - step);
        break;
    case kKeyRight:
        horizontal = static_cast<int16_t>(horizontal + step);
        break;
    case kKeyDown:
        vertical = static_cast<int16_t>(vertical + step);
        break;
    case kKeyF2:
        uiSaveLayoutPosition(window);
        window->m_flags &= static_cast<uint8_t>(~UI_FLAG_EDIT_SELECTED);
        break;
    default:
        break;
    }
    return 1;
}

void uiSaveLayoutPosition(UIWnd* window)
{
    if (!window || window->m_iniFile.IsEmpty())
        return;
    const char* const file = window->GetIniName();
    const char* const section = window->GetName();
    iniSetInt(file, section, "x", window->m_x, true);
    iniSetInt(file, section, "y", window->m_y, true);
    iniSetInt(file, section, "xs", window->m_xs, true);
    iniSetInt(file, section, "ys", window->m_ys, true);
}
