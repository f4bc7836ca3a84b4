/*
 * Gives back a texture's device object at most once, and deletes only a texture that gTextureLib
 * could remove.
 */
#include "engine/graphics/CBaseTexture.h"

#include "engine/graphics/gTextureLib.h"

CBaseTexture::~CBaseTexture()
{
    ReleaseDeviceObject();
}

void CBaseTexture::ReleaseDeviceObject()
{
    if (m_object) {
        m_object->Release();
        m_object = nullptr;
    }
}

void CBaseTexture::Release()
{
    if (!gTextureLib.Remove(this))
        return;
    ReleaseDeviceObject();
    delete this;
}
