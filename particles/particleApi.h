// The particle library's boundary: what the program implements for the library (a graphics
// device, vertex buffers, textures, a file reader) and what the library hands the program
// (the library object, particle files, emitters, emitter instances), plus the exported C
// entry of the module. Virtual operations are declared in their slot order; the slots marked
// "kept for the slot order" are never called by this library.
//
// Module: libparticles.so beside the program. Entry: particlesGetLibrary(0x1010F, 2) gives the
// library object (null for another version); its third operation receives the device.
// Particle files and drawing: particles/FORMAT.md.
#pragma once

#include <cstdint>

namespace PyroParticles {

constexpr uint32_t kLibraryVersion = 0x1010F;       // first argument of the entry
constexpr int kParticlesPerDraw = 512;              // at most this many per DrawVertices
constexpr int kVertexBytes = 24;                    // x, y, 4 unused bytes, ARGB, u, v
constexpr int kParticleBytes = 4 * kVertexBytes;    // corners TL, TR, BR, BL
constexpr int kVertexBufferBytes = kParticlesPerDraw * kParticleBytes; // 49152

// Blend factors as the library counts them (from 0): the device adds one.
enum : int { PYRO_BLEND_ONE = 1, PYRO_BLEND_SRCALPHA = 4, PYRO_BLEND_INVSRCALPHA = 5 };

// One vertex as the library writes it into a vertex buffer's storage.
struct sParticleVertex {
    float x, y;
    uint32_t unused;
    uint32_t color; // ARGB
    float u, v;     // 0 ... 1 over the particle texture
};
static_assert(sizeof(sParticleVertex) == kVertexBytes, "particle vertices are 24 bytes");

namespace PyroGraphics {

// Pixels handed to CreateTexture: 4 bytes per pixel (red, green, blue, alpha), not owned.
class CBitmap {
public:
    CBitmap(void* pixels, int width, int height, int flags)
        : m_pixels(static_cast<uint8_t*>(pixels)), m_width(width), m_height(height),
          m_flags(flags)
    {
    }
    virtual ~CBitmap() = default;

