// Core::UIGlowButton: a button with a highlight while active.
#include "core/ui/UIGlowButton.h"

#include "core/ui/uiFrameTiles.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

namespace Core {

namespace {

// The colour bits are 0, so adding the diffuse colour leaves the picture's own colours unchanged
// and only its alpha is scaled.
constexpr uint32_t kGlowHighlightColour = 0x5C000000u; // 92/255 of the highlight's alpha
constexpr uint8_t kGlowAddColour = 7;                 // texture plus diffuse

} // namespace

UIGlowButton::~UIGlowButton()
{
    grReleaseSprite(m_highlight);
}

void UIGlowButton::Load(const char* file, const char* section)
{
    UIWndButtonIE::Load(file, section);
    // Kept until the new picture has been loaded, then released, so loading the button again does
    // not leak the first one. Without a new picture no highlight is drawn.
    CBaseSprite* const previous = m_highlight;
    m_highlight = uiFrameLoadSprite(file, section, "Highlight");
    grReleaseSprite(previous);
    m_hlX = Core::LimitCoord(iniGetInt(file, section, "hlX", 0));
    m_hlY = Core::LimitCoord(iniGetInt(file, section, "hlY", 0));
}

int UIGlowButton::Draw()
{
    UIWndButtonIE::Draw();
    // The hidden test is repeated because the base's answer is dropped: a hidden button's base
    // Draw returns here all the same, and the highlight would still appear.
    if (!IsHidden() && m_state == UI_STATE_ACTIVE && m_highlight)
        grDrawSpritePart(sRenderState(kGlowAddColour, 4, 1, GR_BLEND_ADD_ALPHA), m_x + m_hlX,
                         m_y + m_hlY, m_highlight->GetWidth(), m_highlight->GetHeight(),
                         m_highlight, 0, 0, kGlowHighlightColour, 0);
    return 0;
}

} // namespace Core
