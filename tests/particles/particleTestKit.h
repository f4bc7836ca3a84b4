// A recording graphics device and an in-memory file reader for the particle library's tests,
// and a small valid emitter to start cases from.
#pragma once

#include "particles/cParticleLibrary.h"
#include "particles/particleApi.h"
#include "particles/particleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ptest {

using namespace PyroParticles;

// Stands in for the graphics side and the file side of the particle library, so that a test needs
// no real device and no disk. The library fills the fake vertex buffer and asks for draws; the
// device stores, with each draw, the texture and blend mode last set and a copy of the vertices,
// which the tests read back. Emitters go in the other way: descriptions are written to bytes,
// wrapped in a reader, loaded and finished. The device must outlive the textures it made, because
// their destructors count down in it.
class cFakeVertexBuffer final : public PyroGraphics::IVertexBuffer {
public:
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int Lock() override { return 0; }
    int Unlock() override { return 0; }
    void* GetBuffer() override { return storage; }
    alignas(4) uint8_t storage[kVertexBufferBytes] = {};
};

class cFakeTexture final : public PyroGraphics::ITexture {
public:
    // The counter belongs to the device and is reached by pointer, so texturesAlive shows at once
    // when the library drops a picture.
    cFakeTexture(int w, int h, int* alive) : width(w), height(h), m_alive(alive) { ++*m_alive; }
    ~cFakeTexture() override { --*m_alive; }
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    void ReservedC(int, int) override {}
    int width, height;

private:
    int* m_alive;
};

// One DrawVertices call: the state it drew with and a copy of the vertices.
struct sFakeDraw {
    PyroGraphics::ITexture* texture;
    int source, destination; // the last SetBlendMode
    int first, count;
    std::vector<sParticleVertex> vertices;
};

class cFakeDevice final : public PyroGraphics::IDevice {
public:
    int ReservedA(int, int) override { return 0; }
    // The pair stays in force until the next call and is stamped on the draws made in between, as
    // a real device's state would be.
    int SetBlendMode(int s, int d) override
    {
        source = s;
        destination = d;
        return 0;
    }
    int CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, int, int, int, int) override
    {
        ++buffersMade;
        *out = new cFakeVertexBuffer();
        return 0;
    }
    int CreateTexture(PyroGraphics::ITexture** out, PyroGraphics::CBitmap* bitmap, int) override
    {
        ++texturesMade;
        *out = new cFakeTexture(bitmap->m_width, bitmap->m_height, &texturesAlive);
        return 0;
    }
    int CreateBitmap(PyroGraphics::CBitmap** out, void* pixels, int w, int h, int flags) override
    {
        ++bitmapsMade;
        *out = new PyroGraphics::CBitmap(pixels, w, h, flags);
        return 0;
    }
    int ReservedC(int) override { return 0; }
    int SetTexture(int, PyroGraphics::ITexture* t) override
    {
        texture = t;
        return 0;
    }
    int DrawVertices(PyroGraphics::IVertexBuffer* buffer, int first, int count, int) override
    {
        // Both first and count are in particles, four vertices to a quad: first 2 would start at
        // vertex 8, and count 3 copies 12 vertices.
        const auto* v = static_cast<const sParticleVertex*>(buffer->GetBuffer()) + first * 4;
        // The vertices are copied because the library refills the same buffer for its next run; a
        // stored pointer would show the last run in every record.
        draws.push_back({texture, source, destination, first, count, {v, v + count * 4}});
        return 0;
    }
    int ReservedD() override { return 0; }

    // Every vertex drawn since the last clear, in order.
    std::vector<sParticleVertex> AllVertices() const
    {
        std::vector<sParticleVertex> all;
        for (const sFakeDraw& d : draws)
            all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        return all;
    }

    PyroGraphics::ITexture* texture = nullptr;
    // -1 marks a draw made before SetBlendMode was called.
    int source = -1, destination = -1;
    int buffersMade = 0, texturesMade = 0, bitmapsMade = 0, texturesAlive = 0;
    std::vector<sFakeDraw> draws;
};

// A reader over bytes; Seek answers 1 when it moved (as the program's reader does).
class cMemoryReader final : public IPyroFileIO {
public:
    explicit cMemoryReader(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    int Read(void* buffer, int size) override
    {
        // A request past the end is cut to what is left: 10 bytes asked for at position 95 of 100
        // gives 5. At the end, or over no bytes, the answer is 0 and the buffer is untouched.
        const int n = std::min<int>(size, int(m_bytes.size()) - m_at);
        if (n <= 0)
            return 0;
        std::memcpy(buffer, m_bytes.data() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    int Write(const void*, int) override { return 0; }
    int Seek(int offset, int origin) override
    {
        const int size = int(m_bytes.size());
        // Origin 2 counts backwards from the end, unlike fseek: with 100 bytes, offset 10 lands on
        // 90, and offset 0 lands on 100, which is how a size can be read with Tell.
        const int to = origin == 0 ? offset : origin == 1 ? m_at + offset : size - offset;
        // A refused seek leaves the position where it was; landing exactly on the end is allowed.
        if (origin < 0 || origin > 2 || to < 0 || to > size)
            return 0;
        m_at = to;
        return 1;
    }
    int Tell() override { return m_at; }

private:
    std::vector<uint8_t> m_bytes;
    int m_at = 0;
};

// A still, endless emitter of one particle a second that lives 10 s.
inline sEmitterDesc stillEmitter(const std::string& name)
{
    sEmitterDesc e;
    e.name = name;
    e.rate = 1;
    e.lifeMin = e.lifeMax = 10;
    e.colors = {{0.0f, 0xFFFFFFFFu}};
    return e;
}

inline std::vector<uint8_t> fileBytes(const sParticleFileData& file)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion can't return from a function that has a
    // result.
    EXPECT_TRUE(particlesWriteFile(file, bytes, &error)) << error;
    return bytes;
}

// A library on a fake device with a file of the given emitters loaded and finished.
struct sLoaded {
    // Declared first so that it is destroyed last: the destructor's body releases the file, then
    // the library goes, then the device they used.
    cFakeDevice device;
    cParticleLibrary library;
    IParticleFile* file = nullptr;

    explicit sLoaded(const std::vector<sEmitterDesc>& emitters, uint32_t seed = 7)
    {
        library.SetDevice(&device, 0);
        sParticleFileData data;
        data.seed = seed;
        data.emitters = emitters;
        // The reader ends with this constructor, so loading is finished here and the file must not
        // need it afterwards.
        cMemoryReader reader(fileBytes(data));
        file = library.LoadPyroFile(&reader);
        if (file)
            file->FinishLoading();
    }
    ~sLoaded()
    {
        if (file)
            file->Release(1);
    }
    sLoaded(const sLoaded&) = delete;
    sLoaded& operator=(const sLoaded&) = delete;
};

} // namespace ptest
