// Particle textures and their sprites.
#include "engine/graphics/CPyroTexture.h"

#include "engine/base/memAlloc.h"
#include "engine/graphics/CPyroGraphics.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grSprite.h"
#include "engine/graphics/pyroPages.h"

#include <cstring>

CPyroSprite::CPyroSprite(const uint8_t* pixels, int width, int height)
{
    // Widened before multiplying, so the byte count is not worked out in int.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    m_pixels = static_cast<uint8_t*>(memAlloc(bytes));
    std::memcpy(m_pixels, pixels, bytes);
    m_frameWidth = m_imageWidth = static_cast<int16_t>(width);
    m_frameHeight = m_imageHeight = static_cast<int16_t>(height);
}

CPyroSprite::~CPyroSprite()
{
    // The owner's pointer is cleared here when the sprite is deleted first, so the texture neither
    // draws with it nor releases it again.
    if (m_owner)
        m_owner->SpriteGone();
    memFree(m_pixels);
}

void CPyroSprite::Load(int quality)
{
    if (m_loaded)
        return;
    m_quality = quality;
    const int w = m_frameWidth, h = m_frameHeight;
    if (sSpriteFrame* piece = GrowFrameTable(0, 0)) {
        piece->offsetX = piece->offsetY = 0;
        piece->left = piece->top = 0;
        piece->right = static_cast<uint16_t>(w);
        piece->bottom = static_cast<uint16_t>(h);
        // The piece lets go of its old page before the reference is dropped, so it never points at
        // a page that the drop may free. It also stays null if no new place is found.
        CBaseTexture* previous = piece->page;
        piece->page = nullptr;
        texDropRef(previous);
        if (pyroPlacePiece(this, w, h))
            pyroFillPiece(m_frames.rows[0].pieces[0], m_pixels, w, h);
    }
    m_loaded = true;
}

namespace PyroParticles {

CPyroTexture::CPyroTexture(CPyroGraphics* device, const PyroGraphics::CBitmap& bitmap)
    : m_device(device),
      m_sprite(new CPyroSprite(bitmap.m_pixels, bitmap.m_width, bitmap.m_height))
{
    m_sprite->m_owner = this;
    grSpriteTableAdd(nullptr, m_sprite);
    m_sprite->Load(0);
}

CPyroTexture::~CPyroTexture()
{
    // Done first, so the device cannot keep a destroyed texture as its current one.
    if (m_device)
        m_device->ForgetTexture(this);
    if (m_sprite) {
        // Cleared before the release, so that the sprite's destructor does not call back into a
        // texture that is being destroyed.
        m_sprite->m_owner = nullptr;
        grReleaseSprite(m_sprite);
    }
}

} // namespace PyroParticles
