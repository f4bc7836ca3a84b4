/*
 * Shows a render target's texture as a one-piece sprite. Creation takes a reference on the target
 * and loads at once; loading points the piece's page at the target's current texture and copies
 * its size, and destruction gives the target reference back.
 */
#include "engine/graphics/CRenderTargetSprite.h"

#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/grSprite.h"
#include "engine/graphics/gTextureLib.h"

CRenderTargetSprite::CRenderTargetSprite(CRenderTarget* target) : m_target(target)
{
    if (m_target)
        m_target->AddRef();
    // Inside the constructor this virtual call runs this class's own Load.
    Load(m_quality);
}

CRenderTargetSprite::~CRenderTargetSprite()
{
    grReleaseRenderTarget(m_target);
}

void CRenderTargetSprite::Load(int quality)
{
    (void)quality;
    if (m_loaded)
        Release();
    sSpriteFrame* piece = GrowFrameTable(0, 0);
    CBitmapTexture* texture = m_target ? m_target->GetTexture() : nullptr;
    if (!piece)
        return;
    CBaseTexture* previous = piece->page;
    // The new reference is taken before the old one is dropped, so reloading the same texture
    // never lets its count touch zero in between.
    piece->page = texAddRef(texture);
    texDropRef(previous);
    const int width = texture ? texture->GetWidth() : 0,
              height = texture ? texture->GetHeight() : 0;
    m_frameWidth = m_imageWidth = static_cast<int16_t>(width);
    m_frameHeight = m_imageHeight = static_cast<int16_t>(height);
    piece->offsetX = piece->offsetY = 0;
    piece->left = piece->top = 0;
    piece->right = static_cast<uint16_t>(width);
    piece->bottom = static_cast<uint16_t>(height);
    piece->mirrorX = piece->mirrorY = 0;
    m_loaded = true;
}

CRenderTargetSprite* grCreateRenderTargetSprite(CRenderTarget* target)
{
    auto* sprite = new CRenderTargetSprite(target);
    grSpriteTableAdd(nullptr, sprite);
    return sprite;
}
