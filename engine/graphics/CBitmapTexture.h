// Textures without a pixel format: render-target textures and device surfaces.
#pragma once

#include "engine/graphics/CBaseTexture.h"

// A device texture supplied by its creator (render-target textures).
struct CBitmapTexture : public CBaseTexture {
    bool IsSurface() override { return false; }
};

// A device surface (back buffer, depth-stencil and render-target surfaces).
struct CSurfaceTexture : public CBaseTexture {
    bool IsSurface() override { return true; }
};

// A bitmap texture used as an atlas page for particle textures, linked into the particle
// page list (pyroPages.h) from its making until it goes.
struct CPyroBitmapTexture : public CBitmapTexture {
    ~CPyroBitmapTexture() override; // leaves the particle page list
    void Release() override;        // leaves the particle page list, then as every texture

    CPyroBitmapTexture* m_next = nullptr; // the next older page
};
