// Textures of the texture cache (texCache.h): atlas pages and textures loaded from image files.
// Each is on the cache list from construction to destruction.
#pragma once

#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/gDblList.h"

struct CCachedTexture : public CBaseTexture, public gDblListItem<CCachedTexture> {
    CCachedTexture();           // appended at the newest end of the cache list
    ~CCachedTexture() override; // unlinked

    bool IsSurface() override { return false; }
    virtual bool IsAtlasPage() { return true; }
    void Touch() override; // moves to the newest end
    // width x height x 4 when the format has alpha bits, else x 3 (whatever its real size).
    int GetSizeInBytes() override;
};

// An atlas page: space handed out in cells through its occupancy map.
struct CSoftwareAtlasTexture : public CCachedTexture {};

// A texture loaded from an image file by name, on first Touch (lazily) or by its creator.
struct CRegularTexture : public CCachedTexture {
    explicit CRegularTexture(const char* name);
    ~CRegularTexture() override;

    bool IsAtlasPage() override { return false; }
    // Loads the image (and its alpha image "folder/_name.tga") into the texture when not loaded,
    // then moves to the newest end of the cache list.
    void Touch() override;
    void Unload() override { m_loaded = 0; }
    int GetSizeInBytes() override { return m_loaded ? CCachedTexture::GetSizeInBytes() : 0; }
    void MarkLoaded() override { m_loaded = 1; }
    const char* GetName() const { return m_name; }

    char* m_name = nullptr; // memAlloc copy
    uint32_t m_nameHash = 0;
    uint8_t m_loaded = 0;
};
