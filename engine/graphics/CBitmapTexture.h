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

// A bitmap texture used as an atlas page for particle textures.
struct CPyroBitmapTexture : public CBitmapTexture {};
