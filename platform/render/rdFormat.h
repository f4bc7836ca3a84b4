// Facts about formats, vertex layouts and primitives shared by every backend.
#pragma once
#include "platform/render/rdTypes.h"

uint32_t rdFormatBytes(uint32_t format);            // bytes per pixel or index; 0 = unknown
bool     rdIsTextureFormat(uint32_t format);        // colour formats a texture may have
bool     rdIsRenderTargetFormat(uint32_t format);   // A8R8G8B8 or X8R8G8B8
bool     rdFormatHasAlpha(uint32_t format);         // false for X8, X1, R5G6B5 (they read alpha 1)
// Whether a resource of the format can be made with that usage (depth, render target or texture).
bool     rdFormatSupported(uint32_t usage, uint32_t resourceType, uint32_t format);

// Where the fields of one vertex lie (offsets in bytes, -1 = absent).
struct sRenderVertexLayout {
    uint32_t stride;        // size of one vertex as the format declares it
    int32_t  diffuse, specular;
    int32_t  tex[2];
    bool     drawable;      // XYZ position, 2D texture coordinates, no other fields
};
sRenderVertexLayout rdVertexLayout(uint32_t fvf);

// Vertices a draw of count primitives uses; 0 for an unknown primitive type.
uint32_t rdPrimitiveVertexCount(uint32_t type, uint32_t count);

// What every backend offers (the gl backend and the recorder report the same).
sRenderCaps rdDefaultCaps();
