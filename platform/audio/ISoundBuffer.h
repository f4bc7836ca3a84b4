// A secondary sound buffer: PCM samples in a ring of bytes that the device's mixer plays.
//
// Every call is safe from any thread, also while the mixer runs on the audio thread.
// A call answers SND_OK or a negative eSndResult; nothing throws. After the device was
// released, every call but Release answers SND_ERR_NODRIVER.
#pragma once

#include "platform/audio/SoundTypes.h"

class ISoundBuffer {
public:
    // --- Playback ----------------------------------------------------------------------
    // Starts (or keeps) playing from the play cursor; SND_PLAY_LOOPING wraps at the end,
    // without it the buffer stops at its end and its play cursor returns to 0.
    // SND_ERR_BUFFERLOST while lost. Playing again only changes the loop flag.
    virtual eSndResult Play(uint32_t flags) = 0;
    // Stops where it is; Play continues from there.
    virtual eSndResult Stop() = 0;
    // SND_STATUS_PLAYING, _LOOPING (while playing with the loop flag), _BUFFERLOST.
    virtual eSndResult GetStatus(uint32_t* status) = 0;

    // --- Cursors (byte offsets, multiples of the block alignment) ----------------------
    // play: the next byte the mixer reads; it advances at the buffer's frequency as the
    // mixer consumes data. write: where writing is safe again, one output period (1024
    // frames at 44100 Hz, at this buffer's rate) ahead of play while playing, equal to play
    // while stopped; wraps at the buffer's end. Either pointer may be null.
    virtual eSndResult GetCurrentPosition(uint32_t* play, uint32_t* write) = 0;
    // Moves the play cursor (rounded down to a whole frame); offset < buffer size.
    virtual eSndResult SetCurrentPosition(uint32_t offset) = 0;

    // --- Data --------------------------------------------------------------------------
    // Locks bytes [offset, offset + bytes) for writing, 0 < bytes <= size, offset < size.
    // A range past the end wraps: part1 up to the end, part2 from the start (null and 0
    // when it does not wrap, and when part2 itself is null the range is cut at the end).
    // The parts hold the current data. One lock at a time: a second Lock before Unlock is
    // SND_ERR_INVALIDCALL. SND_ERR_BUFFERLOST while lost.
    virtual eSndResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                            void** part2, uint32_t* bytes2) = 0;
    // Publishes what was written: the parts Lock returned, with the bytes written into each
    // (at most what was locked). The mixer sees the data only after Unlock.
    virtual eSndResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) = 0;
    // Gives back the memory of a lost buffer: status loses SND_STATUS_BUFFERLOST, data is
    // silence and the play cursor 0; the caller refills it. SND_OK (nothing changes) when
    // the buffer was not lost, SND_ERR_NODRIVER when the device is gone.
    virtual eSndResult Restore() = 0;

    // --- Controls (each needs its SND_BUF_CTRL* flag, else SND_ERR_CONTROLUNAVAIL) ------
    // Hundredths of a decibel, SND_VOLUME_MIN..SND_VOLUME_MAX; gain 10^(volume / 2000).
    virtual eSndResult SetVolume(int32_t volume) = 0;
    virtual eSndResult GetVolume(int32_t* volume) = 0;
    // SND_PAN_LEFT..SND_PAN_RIGHT: a negative pan lowers the right channel by |pan|
    // hundredths of a decibel, a positive one the left; the other channel stays.
    virtual eSndResult SetPan(int32_t pan) = 0;
    virtual eSndResult GetPan(int32_t* pan) = 0;
    // SND_FREQUENCY_MIN..SND_FREQUENCY_MAX Hz, or SND_FREQUENCY_ORIGINAL for the format's
    // rate; the mixer resamples (linear interpolation). GetFrequency answers the rate in Hz.
    virtual eSndResult SetFrequency(uint32_t hz) = 0;
    virtual eSndResult GetFrequency(uint32_t* hz) = 0;

    // --- Lifetime ----------------------------------------------------------------------
    // Stops the buffer, takes it out of the mixer and frees it; the pointer dies.
    virtual void Release() = 0;

protected:
    virtual ~ISoundBuffer() = default;
};
