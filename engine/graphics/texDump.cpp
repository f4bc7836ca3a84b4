// A texture's pixels written as an image file.
#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/files/filePath.h"
#include "engine/graphics/cFileImage.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/imgFactory.h"
#include "engine/graphics/texCache.h"

// Converts the locked pixels into a packed buffer, then lets the writer for the file's extension
// save it. The early returns come before the allocation, so they have nothing to free.
int texDumpToTga(CBaseTexture* texture, const char* fileName)
{
    if (!texture)
        return -1;
    const sTextureFormat* format = texture->GetFormat();
    if (!format) {
        logPrint("File %s: unable to dump the file, because format is unknown!\n",
                 fsPathForMessage(fileName).c_str());
        return -1;
    }
    const int channels = format->alphaBits ? 4 : 3;
    const int width = texture->GetWidth(), height = texture->GetHeight();
    // Rows are packed without padding: 64x32 with alpha takes 64 * 32 * 4 = 8192 bytes.
    auto* buffer = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(width) * height * channels));
    int pitch = 0;
    void* bits = texLock(texture, &pitch);
    // Stays -1 when the lock fails, which also skips the writer below.
    int result = -1;
    if (bits) {
        // Blue, green, red (alpha) bytes, the bottom row first.
        const sTextureFormat to = channels == 4 ? sTextureFormat{0, 8, 8, 8, 8, 16, 8, 0, 24, 4}
                                                : sTextureFormat{0, 8, 8, 8, 0, 16, 8, 0, 0, 3};
        const sImgSource source{
            static_cast<const uint8_t*>(bits), width, height, pitch, *format, nullptr};
        const sImgTarget target{buffer, 0, 0, channels, width * channels};
        // The source rectangle starts at the last row and has a negative height, so rows are taken
        // upwards: for height 32, row 31 comes first.
        result = imgConvert(source, sImgRect{0, height - 1, width, -height}, target, to);
        texUnlock(texture);
    }
    if (result == 0) {
        cFileImage* writer = imgCreateForFile(fileName);
        // The depth passed is 24 or 32 bits and must match the channel count of the packed buffer.
        result = writer ? writer->Save(fileName, buffer, 8 * channels, width, height) : -1;
        delete writer;
    }
    memFree(buffer);
    return result;
}
