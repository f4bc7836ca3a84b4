// The library object.
#include "particles/cParticleLibrary.h"

#include "particles/cParticleFile.h"
#include "particles/particleFormat.h"

#include <utility>
#include <vector>

namespace PyroParticles {

// Ties together the device, the vertex buffer drawn through by all instances, and file loading,
// which reads the whole file into memory and hands the parsed data to a new cParticleFile.
cParticleLibrary::~cParticleLibrary()
{
    delete m_buffer;
}

int cParticleLibrary::SetDevice(PyroGraphics::IDevice* device, int)
{
    if (device != m_device) {
        // The buffer came from the old device, so it is dropped here and VertexBuffer makes
        // another on next use.
        delete m_buffer;
        m_buffer = nullptr;
        m_device = device;
    }
    return 0;
}

PyroGraphics::IVertexBuffer* cParticleLibrary::VertexBuffer()
{
    if (!m_buffer && m_device &&
        m_device->CreateVertexBuffer(&m_buffer, kParticlesPerDraw * 4, kVertexBytes, 0, 0) != 0)
        m_buffer = nullptr;
    return m_buffer;
}

IParticleFile* cParticleLibrary::LoadPyroFile(IPyroFileIO* reader)
{
    if (!reader || !reader->Seek(0, 2))
        return nullptr;
    const int size = reader->Tell();
    // The size is checked before it decides how much memory is taken.
    if (size <= 0 || size > kMaxFileBytes || !reader->Seek(0, 0))
        return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (reader->Read(bytes.data(), size) != size)
        return nullptr;
    sParticleFileData data;
    if (!particlesReadFile(bytes.data(), bytes.size(), data, nullptr))
        return nullptr;
    return new cParticleFile(this, std::move(data));
}

} // namespace PyroParticles
