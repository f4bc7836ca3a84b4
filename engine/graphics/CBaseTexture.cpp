#include "engine/graphics/CBaseTexture.h"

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
    ReleaseDeviceObject();
    delete this;
}
