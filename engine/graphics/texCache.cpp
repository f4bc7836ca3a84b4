// The texture cache list, its budget and the lazy load of regular textures.
#include "engine/graphics/texCache.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/logMessage.h"
#include "engine/files/filePath.h"
#include "engine/graphics/cFileImage.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/sprFill.h"
#include "engine/graphics/sprImage.h"
#include "engine/graphics/sprPath.h"
#include "platform/os/osMessageBox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int gTexCacheBudget = 0;
int gTexCacheHold = 0;

namespace {

// Bytes freed beyond the overrun, so that the next small load does not start another cleanup at
// once.
constexpr int kCleanupMargin = 2097152;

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

// With a budget of 10000000 and 11000000 in use, the cleanup is asked for 3097152 bytes, which
// aims at 7902848 in use.
void texCacheCheckBudget()
{
    if (!texCacheBudgetActive())
        return;
    const int used = texCacheUsedBytes();
    if (used <= gTexCacheBudget)
        return;
    TexturesCleanup(used + kCleanupMargin - gTexCacheBudget);
    // The use is summed again because a queued page is freed only if its sprites let go of it, so
    // the cleanup may fall short of the request.
    if (texCacheUsedBytes() > gTexCacheBudget)
        std::printf("AAA! Cannot shrink texture cache!!\n");
}

void TexturesCleanup(int bytes)
{
    std::vector<CCachedTexture*> pages; // front = queued last
    int released = 0;
    for (CCachedTexture* t = texCacheList().Head(); t && bytes > 0;) {
        // The successor is read before Unload, so the walk does not depend on what that does to
        // the list links.
        CCachedTexture* next = t->NextItem();
        if (t->IsAtlasPage()) {
            pages.insert(pages.begin(), t);
            // A page's size is counted off when it is queued, before anything is freed, so the
            // walk can stop without knowing whether the page will go.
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
    // Releasing sprites for one page can free another page still waiting in this vector. Each
    // pointer is therefore looked up in gTextureLib before it is handed to the hook.
    for (CCachedTexture* page : pages) {
        // A page goes with its last piece: keep it alive until its sprites were asked.
        if (gTextureLib.Contains(page) && grGetSpriteHooks().releaseOnPage)
            grGetSpriteHooks().releaseOnPage(page);
        ++count;
    }
    dbgPrintf("TexturesCleanup: Released sprites: %d", count);
}

// Loads the pixels on first use, then marks the texture as the most recently used. Call it before
// relying on the texture's contents.
void CRegularTexture::Touch()
{
    if (!m_loaded) {
        // gfx/tree.png -> gfx/_tree.tga; a name without a folder: "/_" and the name.
        const char* name = m_name ? m_name : "";
        std::string folder;
        strFolderPart(name, folder);
        const char* file = strFileNamePart(name);
        const std::string alphaName =
            folder + "/_" + strReplaceExtension(file ? file : "", "tga").c_str();
        cFileImage* image = nullptr;
        cFileImage* alpha = nullptr;
        if (sprLoadImagePair(name, alphaName.c_str(), &image, &alpha) != 0) {
            appMessageBox(fsPathForMessage(name).c_str(), "file not found", OS_MB_OK);
        } else if (m_format) {
            // A texture grown to powers of two is larger than its image: the image's part.
            const cFileImage* size = image ? image : alpha;
            // The smaller size is taken so the copy stays inside both: a 100x60 image in a 128x64
            // texture fills 100x60 from the top left.
            const int width = std::min<int>(m_width, std::abs(size->GetWidth()));
            const int height = std::min<int>(m_height, std::abs(size->GetHeight()));
            int pitch = 0;
            if (void* bits = texLock(this, &pitch)) {
                texBlitImage(m_format, image, alpha, 0, 0, width, height, bits, 0, 0,
                             static_cast<int>(m_format->bytesPerPixel), pitch);
                texUnlock(this);
            }
        }
        delete image;
        delete alpha;
        // Set after a failure too, so a missing file brings up its message box once and not at
        // each use.
        m_loaded = 1;
    }
    // The move comes before the check, because the cleanup starts at the head: the texture just
    // used is then the last candidate.
    texCacheList().MoveToBack(this);
    texCacheCheckBudget();
}
