// A loaded particle file: its emitters, their textures and the count of live instances.
// Released while instances live, it goes with the last of them.
#pragma once

#include "particles/particleApi.h"
#include "particles/particleFormat.h"

#include <vector>

namespace PyroParticles {

class cParticleLibrary;

class cParticleEmitter final : public IEmitter {
public:
    explicit cParticleEmitter(const sEmitterDesc* desc) : m_desc(desc) {}
    const char* GetName() override { return m_desc->name.c_str(); }

private:
    const sEmitterDesc* m_desc;
};

class cParticleFile final : public IParticleFile {
public:
    cParticleFile(cParticleLibrary* library, sParticleFileData data);
    cParticleFile(const cParticleFile&) = delete;
    cParticleFile& operator=(const cParticleFile&) = delete;

    // One texture per distinct picture and size, through CreateBitmap and CreateTexture;
    // 0 when every emitter has its texture. Nothing more once made.
    int FinishLoading() override;
    void Unload() override; // the textures go; instances draw nothing until they are made again
    IEmitterInstance* CreateInstance(const char* emitterName) override;
    int GetEmitterCount() override { return static_cast<int>(m_emitters.size()); }
    IEmitter* GetEmitter(int index) override;
    void Release(int) override;

    const sEmitterDesc& Emitter(int index) const { return m_data.emitters[size_t(index)]; }
    uint32_t Seed() const { return m_data.seed; }
    PyroGraphics::ITexture* TextureOf(int emitter) const;
    PyroGraphics::IDevice* Device() const;
    PyroGraphics::IVertexBuffer* VertexBuffer() const;
    void InstanceGone(); // called by a destroyed instance

private:
    ~cParticleFile();

    cParticleLibrary* m_library;
    sParticleFileData m_data;
    std::vector<cParticleEmitter> m_emitters;
    std::vector<PyroGraphics::ITexture*> m_textures; // distinct textures, owned
    std::vector<int> m_textureOf;                    // per emitter: index in m_textures, or -1
    int m_instances = 0;
    bool m_released = false;
};

} // namespace PyroParticles
