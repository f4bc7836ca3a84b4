// Secondary buffer: playback state, cursors, Lock/Unlock through a stage, controls.
//
// Lock copies the locked range into a stage and hands out the stage; Unlock copies it
// back under the mutex. The mixer therefore never reads bytes that a caller is writing.
#include "platform/audio/cSoundBuffer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/audio/cSoundCore.h"

// Silence is 0x80 for unsigned 8-bit samples and 0 for signed 16-bit ones. mData keeps its size
// for life, which keeps the pointer stored in mVoice valid.
cSoundBuffer::cSoundBuffer(std::shared_ptr<cSoundCore> core, const sSoundBufferDesc& desc)
    : mCore(std::move(core)), mFlags(desc.flags), mBytes(desc.bufferBytes),
      mAlign(desc.format.blockAlign), mRate(desc.format.samplesPerSec),
      mData(desc.bufferBytes, desc.format.bitsPerSample == 8 ? 0x80 : 0),
      mFrequency(desc.format.samplesPerSec)
{
    mVoice.data = mData.data();
    // Rounds down, so a trailing partial frame is never played: 10 bytes with 4-byte frames give 2
    // frames.
    mVoice.frames = mBytes / mAlign;
    mVoice.channels = desc.format.channels;
    mVoice.bits = desc.format.bitsPerSample;
    mVoice.step = osSndStep(mFrequency);
    // Must come last: once the buffer is listed, the render thread may read mVoice.
    mCore->AddBuffer(this);
}

cSoundBuffer::~cSoundBuffer() = default;

void cSoundBuffer::Release()
{
    // Waits for a slice in progress to end and keeps later ones from seeing the pointer. Deleting
    // first would leave the mixer a dangling buffer.
    mCore->RemoveBuffer(this);
    delete this;
}

// Polls before locking because PollAlive may call Remove, which takes the same non-recursive
// mutex. The second check catches a device closed or removed between the two steps. On SND_OK the
// caller's lock object holds the mutex until it goes out of scope.
eSndResult cSoundBuffer::Enter(std::unique_lock<std::mutex>& lock)
{
    if (!mCore->PollAlive())
        return SND_ERR_NODRIVER;
    lock = std::unique_lock<std::mutex>(mCore->mutex);
    if (!mCore->AliveLocked())
        return SND_ERR_NODRIVER;
    return SND_OK;
}

// --- Playback ----------------------------------------------------------------------------

eSndResult cSoundBuffer::Play(uint32_t flags)
{
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    if (mLost)
        return SND_ERR_BUFFERLOST;
    // The position is left alone, so Play after Stop resumes where it stopped, and Play on a
    // playing buffer only changes its looping.
    mVoice.looping = (flags & SND_PLAY_LOOPING) != 0;
    mVoice.playing = true;
    return SND_OK;
}

eSndResult cSoundBuffer::Stop()
{
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    mVoice.playing = false;
    return SND_OK;
}

eSndResult cSoundBuffer::GetStatus(uint32_t* status)
{
    if (!status)
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    uint32_t s = 0;
    if (mVoice.playing)
        s |= SND_STATUS_PLAYING;
    // mVoice.looping keeps its value after Stop, so it is reported only together with playing.
    if (mVoice.playing && mVoice.looping)
        s |= SND_STATUS_LOOPING;
    if (mLost)
        s |= SND_STATUS_BUFFERLOST;
    *status = s;
    return SND_OK;
}

// --- Cursors -----------------------------------------------------------------------------

eSndResult cSoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write)
{
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    uint32_t frame = uint32_t(mVoice.pos >> 32);
    uint32_t writeFrame = frame;
    if (mVoice.playing) {
        // Frames that one output period consumes, rounded up, plus one. At 22050 Hz the step is
        // 0.5, so a period of 1024 gives 512 + 1 = 513 frames. A stopped buffer has no lead: both
        // cursors are equal.
        uint64_t lead = ((uint64_t(mCore->PeriodFrames()) * mVoice.step + 0xFFFFFFFFull) >> 32) + 1;
        writeFrame = uint32_t((frame + lead) % mVoice.frames);
    }
    if (play)
        *play = frame * mAlign;
    if (write)
        *write = writeFrame * mAlign;
    return SND_OK;
}

eSndResult cSoundBuffer::SetCurrentPosition(uint32_t offset)
{
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    // Offsets inside a frame round down to its start. The frame check also refuses a trailing
    // partial frame: with 10 bytes and 4-byte frames, offset 9 gives frame 2, but only 0 and 1
    // exist.
    uint32_t frame = offset / mAlign;
    if (offset >= mBytes || frame >= mVoice.frames)
        return SND_ERR_INVALIDPARAM;
    mVoice.pos = uint64_t(frame) << 32;
    return SND_OK;
}

// --- Data --------------------------------------------------------------------------------

eSndResult cSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                              void** part2, uint32_t* bytes2)
{
    if (!part1 || !bytes1 || (part2 && !bytes2))
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    if (bytes == 0 || bytes > mBytes || offset >= mBytes)
        return SND_ERR_INVALIDPARAM;
    if (mLocked)
        return SND_ERR_INVALIDCALL;
    if (mLost)
        return SND_ERR_BUFFERLOST;
    // A range past the end wraps to the start: in a 1000-byte buffer, offset 900 with 300 bytes
    // gives 100 in the first part and 200 from byte 0 in the second. Without part2 the range is
    // cut to the first 100, as *bytes1 tells the caller.
    uint32_t first = std::min(bytes, mBytes - offset);
    uint32_t second = part2 ? bytes - first : 0;
    mStage.resize(size_t(first) + second);
    // The stage starts with the current contents, so bytes that the caller leaves untouched go
    // back unchanged.
    std::memcpy(mStage.data(), mData.data() + offset, first);
    if (second)
        std::memcpy(mStage.data() + first, mData.data(), second);
    mLocked = true;
    mLockOffset = offset;
    mLockBytes1 = first;
    mLockBytes2 = second;
    *part1 = mStage.data();
    *bytes1 = first;
    if (part2) {
        *part2 = second ? mStage.data() + first : nullptr;
        *bytes2 = second;
    }
    return SND_OK;
}

