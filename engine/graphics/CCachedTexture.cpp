/*
 * Keeps every cached texture on one shared list ordered by last Touch: construction and Touch both
 * put it at the newest end and destruction unlinks it, while named textures also own a copied name
 * and its hash.
 */
#include "engine/graphics/CCachedTexture.h"

#include "engine/base/strText.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/texCache.h"

CCachedTexture::CCachedTexture()
{
    texCacheList().PushBack(this);
}

CCachedTexture::~CCachedTexture()
{
    texCacheList().Remove(this);
}

void CCachedTexture::Touch()
{
    texCacheList().MoveToBack(this);
}

int CCachedTexture::GetSizeInBytes()
{
    const int channels = m_format && m_format->alphaBits ? 4 : 3;
    return m_width * m_height * channels;
}

CRegularTexture::CRegularTexture(const char* name)
{
    strAssign(&m_name, name);
    m_nameHash = grNameHash(name);
}

CRegularTexture::~CRegularTexture()
{
    strFree(&m_name);
}
