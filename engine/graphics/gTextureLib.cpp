// The texture registry, texture creation and look-up, pixel locks.
#include "engine/graphics/gTextureLib.h"

#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CCachedTexture.h"
#include "engine/graphics/grDevice.h"

#include <cstring>

gTextureRegistry gTextureLib;

namespace {

std::string Normalised(const char* name)
{
    // A null name and an empty one share the empty key. Normalising keeps the length, so it can
    // run inside the string.
    std::string key = name ? name : "";
    strNormalizePath(key.data());
    return key;
}

uint32_t MurmurHash2(const unsigned char* data, int length, uint32_t seed)
{
    const uint32_t m = 0x5bd1e995u;
    const int r = 24;
    uint32_t h = seed ^ static_cast<uint32_t>(length);
    while (length >= 4) {
        // The word is put together byte by byte, so the hash does not depend on the machine's byte
        // order or on alignment.
        uint32_t k = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                     uint32_t(data[3]) << 24;
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        length -= 4;
    }
    // The 1 to 3 bytes left over fall through the cases: a 7-byte name takes one full round, then
    // enters at case 3. With none left, nothing is mixed in here.
    switch (length) {
    case 3:
        h ^= uint32_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= uint32_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= uint32_t(data[0]);
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// A device texture for the texture's size and format.
bool AttachDevice(CBaseTexture* texture)
{
    IRenderTexture* device =
        grCreateTexture(texture->m_width, texture->m_height, texture->m_format);
    // Stored even when creation failed, so m_object is then null.
    texture->m_object = device;
    return device != nullptr;
}

} // namespace

void strNormalizePath(char* path)
{
    if (!path)
        return;
    // Changes ASCII capitals and slashes, leaving other bytes alone: "UI/Hero.TGA" becomes
    // "ui\hero.tga".
    for (char* c = path; *c; ++c) {
        if (*c >= 'A' && *c <= 'Z')
            *c = static_cast<char>(*c - 'A' + 'a');
        else if (*c == '/')
            *c = '\\';
    }
}

uint32_t grNameHash(const char* name)
{
    const std::string key = Normalised(name);
    // Null and empty names give 0 without hashing.
    if (key.empty())
        return 0;
    // Hashing the normalised key gives names that differ just in case or slash direction the same
    // value. Another seed would change the hashes.
    return MurmurHash2(reinterpret_cast<const unsigned char*>(key.data()),
                       static_cast<int>(key.size()), 12345u);
}

// ---- Registry ----------------------------------------------------------------------------------

bool gTextureRegistry::Add(const char* name, CBaseTexture* texture)
{
    const std::string key = Normalised(name);
    // Both maps are checked before anything is stored, so a name has one texture, a texture has
    // one name, and a refusal changes nothing.
    if (!texture || m_byName.count(key) || m_byTexture.count(texture))
        return false;
    // Both maps keep this position, so m_entries must be a container whose other positions stay
    // valid when entries come and go.
    const auto at = m_entries.insert(m_entries.end(), tEntry{key, texture});
    m_byName[key] = at;
    m_byTexture[texture] = at;
    return true;
}

bool gTextureRegistry::AddUnnamed(CBaseTexture* texture)
{
    // The counter moves on even when Add refuses, so a number is not tried again.
    const std::string number = std::to_string(m_counter++);
    return Add(number.c_str(), texture);
}

CBaseTexture* gTextureRegistry::Find(const char* name) const
{
    const auto at = m_byName.find(Normalised(name));
    return at == m_byName.end() ? nullptr : at->second->second;
}

// Takes the texture out of the registry without deleting it or releasing its device object.
bool gTextureRegistry::Remove(CBaseTexture* texture)
{
    const auto at = m_byTexture.find(texture);
    if (at == m_byTexture.end())
        return false;
    // The order matters: the name is read from the entry, and the entry is reached through the
    // m_byTexture position, which is therefore erased last.
    m_byName.erase(at->second->first);
    m_entries.erase(at->second);
    m_byTexture.erase(at);
    return true;
}

void gTextureRegistry::DeleteAll()
{
    // Taking the front anew each time keeps the loop valid even if a deletion removes further
    // entries. The texture leaves the registry first, so Find cannot return it once deleted.
    while (!m_entries.empty()) {
        CBaseTexture* texture = m_entries.front().second;
        Remove(texture);
        texture->ReleaseDeviceObject();
        delete texture;
    }
}

// ---- Creation ----------------------------------------------------------------------------------

CRegularTexture* texCreateRegular(const char* name, int width, int height,
                                  const sTextureFormat* format, int markLoaded)
{
    // A known name returns the existing texture as it is; the size, format and markLoaded passed
    // in are not applied.
    if (CBaseTexture* known = gTextureLib.Find(name))
        return dynamic_cast<CRegularTexture*>(known); // another kind under that name: none
    // The device texture comes first, so a failure leaves no object to delete and no registry
    // entry.
    IRenderTexture* device = grCreateTexture(width, height, format);
    if (!device)
        return nullptr;
    auto* texture = new CRegularTexture(name);
    texture->m_width = static_cast<uint16_t>(width);
    texture->m_height = static_cast<uint16_t>(height);
    texture->m_format = format;
    texture->m_object = device;
    gTextureLib.Add(name, texture);
    if (markLoaded)
        texture->MarkLoaded();
    return texture;
}

CSoftwareAtlasTexture* texCreateAtlasPage(int width, int height, const sTextureFormat* format)
{
    IRenderTexture* device = grCreateTexture(width, height, format);
    if (!device)
        return nullptr;
    auto* page = new CSoftwareAtlasTexture();
    page->m_width = static_cast<uint16_t>(width);
    page->m_height = static_cast<uint16_t>(height);
    page->m_format = format;
    page->m_object = device;
    gTextureLib.AddUnnamed(page);
    return page;
}

// Records the size and registers the texture under a number; no device texture is created here.
CBitmapTexture* texCreateBitmap(int width, int height)
{
    auto* texture = new CBitmapTexture();
    texture->m_width = static_cast<uint16_t>(width);
    texture->m_height = static_cast<uint16_t>(height);
    gTextureLib.AddUnnamed(texture);
    return texture;
}

CSurfaceTexture* texCreateSurface(int width, int height)
{
    auto* texture = new CSurfaceTexture();
    texture->m_width = static_cast<uint16_t>(width);
    texture->m_height = static_cast<uint16_t>(height);
    gTextureLib.AddUnnamed(texture);
    return texture;
}

// Takes over the texture, whose size and format must already be set. On failure it is deleted, so
// the caller must go on with the returned pointer and not the one passed in.
CBaseTexture* texAttachDeviceTexture(CBaseTexture* texture)
{
    if (!texture)
        return nullptr;
    if (!AttachDevice(texture)) {
        delete texture;
        return nullptr;
    }
    gTextureLib.AddUnnamed(texture);
    return texture;
}

CBaseTexture* texFind(const char* name)
{
    return gTextureLib.Find(name);
}

// ---- Pixels ------------------------------------------------------------------------------------

void* texLock(CBaseTexture* texture, int* pitch)
{
    // Cleared before any check, so each failing path leaves a pitch of 0.
    if (pitch)
        *pitch = 0;
    if (!texture || !texture->m_object)
        return nullptr;
    sRenderLockedRect locked{0, nullptr};
    // Starts as an error, so a texture that offers neither a surface nor a device texture counts
    // as not locked.
    tRenderResult r = RD_ERR_INVALIDCALL;
    if (IRenderSurface* surface = texture->GetDeviceSurface())
        r = surface->LockRect(locked, nullptr, 0);
    else if (IRenderTexture* device = texture->GetDeviceTexture())
        r = device->LockRect(0, locked, nullptr, 0);
    if (rdFailed(r))
        return nullptr;
    if (pitch)
        *pitch = locked.pitch;
    return locked.bits;
}

// Picks the surface or device texture in the same order as texLock, so the object that was locked
// is the one unlocked.
void texUnlock(CBaseTexture* texture)
{
    if (!texture || !texture->m_object)
        return;
    if (IRenderSurface* surface = texture->GetDeviceSurface())
        surface->UnlockRect();
    else if (IRenderTexture* device = texture->GetDeviceTexture())
        device->UnlockRect(0);
}

bool texIsPowerOfTwo(int n)
{
    // Taking 1 away flips the lowest set bit and those below it: 64 & 63 is 0, while 96 & 95 is
    // 64. The first test rules out zero and negative numbers, and 1 is not accepted either.
    return n > 1 && (n & (n - 1)) == 0;
}
