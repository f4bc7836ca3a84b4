// Filling a sprite's frame table from its files: the description or the single image.
#include "engine/graphics/CBaseSprite.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"
#include "engine/graphics/cFileImage.h"
#include "engine/graphics/gXmlLite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/imgFactory.h"
#include "engine/graphics/sprFill.h"
#include "engine/graphics/sprImage.h"
#include "engine/graphics/sprPath.h"
#include "engine/graphics/sprQualityList.h"
#include "engine/graphics/texCache.h"
#include "platform/os/osMessageBox.h"

#include <cstdlib>

namespace {

// The description beside the image ("name.xml"), when it has an atlas root to read with no more
// rows than a sprite can have (a damaged one is refused: the sprite loads as without one).
bool ReadDescription(const char* fileName, gXmlLite& description)
{
    if (!fileName || !*fileName)
        return false;
    const gString path = strReplaceExtension(fileName, "xml");
    // The order of the tests matters: the root is looked up only after a successful load, and its
    // children are counted only once it is known to exist.
    return description.Load(path.c_str()) && description.Child(0) != nullptr &&
           description.Child(0)->ChildCount() <= CBaseSprite::kMaxRows;
}

} // namespace

void CBaseSprite::Load(int quality)
{
    if (m_loaded)
        return;
    int listed = 0;
    // A listed quality wins over the caller's. The result is stored because Restore hands
    // m_quality back to Load after a release.
    m_quality = sprQualityListFind(m_qualityKey, &listed) ? listed : quality;

    gXmlLite description;
    // An unnamed sprite has no description, as ReadDescription refuses a null or empty name, and a
    // pvr sprite loads as a single image even with a description beside it.
    if (ReadDescription(m_fileName, description) && !strMatchExtension(m_fileName, "pvr"))
        LoadDescription(description);
    else
        LoadSingleImage();

    // This is set even when no image was found, so further Load calls return at once and do not
    // repeat the message box until Release clears the flag.
    m_loaded = true;
    texCacheCheckBudget();
}

void CBaseSprite::LoadSingleImage()
{
    cFileImage* image = nullptr;
    cFileImage* alpha = nullptr;
    // An unnamed sprite takes the same way out as a missing file, only without the message.
    if (!m_fileName || sprLoadImagePair(m_fileName, m_alphaFileName, &image, &alpha) != 0) {
        if (m_fileName) {
            const std::string shown = fsPathForMessage(m_fileName);
            dbgPrintf("Sprite file was not found: %s", shown.c_str());
            appMessageBox(shown.c_str(), "Sprite file was not found", OS_MB_OK);
        }
        m_frameWidth = m_frameHeight = m_imageWidth = m_imageHeight = 0;
        return;
    }
    FreeFrameTable(); // one animation frame, its pieces to come
    m_frames.rows = static_cast<sSpriteFrameRow*>(memAlloc(sizeof(sSpriteFrameRow)));
    m_frames.rows[0] = sSpriteFrameRow{0, nullptr};
    m_frames.rowCount = 1;

    // Either image may be the only one present; an alpha image alone then gives the size, with a
    // colour depth of 0.
    cFileImage* size = image ? image : alpha;
    const int width = std::abs(size->GetWidth()), height = std::abs(size->GetHeight());
    m_imageWidth = m_frameWidth = static_cast<int16_t>(width);
    m_imageHeight = m_frameHeight = static_cast<int16_t>(height);

    const int bits = image ? image->GetBitsPerPixel() : 0;
    const sTextureFormat* format =
        grGetTextureFormat(bits, alpha != nullptr || bits == 32,
                           image && image->HasFlags(IMG_FLAG_COLORKEY), m_quality);
    const sTexRect whole{0, 0, width, height};
    // Result 1 means no texture of its own could be made, so the image goes to atlas pages with
    // one-pixel borders, possibly as several pieces.
    if (UseRegularTexture(nullptr, 0, 0, format, whole, 0) == 1)
        PlaceInAtlas(0, 0, format, whole, 1, 1, 1);
    // Dithering changes the image itself, so it has to precede the fill below. A 24-bit image
    // bound for a 2-byte format is dithered, one bound for a 4-byte format is not.
    if (image && bits >= 24 && format->bytesPerPixel < 3)
        image->Dither(format->redBits, format->greenBits, format->blueBits);
    // The placement above decided how many pieces there are; each one now gets its pixels from the
    // same image pair.
    for (int i = 0; i < m_frames.rows[0].count; ++i)
        sprFillFrame(this, &m_frames.rows[0].pieces[i], image, alpha);
    delete image;
    delete alpha;
}

bool CBaseSprite::QuerySize()
{
    gXmlLite description;
    if (!strMatchExtension(m_fileName, "jpg") && !strMatchExtension(m_fileName, "pvr") &&
        ReadDescription(m_fileName, description))
        return QueryDescription(description);
    if (!m_fileName)
        return false;
    // The null entry stands for the name as given. The first file that exists decides the answer,
    // even when its header cannot be read: for hero.tga with only hero.jpg present, the given name
    // and png are passed over and jpg is read.
    for (const char* extension : {static_cast<const char*>(nullptr), "png", "jpg", "tga"}) {
        const gString path =
            extension ? strReplaceExtension(m_fileName, extension) : gString(m_fileName);
        if (!fileExists(path.c_str()))
            continue;
        cFileImage* reader = imgCreateForFile(path.c_str());
        const bool read = reader && reader->ReadInfo(path.c_str());
        if (read) {
            m_imageWidth = m_frameWidth = static_cast<int16_t>(std::abs(reader->GetWidth()));
            m_imageHeight = m_frameHeight = static_cast<int16_t>(std::abs(reader->GetHeight()));
            SetAnimation(0, 1);
        }
        delete reader;
        return read;
    }
    return false;
}