    uint8_t* m_pixels;
    int m_width;
    int m_height;
    int m_flags; // not read
};

// Vertex storage of kVertexBufferBytes.
class IVertexBuffer {
public:
    virtual int ReservedA() = 0;       // kept for the slot order
    virtual int ReservedB() = 0;       // kept for the slot order
    virtual int Lock() = 0;            // 0 when the storage may be written
    virtual int Unlock() = 0;          // 0 done
    virtual void* GetBuffer() = 0;     // the storage
    virtual ~IVertexBuffer() = default;
};

// A vertex buffer written by copies.
class IVertexBuffer2 {
public:
    virtual int ReservedA() = 0; // kept for the slot order
    virtual int ReservedB() = 0; // kept for the slot order
    // Copies size bytes from source to the storage at offset: 0 done; -1 refused (outside the
    // storage, null source) or the lock's error.
    virtual int Write(const void* source, int offset, int size) = 0;
    virtual ~IVertexBuffer2() = default;
};

// A particle texture made by the device.
class ITexture {
public:
    virtual int ReservedA() = 0; // kept for the slot order
    virtual int ReservedB() = 0; // kept for the slot order
    virtual ~ITexture() = default;
    virtual void ReservedC(int, int) = 0; // kept for the slot order
};

// An IVertexBuffer2 over a vertex buffer it owns (made by IDevice::CreateVertexBuffer2).
class CVertexBuffer2Adaptor : public IVertexBuffer2 {
public:
    explicit CVertexBuffer2Adaptor(IVertexBuffer* buffer) : m_buffer(buffer) {}
    ~CVertexBuffer2Adaptor() override { delete m_buffer; }
    CVertexBuffer2Adaptor(const CVertexBuffer2Adaptor&) = delete;
    CVertexBuffer2Adaptor& operator=(const CVertexBuffer2Adaptor&) = delete;

    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int Write(const void* source, int offset, int size) override
    {
        if (!m_buffer || !source || offset < 0 || size < 0 || offset > kVertexBufferBytes ||
            size > kVertexBufferBytes - offset)
            return -1;
        const int locked = m_buffer->Lock();
        if (locked != 0)
            return locked;
        uint8_t* storage = static_cast<uint8_t*>(m_buffer->GetBuffer());
        if (storage)
            for (int i = 0; i < size; ++i)
                storage[offset + i] = static_cast<const uint8_t*>(source)[i];
        return m_buffer->Unlock();
    }
    IVertexBuffer* GetWrapped() const { return m_buffer; }

private:
    IVertexBuffer* m_buffer;
};

// The program's graphics device. Results: 0 done, non-zero failed.
class IDevice {
public:
    virtual int ReservedA(int, int) = 0; // kept for the slot order
    // Blend factors counted from 0 (PYRO_BLEND_*): (4, 5) alpha blending, (4, 1) additive.
    virtual int SetBlendMode(int source, int destination) = 0;
    virtual int CreateVertexBuffer(IVertexBuffer** out, int, int, int, int) = 0;
    virtual int CreateVertexBuffer2(IVertexBuffer2** out, int a, int b, int c, int d)
    {
        if (!out)
            return -1;
        *out = nullptr;
        IVertexBuffer* buffer = nullptr;
        const int result = CreateVertexBuffer(&buffer, a, b, c, d);
        if (result != 0)
            return result;
        *out = new CVertexBuffer2Adaptor(buffer);
        return 0;
    }
    virtual int ReservedB(int, int, int) { return -1; } // kept for the slot order
    // A texture of the bitmap's pixels (copied); the bitmap may go afterwards.
    virtual int CreateTexture(ITexture** out, CBitmap* bitmap, int) = 0;
    virtual int CreateBitmap(CBitmap** out, void* pixels, int width, int height, int flags) = 0;
    virtual int ReservedC(int) = 0; // kept for the slot order
    virtual int SetTexture(int, ITexture* texture) = 0;
    // Draws count particles (4 vertices each, corners TL, TR, BR, BL) of the buffer's storage
    // from particle first on, with the current texture and blend mode.
    virtual int DrawVertices(IVertexBuffer* buffer, int first, int count, int) = 0;
    virtual int DrawVertexBuffer(IVertexBuffer2* buffer, int first, int count, int fourth)
    {
        auto* adaptor = static_cast<CVertexBuffer2Adaptor*>(buffer);
        return DrawVertices(adaptor ? adaptor->GetWrapped() : nullptr, first, count, fourth);
    }
    virtual int ReservedD() = 0; // kept for the slot order
    virtual ~IDevice() = default;
};

} // namespace PyroGraphics

// A particle file as the program serves it. Seek answers non-zero when it moved: origin 0
// from the start, 1 from the current place, 2 back from the end.
class IPyroFileIO {
public:
    virtual int Read(void* buffer, int size) = 0; // bytes read
    virtual int Write(const void*, int) = 0;      // a reader writes nothing: 0
    virtual int Seek(int offset, int origin) = 0;
    virtual int Tell() = 0;
    virtual ~IPyroFileIO() = default;
};

// One emitter of a particle file.
class IEmitter {
public:
    virtual const char* GetName() = 0;

protected:
    ~IEmitter() = default;
};

// One running copy of an emitter. Times and steps are seconds. Simulate births particles at
// (x, y) of the instance's own coordinates; Place moves the whole instance (live particles
// included) on the screen.
class IEmitterInstance {
public:
    virtual void Restart() = 0;
    virtual void Render() = 0;
    // Births due up to time (time since the start; a time earlier than the last one starts
    // the emission again); emit false births nothing.
    virtual void Simulate(float time, float step, float x, float y, float z, bool emit) = 0;
    virtual void Advance(float time, float step) = 0; // ages and moves the live particles
    virtual int IsAlive() = 0;  // 0: no particle lives and none will be born
    virtual void Place(float x, float y, float z) = 0;
    virtual int HasEnded() = 0; // non-zero: a finite emitter is done and empty
    virtual void Destroy(int) = 0;

protected:
    ~IEmitterInstance() = default;
};

// A loaded particle file.
class IParticleFile {
public:
    virtual int FinishLoading() = 0; // makes the textures through the device; 0 done
    virtual void Unload() = 0;       // drops the textures
    // A new instance of the emitter of that name (exact bytes); null when there is none.
    virtual IEmitterInstance* CreateInstance(const char* emitterName) = 0;
    virtual int GetEmitterCount() = 0;
    virtual IEmitter* GetEmitter(int index) = 0; // null outside 0 ... count - 1
    virtual void Release(int) = 0;               // the file is gone afterwards

protected:
    ~IParticleFile() = default;
};

// The library object.
class ILibrary {
public:
    virtual int ReservedA() = 0; // kept for the slot order
    virtual int ReservedB() = 0; // kept for the slot order
    virtual int SetDevice(PyroGraphics::IDevice* device, int) = 0;
    // A particle file read from the reader (Read, Seek and Tell only), or null when refused.
    virtual IParticleFile* LoadPyroFile(IPyroFileIO* reader) = 0;

protected:
    ~ILibrary() = default;
};

} // namespace PyroParticles

// The module's exported entry: the library object for version kLibraryVersion, else null.
using tParticlesEntry = PyroParticles::ILibrary* (*)(uint32_t version, uint32_t mode);
constexpr const char* kParticlesEntryName = "particlesGetLibrary";
constexpr const char* kParticlesModuleName = "libparticles.so";

extern "C" __attribute__((visibility("default"))) PyroParticles::ILibrary*
particlesGetLibrary(uint32_t version, uint32_t mode);
