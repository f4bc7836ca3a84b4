// The pulsing start message.
#include "game/interface/UIGameMessage.h"

#include "core/ui/uiLoader.h"

#include <cmath>

namespace Interface {

void UIGameMessage::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    uiCreateChildFromIni(this, file, "Start", true);
    SetName("Message");
    m_focus = 0;
    pulse.Setup(kPulsePeriod, 0.0f, 255.0f, -1, kPulsePause);
    pulse.Restart();
}

int UIGameMessage::PulseAlpha() const
{
    return static_cast<int>(std::lround(pulse.GetValue()));
}

int UIGameMessage::Update(int ms)
{
    // While the window is hidden the pulse stands still; being shown again does not in itself
    // restart it.
    if (!IsHidden())
        pulse.Update(ms);
    return UIWnd::Update(ms);
}

int UIGameMessage::Draw()
{
    if (IsHidden())
        return 0;
    // Only the top byte, the alpha, is replaced and the lower 24 bits stay: alpha 128 on
    // 0xFF102030 gives 0x80102030.
    SetColor((m_color & 0x00FFFFFFu) | (static_cast<uint32_t>(PulseAlpha()) << 24));
    return UIWnd::Draw();
}

} // namespace Interface
