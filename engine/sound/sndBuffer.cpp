// Device buffers of the variants: creation, filling from the reader, static against
// streaming buffers, loss checks.
#include "engine/base/logMessage.h"
#include "engine/sound/CFileSND.h"
#include "engine/sound/sndInternal.h"

// Turns a variant's file into a device buffer. sndOpenVariant drops what the variant held, opens a
// reader and hands it to sndLoadVariantBuffer, which makes either one buffer with the whole sound
// and no reader, or a 131072-byte ring whose reader stays for later refills. Each new buffer
// restarts the variant's byte counters. A buffer still set must be released before
// sndCreateBuffer, which overwrites the pointer.
bool sndCreateBuffer(sSoundVariant* variant, uint32_t size, uint32_t flags)
{
    sSndLibrary& lib = sndLib();
    variant->bytesWritten = 0;
    variant->bytesPlayed = 0;
    variant->bufferSize = size;
    if (!lib.device || !variant->reader)
        return false;
    const sSoundBufferDesc desc{flags | kSndBufferControls, size, variant->reader->GetFormat()};
    if (lib.device->CreateBuffer(desc, &variant->buffer) != SND_OK)
        variant->buffer = nullptr;
    return variant->buffer != nullptr;
}

bool sndFillBuffer(sSoundVariant* variant, uint32_t offset, uint32_t bytes, bool loop)
{
    ISoundBuffer* b = variant->buffer;
    if (!b || !variant->reader || bytes == 0)
        return false;
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    // The range may run past the end of the ring, so the lock can return two parts: 65536 bytes
    // from offset 98304 of 131072 give 32768 at the end and 32768 at the start. They are filled in
    // that order to keep the data continuous.
    eSndResult r = b->Lock(offset, bytes, &part1, &bytes1, &part2, &bytes2);
    if (r == SND_ERR_BUFFERLOST) {
        b->Restore();
        r = b->Lock(offset, bytes, &part1, &bytes1, &part2, &bytes2);
    }
    if (r != SND_OK)
        return false;
    uint64_t read = 0;
    read += uint64_t(variant->reader->Read(part1, int(bytes1), loop));
    if (part2 && bytes2)
        read += uint64_t(variant->reader->Read(part2, int(bytes2), loop));
    b->Unlock(part1, bytes1, part2, bytes2); // every byte holds data or silence
    variant->bytesWritten += read;
    const uint64_t dataSize = variant->reader->GetDataSize();
    // A looping stream counts on past the data size, pass after pass; otherwise the count stops at
    // the size.
    if (!loop && variant->bytesWritten > dataSize)
        variant->bytesWritten = dataSize;
    return true;
}

void sndLoadVariantBuffer(sSoundVariant* variant, int kind, bool keepReader)
{
    CFileSND* reader = variant->reader;
    if (!reader)
        return;
    const uint64_t size = reader->GetDataSize();
    const uint32_t perSecond = reader->GetFormat().avgBytesPerSec;
    // Exactly 1048576 bytes still fit a static buffer, while music is streamed at any size.
    // keepReader has no effect in this branch.
    if (size <= kSndStaticMaxBytes && kind != SND_KIND_MUSIC) {
        if (sndCreateBuffer(variant, uint32_t(size), SND_BUF_STATIC | SND_BUF_LOCSOFTWARE))
            sndFillBuffer(variant, 0, uint32_t(size), false);
        variant->length = perSecond ? double(size) / perSecond : 0.0;
        delete variant->reader; // the whole sound is in the buffer
        variant->reader = nullptr;
        return;
    }
    const bool made = sndCreateBuffer(variant, kSndStreamBufferBytes, SND_BUF_GETCURRENTPOSITION2);
    variant->length = perSecond ? double(size) / perSecond : 0.0;
    // The new buffer is still unfilled and the reader keeps its position; filling is left to the
    // caller.
    if (keepReader)
        return;
    variant->bytesWritten = 0;
    variant->bytesPlayed = 0;
    reader->Rewind();
    if (made) {
        // Filled with loop on whatever the sound's own flag, so data shorter than the buffer
        // repeats in it.
        sndFillBuffer(variant, 0, kSndStreamBufferBytes, true);
        variant->buffer->SetCurrentPosition(0);
    }
}

void sndReleaseVariant(sSoundVariant* variant)
{
    if (variant->buffer) {
        variant->buffer->Release();
        variant->buffer = nullptr;
    }
    delete variant->reader;
    variant->reader = nullptr;
}

void sndOpenVariant(sSoundVariant* variant, int kind)
{
    sndReleaseVariant(variant);
    variant->reader = sndCreateSoundFile(variant->fileName);
    if (!variant->reader)
        return;
    if (variant->reader->Open(variant->fileName) != 0) {
        delete variant->reader;
        variant->reader = nullptr;
        return;
    }
    sndLoadVariantBuffer(variant, kind, false);
}

void sndCheckBuffer(sSound* sound, sSoundVariant* variant)
{
    uint32_t status = 0;
    if (variant->buffer && variant->buffer->GetStatus(&status) != SND_OK) {
        dbgPrintf("Release Direct Sound!");
        sndReleaseDevice();
    }
    // Releasing the device above also clears the buffers of the listed sounds. A streamed variant
    // still has its reader and passes this test; a static one has nothing left to play from and is
    // stopped.
    if (!variant->buffer && !variant->reader) {
        dbgPrintf("Sound fully loaded into buffer (BUFFER LOST)");
        sndStopInternal(sound);
    }
}
