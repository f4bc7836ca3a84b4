// Layout-edit mode: picking a window, nudging it with the keys and writing it back.
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiKeys.h"

#include "engine/config/iniApi.h"
#include "platform/os/osKeys.h"
#include "platform/os/osMessageCodes.h"

namespace {

constexpr int kKeyF2 = OS_VK_F1 + 1;
constexpr int kShiftStep = 10;

} // namespace

int uiEditNudge(UIWnd* window, int code, int word)
{
    if (!window)
        return 0;
    // Comes before the selected test, as this click is what selects a window.
    if (code == UI_MOUSE_LEFT && window->HitTest(uiPointX(word), uiPointY(word))) {
        window->m_flags ^= UI_FLAG_EDIT_SELECTED;
        return 1;
    }
    if (!(window->m_flags & UI_FLAG_EDIT_SELECTED))
        return 0;
    const int step = osKeyIsDown(OS_VK_SHIFT) ? kShiftStep : 1;
    // For a key the word is read as key flags, not as a point.
    const bool size = (static_cast<uint32_t>(word) & OS_KF_ALTDOWN) != 0;
    // The references let one switch serve both moving and resizing: Shift, Alt and Right turn xs
    // 120 into 130. Sizes may go below zero.
    int16_t& horizontal = size ? window->m_xs : window->m_x;
    int16_t& vertical = size ? window->m_ys : window->m_y;
    switch (code) {
    case UI_KEY_LEFT:
        horizontal = static_cast<int16_t>(horizontal - step);
        break;
    case UI_KEY_UP:
        vertical = static_cast<int16_t>(vertical - step);
        break;
    case UI_KEY_RIGHT:
        horizontal = static_cast<int16_t>(horizontal + step);
        break;
    case UI_KEY_DOWN:
        vertical = static_cast<int16_t>(vertical + step);
        break;
    case kKeyF2:
        uiSaveLayoutPosition(window);
        window->m_flags &= static_cast<uint8_t>(~UI_FLAG_EDIT_SELECTED);
        break;
    default:
        break;
    }
    // Once selected, the window answers 1 to every code that gets this far, even one that changes
    // nothing, such as a left click outside it.
    return 1;
}

void uiSaveLayoutPosition(UIWnd* window)
{
    if (!window || window->m_iniFile.IsEmpty())
        return;
    // The section the window was loaded from: its name keeps only the first 23 characters.
    const char* const file = window->GetIniName();
    const char* const section =
        window->m_iniSection.IsEmpty() ? window->GetName() : window->GetIniSection();
    // These are the live values, not the ones read from the file. Where xs was absent or 0 and the
    // load took the width of a sprite, that width is written, and later loads no longer follow the
    // sprite.
    iniSetInt(file, section, "x", window->m_x, true);
    iniSetInt(file, section, "y", window->m_y, true);
    iniSetInt(file, section, "xs", window->m_xs, true);
    iniSetInt(file, section, "ys", window->m_ys, true);
}
