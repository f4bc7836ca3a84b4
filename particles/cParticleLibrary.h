// The library object: holds the program's device and the one vertex buffer every instance
// draws through, and reads particle files.
#pragma once

#include "particles/particleApi.h"

namespace PyroParticles {

class cParticleLibrary final : public ILibrary {
public:
    cParticleLibrary() = default;
    ~cParticleLibrary(); // the vertex buffer goes; files made by it must be gone already
    cParticleLibrary(const cParticleLibrary&) = delete;
    cParticleLibrary& operator=(const cParticleLibrary&) = delete;

    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    // The device every file and instance draws through (a new one drops the vertex buffer).
    int SetDevice(PyroGraphics::IDevice* device, int) override;
    // The whole file through Seek (to the end), Tell and Read; null when any of them fails or
    // the bytes are refused (particlesReadFile).
    IParticleFile* LoadPyroFile(IPyroFileIO* reader) override;

    PyroGraphics::IDevice* Device() const { return m_device; }
    // The vertex buffer, made on first use; null without a device or when the device refuses.
    PyroGraphics::IVertexBuffer* VertexBuffer();

private:
    PyroGraphics::IDevice* m_device = nullptr;
    PyroGraphics::IVertexBuffer* m_buffer = nullptr;
};

} // namespace PyroParticles
