// Shared helpers for the sound device tests: a pull device fixture, buffer makers and
// sample packing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/ISoundDevice.h"

constexpr uint32_t kAllControls = SND_BUF_CTRLVOLUME | SND_BUF_CTRLPAN | SND_BUF_CTRLFREQUENCY;

// 16-bit samples as little-endian bytes.
inline std::vector<uint8_t> pack16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    bytes[2 * i] = uint8_t(uint16_t(samples[i]) & 0xFF);
    bytes[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
  }
  return bytes;
}

// Writes bytes at offset through Lock/Unlock (wrapping at the end).
inline void writeBuffer(ISoundBuffer* b, uint32_t offset, const std::vector<uint8_t>& bytes) {
  void* p1 = nullptr;
  void* p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  ASSERT_EQ(b->Lock(offset, uint32_t(bytes.size()), &p1, &n1, &p2, &n2), SND_OK);
  std::memcpy(p1, bytes.data(), n1);
  if (n2) std::memcpy(p2, bytes.data() + n1, n2);
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), SND_OK);
}

inline uint32_t playCursor(ISoundBuffer* b) {
  uint32_t play = 0xFFFFFFFF, write = 0xFFFFFFFF;
  EXPECT_EQ(b->GetCurrentPosition(&play, &write), SND_OK);
  return play;
}

inline uint32_t statusOf(ISoundBuffer* b) {
  uint32_t s = 0xFFFFFFFF;
  EXPECT_EQ(b->GetStatus(&s), SND_OK);
  return s;
}

// Sets an environment variable for the life of the object, then restores it.
class cEnvGuard {
public:
  cEnvGuard(const char* name, const std::string& value) : mName(name) {
    if (const char* old = std::getenv(name)) mOld = old;
    setenv(name, value.c_str(), 1);
  }
  ~cEnvGuard() {
    if (mOld) setenv(mName.c_str(), mOld->c_str(), 1);
    else unsetenv(mName.c_str());
  }

private:
  std::string mName;
  std::optional<std::string> mOld;
};

// A pull device; buffers made through it are released with it.
class PullDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    dev = osCreateSoundDevice(SND_DRIVER_PULL, &error);
    ASSERT_NE(dev, nullptr) << error;
  }
  void TearDown() override {
    for (ISoundBuffer* b : buffers) b->Release();
    if (dev) dev->Release();
  }

  ISoundBuffer* make(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t bytes,
                     uint32_t flags = kAllControls) {
    sSoundBufferDesc desc{flags, bytes, osSoundPcmFormat(channels, rate, bits)};
    ISoundBuffer* b = nullptr;
    EXPECT_EQ(dev->CreateBuffer(desc, &b), SND_OK);
    if (b) buffers.push_back(b);
    return b;
  }

  // A mono 16-bit 44100 Hz buffer holding samples.
  ISoundBuffer* makeMono(const std::vector<int16_t>& samples, uint32_t rate = 44100) {
    ISoundBuffer* b = make(1, rate, 16, uint32_t(samples.size() * 2));
    if (b) writeBuffer(b, 0, pack16(samples));
    return b;
  }

  // Renders frames of output, interleaved left/right.
  std::vector<int16_t> render(uint32_t frames) {
    std::vector<int16_t> out(size_t(frames) * 2, int16_t(0x5A5A));
    EXPECT_EQ(dev->Render(out.data(), frames), SND_OK);
    return out;
  }

  ISoundDevice* dev = nullptr;
  std::vector<ISoundBuffer*> buffers;
};
