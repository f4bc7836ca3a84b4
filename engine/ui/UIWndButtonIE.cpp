// UIWndButtonIE: side pieces from the layout, and the three-piece drawing with the middle
// sprite tiled between the side pieces.
#include "engine/ui/UIWndButtonIE.h"

#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Loads eight side-piece sprites next to the inherited state sprites and draws the button as a
// left piece, a middle and a right piece. Load fills the side slots once the base keys are read,
// and DrawPieces picks the pair for the current state on each call, so a state change needs no
// reloading. An empty slot leaves its piece out.
constexpr const char* kPieceKeys[8] = {"leftignore",  "leftnormal",  "leftactive",  "leftpress",
                                       "rightignore", "rightnormal", "rightactive", "rightpress"};

} // namespace

void UIWndButtonIE::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    LoadSidePieces(m_iniFile, m_iniSection);
}

void UIWndButtonIE::LoadSidePieces(const char* file, const char* section)
{
    for (int i = 0; i < 8; ++i) {
        const gString image(iniGetString(file, section, kPieceKeys[i], ""));
        // Key order fixes the slot: i = 5 is rightnormal and lands in slot 9, UI_SPRITE_RIGHT + 1.
        // The old sprite is released only after the slot has its new value.
        CBaseSprite* const previous = m_sprites[UI_SPRITE_LEFT + i];
        m_sprites[UI_SPRITE_LEFT + i] = image.IsEmpty() ? nullptr : grLoadSpriteResource(image);
        grReleaseSprite(previous);
    }
}

void UIWndButtonIE::DrawPieces()
{
    const int state = m_state & 3;
    CBaseSprite* const left = m_sprites[UI_SPRITE_LEFT + state];
    CBaseSprite* const right = m_sprites[UI_SPRITE_RIGHT + state];
    const int lw = left ? left->GetWidth() : 0;
    const int rw = right ? right->GetWidth() : 0;
    const int width = std::abs(m_xs);
    const sRenderState drawState = GetDrawState();

    if (CBaseSprite* middle = GetStateSprite()) {
        const int mw = middle->GetWidth(), mh = middle->GetHeight();
        if (left && right) {
            const int span = width - lw - rw;
            // Width 100 with side pieces of 10 gives span 80: tiles 32 wide start at 0, 32 and 64,
            // the last cut to 16. A zero tile width would never advance done, hence the mw test.
            for (int done = 0; mw > 0 && done < span; done += mw)
                grDrawSpritePart(drawState, m_x + lw + done, m_y, std::min(mw, span - done), mh,
                                 middle, 0, 0, m_color, 0);
        } else {
            // Mirroring is passed on as a negated size; state 2 tests masks 0x04 and 0x40.
            const int w = (m_flip & (1 << state)) ? -m_xs : m_xs;
            const int h = (m_flip & (1 << (state + 4))) ? -mh : mh;
            grDrawSprite(drawState, m_x + lw, m_y, w, h, middle, 0, 0, mw, mh, m_color, 0);
        }
    }
    if (left)
        grDrawSpriteAt(drawState, m_x, m_y, left, m_color, 0);
    if (right)
        grDrawSpriteAt(drawState, m_x + width - rw, m_y, right, m_color, 0);
}

int UIWndButtonIE::Draw()
{
    if (IsHidden())
        return 0;
    DrawPieces();
    DrawText();
    DrawBounds();
    if (m_prompt)
        m_prompt->Draw();
    return 0;
}

const char* UIWndButtonIE::GetTypeName()
{
    return "ieButton";
}
