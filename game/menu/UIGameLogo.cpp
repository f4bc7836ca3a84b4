// The game logo widget.
#include "game/menu/UIGameLogo.h"

#include "core/ui/uiLoader.h"

namespace Menu {

namespace {

// Builds the title from two glow layers and a front picture. The front is created last and gives
// the widget its size; without it the size stays as loaded.
constexpr const char* kLogoFile = "data/menu/gameLogo.ini";

} // namespace

void UIGameLogo::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    uiCreateChildFromIni(this, kLogoFile, "Glow1", true);
    uiCreateChildFromIni(this, kLogoFile, "Glow2", true);
    if (UIWnd* front = uiCreateChildFromIni(this, kLogoFile, "Front", true)) {
        m_xs = front->m_xs;
        m_ys = front->m_ys;
    }
    SetIniName(kLogoFile);
}

} // namespace Menu