eSndResult cSoundBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2)
{
    // Takes the mutex directly instead of through Enter, so a lock can still be ended after the
    // device is gone.
    std::unique_lock<std::mutex> lock(mCore->mutex);
    if (!mLocked)
        return SND_ERR_INVALIDCALL;
    uint8_t* stage2 = mLockBytes2 ? mStage.data() + mLockBytes1 : nullptr;
    // Refused arguments return before mLocked is cleared: the region stays locked and Unlock can
    // be called again with the right ones.
    if (part1 != mStage.data() || bytes1 > mLockBytes1)
        return SND_ERR_INVALIDPARAM;
    if ((part2 != nullptr && part2 != stage2) || bytes2 > (part2 ? mLockBytes2 : 0)) {
        return SND_ERR_INVALIDPARAM;
    }
    mLocked = false;
    // If the buffer was lost or the device went away since Lock, the staged bytes are dropped, yet
    // the lock ends with SND_OK.
    if (!mLost && mCore->AliveLocked()) {
        std::memcpy(mData.data() + mLockOffset, mStage.data(), bytes1);
        if (bytes2)
            std::memcpy(mData.data(), stage2, bytes2);
    }
    // Static buffers are rarely locked again, so their stage memory is freed; others keep it for
    // the next Lock.
    if (mFlags & SND_BUF_STATIC) {
        mStage.clear();
        mStage.shrink_to_fit();
    }
    return SND_OK;
}

eSndResult cSoundBuffer::Restore()
{
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    if (!mLost)
        return SND_OK;
    mLost = false;
    // The old samples do not come back. The buffer returns silent, stopped and at frame 0, with
    // volume, pan and frequency kept.
    std::fill(mData.begin(), mData.end(), mVoice.bits == 8 ? 0x80 : 0);
    mVoice.pos = 0;
    return SND_OK;
}

void cSoundBuffer::LoseLocked()
{
    mLost = true;
    mVoice.playing = false;
}

// --- Controls ----------------------------------------------------------------------------

void cSoundBuffer::ApplyGainsLocked()
{
    // Each gain depends on both values, so either setter recomputes the pair. Volume -2000 with
    // pan 2000 gives 0.01 on the left (655) and 0.1 on the right (6554).
    osSndGains(mVolume, mPan, &mVoice.gainLeft, &mVoice.gainRight);
}

eSndResult cSoundBuffer::SetVolume(int32_t volume)
{
    // mFlags is constant, so it can be read without the mutex.
    if (!(mFlags & SND_BUF_CTRLVOLUME))
        return SND_ERR_CONTROLUNAVAIL;
    if (volume < SND_VOLUME_MIN || volume > SND_VOLUME_MAX)
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    mVolume = volume;
    ApplyGainsLocked();
    return SND_OK;
}

eSndResult cSoundBuffer::GetVolume(int32_t* volume)
{
    if (!(mFlags & SND_BUF_CTRLVOLUME))
        return SND_ERR_CONTROLUNAVAIL;
    if (!volume)
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    *volume = mVolume;
    return SND_OK;
}

eSndResult cSoundBuffer::SetPan(int32_t pan)
{
    if (!(mFlags & SND_BUF_CTRLPAN))
        return SND_ERR_CONTROLUNAVAIL;
    if (pan < SND_PAN_LEFT || pan > SND_PAN_RIGHT)
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    mPan = pan;
    ApplyGainsLocked();
    return SND_OK;
}

eSndResult cSoundBuffer::GetPan(int32_t* pan)
{
    if (!(mFlags & SND_BUF_CTRLPAN))
        return SND_ERR_CONTROLUNAVAIL;
    if (!pan)
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    *pan = mPan;
    return SND_OK;
}

eSndResult cSoundBuffer::SetFrequency(uint32_t hz)
{
    if (!(mFlags & SND_BUF_CTRLFREQUENCY))
        return SND_ERR_CONTROLUNAVAIL;
    // Replaced before the range check, which would refuse 0.
    if (hz == SND_FREQUENCY_ORIGINAL)
        hz = mRate;
    if (hz < SND_FREQUENCY_MIN || hz > SND_FREQUENCY_MAX)
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    mFrequency = hz;
    // Only the step changes, so playback continues from the same position; 88200 Hz advances 2
    // frames per output frame.
    mVoice.step = osSndStep(hz);
    return SND_OK;
}

// Reports the rate in use: after SND_FREQUENCY_ORIGINAL that is the format's rate, not 0.
eSndResult cSoundBuffer::GetFrequency(uint32_t* hz)
{
    if (!(mFlags & SND_BUF_CTRLFREQUENCY))
        return SND_ERR_CONTROLUNAVAIL;
    if (!hz)
        return SND_ERR_INVALIDPARAM;
    std::unique_lock<std::mutex> lock;
    if (eSndResult r = Enter(lock); r != SND_OK)
        return r;
    *hz = mFrequency;
    return SND_OK;
}
