// Particle textures: each is a sprite of one frame and one piece in the particle pages
// (pyroPages.h), refilled from its own copy of the pixels whenever it is loaded again (after
// a device reset).
#pragma once

#include "engine/graphics/CBaseSprite.h"
#include "particles/particleApi.h"

#include <cstdint>

namespace PyroParticles {
class CPyroGraphics;
class CPyroTexture;
} // namespace PyroParticles

// The sprite of a particle texture: registered in the sprite table under a running number.
class CPyroSprite final : public CBaseSprite {
public:
    CPyroSprite(const uint8_t* pixels, int width, int height); // copies the pixels
    ~CPyroSprite() override; // frees the copy; its texture draws nothing afterwards

    // Row 0's piece 0 placed in the particle pages and filled from the copy; loaded afterwards
    // even when no page could take it (the piece then has no page).
    void Load(int quality) override;
    bool IsReloadable() override { return false; }

    const uint8_t* GetPixels() const { return m_pixels; }
    PyroParticles::CPyroTexture* m_owner = nullptr; // the texture holding this sprite

private:
    uint8_t* m_pixels; // memAlloc, width x height x 4 bytes (red, green, blue, alpha)
};

namespace PyroParticles {

class CPyroTexture final : public PyroGraphics::ITexture {
public:
    // A sprite of the bitmap's pixels (the device checked the bitmap).
    CPyroTexture(CPyroGraphics* device, const PyroGraphics::CBitmap& bitmap);
    ~CPyroTexture() override; // the sprite released; the device forgets the texture
    CPyroTexture(const CPyroTexture&) = delete;
    CPyroTexture& operator=(const CPyroTexture&) = delete;

    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    void ReservedC(int, int) override {}

    CPyroSprite* GetSprite() const { return m_sprite; } // null once graphics deleted it
    void SpriteGone() { m_sprite = nullptr; }

private:
    CPyroGraphics* m_device;
    CPyroSprite* m_sprite;
};

} // namespace PyroParticles
