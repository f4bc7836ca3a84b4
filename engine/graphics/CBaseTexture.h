// Textures: reference-counted wrappers of one device texture or surface, each registered by name
// in gTextureLib (gTextureLib.h). The last reference's drop releases the texture: it leaves the
// registry, gives back its device object and is deleted.
//
//   CBaseTexture  <- CCachedTexture (texture cache list) <- CSoftwareAtlasTexture (atlas page)
//                                                         <- CRegularTexture (image file by name)
//                 <- CBitmapTexture (device texture from its creator) <- CPyroBitmapTexture
//                 <- CSurfaceTexture (device surface)
#pragma once

#include "engine/graphics/gRefCounter.h"
#include "engine/graphics/gTextureSlotMap.h"
#include "engine/graphics/sTextureFormat.h"
#include "platform/render/IRenderResource.h"

#include <cstdint>

// What the texture cache asks of its members.
class CCachedTextureInterface {
public:
    virtual void Touch() = 0; // make the texture usable and mark it most recently used
    virtual void Unload() = 0;
    virtual int GetSizeInBytes() = 0;
    virtual void MarkLoaded() = 0;

protected:
    ~CCachedTextureInterface() = default;
};

struct CBaseTexture : public gRefCounter, public CCachedTextureInterface {
    ~CBaseTexture() override; // gives back the device object, frees the cell bitmap

    // Leaves the registry, gives back the device object and deletes the texture; a texture that
    // is not registered is left alone.
    virtual void Release();
    virtual bool IsSurface() = 0;

    void Touch() override {}
    void Unload() override {}
    int GetSizeInBytes() override { return 0; }
    void MarkLoaded() override {}

    // The device texture, or null for a surface or before one is attached.
    IRenderTexture* GetDeviceTexture()
    {
        return IsSurface() ? nullptr : static_cast<IRenderTexture*>(m_object);
    }
    IRenderSurface* GetDeviceSurface()
    {
        return IsSurface() ? static_cast<IRenderSurface*>(m_object) : nullptr;
    }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const sTextureFormat* GetFormat() const { return m_format; }
    void ReleaseDeviceObject(); // the device object goes; the texture stays

    gTextureSlotMap m_slotMap;           // empty unless the texture is an atlas page
    IRenderResource* m_object = nullptr; // owned, one reference
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    const sTextureFormat* m_format = nullptr; // one of the renderer's slots, never owned
};

// One more reference (null stays null).
inline CBaseTexture* texAddRef(CBaseTexture* texture)
{
    if (texture)
        texture->AddRef();
    return texture;
}
// One reference less; the last one releases the texture.
inline void texDropRef(CBaseTexture* texture)
{
    if (texture && texture->DropRef() <= 0)
        texture->Release();
}
