// Fuzz target: a particle file from arbitrary bytes through the library's load (Seek, Tell,
// Read over memory); when accepted, its textures made on a counting device, an instance of every
// emitter stepped through forward, backward and huge times, placed, drawn and destroyed.
#include "particles/cParticleLibrary.h"
#include "particles/particleApi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace PyroParticles;

// Borrows the input bytes without copying them, so they must outlive the reader. The position
// stays between 0 and m_size, because Read clamps its count and Seek refuses targets outside that
// range.
class cFuzzReader final : public IPyroFileIO {
public:
    cFuzzReader(const uint8_t* data, size_t size) : m_data(data), m_size(int(size)) {}
    int Read(void* buffer, int size) override
    {
        // Clamps the request to what is left: with 10 bytes and the position at 6, asking for 8
        // gives 4. At the end, or for a negative size, nothing is copied and 0 is returned.
        const int n = size < m_size - m_at ? size : m_size - m_at;
        if (n <= 0)
            return 0;
        std::memcpy(buffer, m_data + m_at, size_t(n));
        m_at += n;
        return n;
    }
    int Write(const void*, int) override { return 0; }
    int Seek(int offset, int origin) override
    {
        // Origin 2 counts back from the end, so offset 4 in a 10-byte input lands on 6. Landing
        // exactly on m_size is allowed, and a refused seek leaves the position where it was.
        const int to = origin == 0 ? offset : origin == 1 ? m_at + offset : m_size - offset;
        if (origin < 0 || origin > 2 || to < 0 || to > m_size)
            return 0;
        m_at = to;
        return 1;
    }
    int Tell() override { return m_at; }

private:
    const uint8_t* m_data;
    int m_size;
    int m_at = 0;
};

class cFuzzBuffer final : public PyroGraphics::IVertexBuffer {
public:
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int Lock() override { return 0; }
    int Unlock() override { return 0; }
    void* GetBuffer() override { return m_storage; }

private:
    // DrawVertices views these bytes as sParticleVertex records, hence the alignment.
    alignas(4) uint8_t m_storage[kVertexBufferBytes] = {};
};

class cFuzzTexture final : public PyroGraphics::ITexture {
public:
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    void ReservedC(int, int) override {}
};

// Reads every vertex drawn, so a sanitizer sees any write past the storage or garbage count.
class cFuzzDevice final : public PyroGraphics::IDevice {
public:
    int ReservedA(int, int) override { return 0; }
    int SetBlendMode(int, int) override { return 0; }
    // The requested sizes and flags are ignored: each buffer has the same fixed storage, which
    // must hold a full draw of kParticlesPerDraw particles.
    int CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, int, int, int, int) override
    {
        *out = new cFuzzBuffer();
        return 0;
    }
    int CreateTexture(PyroGraphics::ITexture** out, PyroGraphics::CBitmap* bitmap, int) override
    {
        // Touches four bytes for each pixel, so a pixel block shorter than the bitmap's stated
        // size is read past its end here.
        uint32_t sum = 0;
        for (int i = 0; i < bitmap->m_width * bitmap->m_height * 4; ++i)
            sum += bitmap->m_pixels[i];
        checksum += sum;
        *out = new cFuzzTexture();
        return 0;
    }
    int CreateBitmap(PyroGraphics::CBitmap** out, void* pixels, int w, int h, int flags) override
    {
        *out = new PyroGraphics::CBitmap(pixels, w, h, flags);
        return 0;
    }
    int ReservedC(int) override { return 0; }
    int SetTexture(int, PyroGraphics::ITexture*) override { return 0; }
    int DrawVertices(PyroGraphics::IVertexBuffer* buffer, int first, int count, int) override
    {
        // first and count are in particles of four vertices each: first 2 with count 3 reads
        // vertices 8 to 19.
        if (first < 0 || count < 1 || first + count > kParticlesPerDraw)
            __builtin_trap();
        const auto* v = static_cast<const sParticleVertex*>(buffer->GetBuffer()) + first * 4;
        for (int i = 0; i < count * 4; ++i)
            checksum += v[i].color;
        return 0;
    }
    int ReservedD() override { return 0; }

    // Gives the pixel and vertex reads a lasting result; being unsigned, it may wrap harmlessly.
    uint32_t checksum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzDevice device;
    // Made once and kept with its device across inputs; only the file and its instances are made
    // anew.
    static cParticleLibrary* library = [] {
        auto* made = new cParticleLibrary();
        made->SetDevice(&device, 0);
        return made;
    }();
    cFuzzReader reader(data, size);
    IParticleFile* file = library->LoadPyroFile(&reader);
    if (!file)
        return 0;
    file->FinishLoading();
    std::vector<IEmitterInstance*> instances;
    for (int i = 0; i < file->GetEmitterCount(); ++i)
        instances.push_back(file->CreateInstance(file->GetEmitter(i)->GetName()));
    // 0.3 after 0.5 and 0.0 after 4000 run time backward.
    const float times[] = {0.0f, 0.025f, 0.5f, 0.3f, 2.0f, 4000.0f, 0.0f, 0.05f};
    float previous = 0;
    for (float t : times) {
        for (IEmitterInstance* instance : instances) {
            if (!instance)
                __builtin_trap(); // every listed emitter has an instance
            // A time that does not advance still gets a positive step: 0.5 to 0.3 uses 0.025,
            // while 0.3 to 2.0 uses 1.7.
            const float step = t > previous ? t - previous : 0.025f;
            instance->Advance(t, step);
            instance->Simulate(t, step, 10.0f, -5.0f, 0.0f, t < 3000.0f);
            instance->Place(t, -t, 0.0f);
            instance->Render();
            instance->IsAlive();
            instance->HasEnded();
        }
        // Updated only after the inner loop, so all instances get the same step.
        previous = t;
    }
    // Instances go before the file that created them. None is null here, since the first time step
    // has already trapped on that.
    for (IEmitterInstance* instance : instances)
        instance->Destroy(1);
    file->Unload();
    file->Release(1);
    return 0;
}
