// The texture registry and the texture functions: creation, look-up, pixels, atlas placement.
#pragma once

#include "engine/graphics/CBaseTexture.h"

#include <list>
#include <string>
#include <unordered_map>

class CBaseSprite;
struct sSpriteFrame;
struct CRegularTexture;
struct CSoftwareAtlasTexture;
struct CBitmapTexture;
struct CSurfaceTexture;

// Names in the registry: ASCII letters lower-cased, '/' turned into '\'; bytes from 128 up
// untouched.
void strNormalizePath(char* path);
// MurmurHash2 (seed 12345) of the normalised name; 0 for a null or empty name.
uint32_t grNameHash(const char* name);

// Textures by normalised name, iterated in the order they were registered. A texture made
// without a name is registered under a running decimal number (0, 1, 2, ...).
class gTextureRegistry {
public:
    using tEntry = std::pair<std::string, CBaseTexture*>;

    bool Add(const char* name, CBaseTexture* texture); // false when the name is taken
    bool AddUnnamed(CBaseTexture* texture);
    CBaseTexture* Find(const char* name) const;
    bool Remove(CBaseTexture* texture); // false when it was not registered
    bool Contains(CBaseTexture* texture) const { return m_byTexture.count(texture) != 0; }
    const std::list<tEntry>& Entries() const { return m_entries; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    // Each texture gives back its device object and is deleted; the registry is emptied.
    void DeleteAll();

private:
    std::list<tEntry> m_entries;
    std::unordered_map<std::string, std::list<tEntry>::iterator> m_byName;
    std::unordered_map<CBaseTexture*, std::list<tEntry>::iterator> m_byTexture;
    unsigned m_counter = 0;
};

extern gTextureRegistry gTextureLib;

// ---- Creation (new textures have count 0 and are registered) -----------------------------------
// The texture registered under the name, unchanged; else a new one over a device texture of that
// size and format (none when the device texture cannot be made), marked loaded when asked.
CRegularTexture* texCreateRegular(const char* name, int width, int height,
                                  const sTextureFormat* format, int markLoaded);
CSoftwareAtlasTexture* texCreateAtlasPage(int width, int height, const sTextureFormat* format);
CBitmapTexture* texCreateBitmap(int width, int height);   // no format and no device texture yet
CSurfaceTexture* texCreateSurface(int width, int height); // the creator stores the surface
// A device texture from the texture's own size and format, then registered; on failure the
// texture is destroyed and none returned.
CBaseTexture* texAttachDeviceTexture(CBaseTexture* texture);

CBaseTexture* texFind(const char* name); // no reference added

// ---- Pixels ------------------------------------------------------------------------------------
// Locks the whole of a texture's level 0 or a surface; the first pixel and the row pitch in
// bytes, or null.
void* texLock(CBaseTexture* texture, int* pitch);
void texUnlock(CBaseTexture* texture);
bool texIsPowerOfTwo(int n); // exactly one bit set, and not 1

// ---- Atlas pages -------------------------------------------------------------------------------
// Puts the source rectangle (bordered by bx, by) of the sprite into the page: with a cell bitmap
// the first free place (marked when mark is set); row's piece index (below 0: appended) gets the
// page rectangle and a reference to the page. 1 placed, 0 no room.
int PlaceFrame(CBaseTexture* page, int row, int index, CBaseSprite* sprite,
               const sTextureFormat* format, const sTexRect& source, int bx, int by, int mark);
// Frees the piece's bordered cells in its page and drops the page reference.
void ReleaseFrame(CBaseTexture* page, sSpriteFrame* piece);

// Colours at the corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) of a sub-rectangle of the
// quad (x, y, width, height) whose corners (top-left, top-right, bottom-right, bottom-left) have
// the colours corners; each byte weighted in 1/256 steps.
void grLerpCornerColors(float x0, float y0, float x1, float y1, uint32_t out[4], float x, float y,
                        float width, float height, const uint32_t corners[4]);
