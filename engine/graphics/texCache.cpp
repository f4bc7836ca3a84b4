// The texture cache list, its budget and the lazy load of regular textures.
#include "engine/graphics/texCache.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/logMessage.h"
#include "engine/graphics/cFileImage.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/imgFactory.h"
#include "platform/os/osMessageBox.h"

#include <cstdio>
#include <string>
#include <vector>

int gTexCacheBudget = 0;
int gTexCacheHold = 0;

namespace {

constexpr int kCleanupMargin = 2097152;

// gfx/tree.png -> gfx/_tree.tga; a name without folder: "/_" and the name.
std::string AlphaName(const char* name)
{
    const std::string path = name ? name : "";
    const size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    file = (dot == std::string::npos ? file : file.substr(0, dot)) + ".tga";
    return folder + "/_" + file;
}

cFileImage* OpenImage(const std::string& path)
{
    cFileImage* image = imgCreateForFile(path.c_str());
    if (image && image->Load(path.c_str()) != 0) {
        delete image;
        image = nullptr;
    }
    return image;
}

} // namespace

gDblList<CCachedTexture>& texCacheList()
{
    static gDblList<CCachedTexture> list;
    return list;
}

int texCacheUsedBytes()
{
    int used = 0;
    for (CCachedTexture* t = texCacheList().Head(); t; t = t->NextItem())
        used += t->GetSizeInBytes();
    return used;
}

bool texCacheBudgetActive()
{
    return gTexCacheBudget != 0 && gTexCacheHold == 0;
}

void texCacheCheckBudget()
{
    if (!texCacheBudgetActive())
        return;
    const int used = texCacheUsedBytes();
    if (used <= gTexCacheBudget)
        return;
    TexturesCleanup(used + kCleanupMargin - gTexCacheBudget);
    if (texCacheUsedBytes() > gTexCacheBudget)
        std::printf("AAA! Cannot shrink texture cache!!\n");
}

void TexturesCleanup(int bytes)
{
    std::vector<CCachedTexture*> pages; // front = queued last
    int released = 0;
    for (CCachedTexture* t = texCacheList().Head(); t && bytes > 0;) {
        CCachedTexture* next = t->NextItem();
        if (t->IsAtlasPage()) {
            pages.insert(pages.begin(), t);
            bytes -= t->GetSizeInBytes();
        } else {
            bytes -= t->GetSizeInBytes();
            t->Unload();
            ++released;
        }
        t = next;
    }
    dbgPrintf("TexturesCleanup: Queued sprites %d; Released textures %d",
              static_cast<int>(pages.size()), released);
    if (pages.empty())
        return;
    int count = 0;
    for (CCachedTexture* page : pages) {
        // A page goes with its last piece: keep it alive until its sprites were asked.
        if (gTextureLib.Contains(page) && grGetSpriteHooks().releaseOnPage)
            grGetSpriteHooks().releaseOnPage(page);
        ++count;
    }
    dbgPrintf("TexturesCleanup: Released sprites: %d", count);
}

void CRegularTexture::Touch()
{
    if (!m_loaded) {
        const std::string alphaName = AlphaName(m_name);
        cFileImage* image = OpenImage(m_name ? m_name : "");
        cFileImage* alpha =
            image && image->GetBitsPerPixel() == 32 ? nullptr : OpenImage(alphaName);
        if (!image && !alpha) {
            appMessageBox(m_name ? m_name : "", "file not found", OS_MB_OK);
        } else {
            int pitch = 0;
            if (void* bits = texLock(this, &pitch)) {
                const sImgTarget target{
                    bits, 0, 0, static_cast<int>(m_format ? m_format->bytesPerPixel : 4), pitch};
                const sImgRect region{0, 0, m_width, m_height};
                if (image && m_format)
                    image->BlitTo(region, target, *m_format);
                if (alpha && m_format)
                    alpha->BlitAlphaTo(region, target, m_format->alphaBits, m_format->alphaShift);
                else if (image && m_format && image->HasFlags(IMG_FLAG_COLORKEY))
                    image->BlitKeyTo(region, target, m_format->alphaBits, m_format->alphaShift);
                texUnlock(this);
            }
        }
        delete image;
        delete alpha;
        m_loaded = 1;
    }
    texCacheList().MoveToBack(this);
    texCacheCheckBudget();
}
