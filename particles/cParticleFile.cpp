// A loaded particle file.
#include "particles/cParticleFile.h"

#include "particles/cEmitterInstance.h"
#include "particles/cParticleLibrary.h"
#include "particles/particleTextures.h"

#include <cstring>
#include <utility>

namespace PyroParticles {

// Holds the data of one particle file, makes its textures, hands out instances and decides when to
// free itself. Textures wait for FinishLoading because they need a device; m_textureOf maps each
// emitter to an entry of m_textures, so emitters can share one. Emitter objects and instances
// point into m_data.emitters, which must therefore not be resized after construction.
// CreateInstance and InstanceGone keep the count that lets a released file live until its last
// instance is gone.
cParticleFile::cParticleFile(cParticleLibrary* library, sParticleFileData data)
    : m_library(library), m_data(std::move(data))
{
    m_emitters.reserve(m_data.emitters.size());
    for (const sEmitterDesc& e : m_data.emitters)
        m_emitters.emplace_back(&e);
    m_textureOf.assign(m_data.emitters.size(), -1);
}

cParticleFile::~cParticleFile()
{
    Unload();
}

int cParticleFile::FinishLoading()
{
    PyroGraphics::IDevice* device = Device();
    if (!device)
        return -1;
    if (!m_textures.empty())
        return 0;
    int missing = 0;
    for (size_t i = 0; i < m_data.emitters.size(); ++i) {
        const sEmitterDesc& e = m_data.emitters[i];
        // Takes the texture of an earlier emitter with the same picture and size. If that one
        // failed, its entry is still -1 and the picture is tried again for this emitter.
        for (size_t j = 0; j < i && m_textureOf[i] < 0; ++j)
            if (m_data.emitters[j].texture == e.texture &&
                m_data.emitters[j].textureSize == e.textureSize)
                m_textureOf[i] = m_textureOf[j];
        if (m_textureOf[i] >= 0)
            continue;
        // Four bytes per pixel: a size of 64 takes 16384 bytes.
        std::vector<uint8_t> pixels(size_t(e.textureSize) * e.textureSize * 4);
        particlesDrawTexture(e.texture, e.textureSize, pixels.data());
        PyroGraphics::CBitmap* bitmap = nullptr;
        PyroGraphics::ITexture* texture = nullptr;
        if (device->CreateBitmap(&bitmap, pixels.data(), e.textureSize, e.textureSize, 0) != 0 ||
            !bitmap || device->CreateTexture(&texture, bitmap, 0) != 0)
            texture = nullptr;
        // The bitmap is only a step towards the texture and goes whether or not the texture was
        // made.
        delete bitmap;
        if (!texture) {
            ++missing;
            continue;
        }
        m_textureOf[i] = static_cast<int>(m_textures.size());
        m_textures.push_back(texture);
    }
    return missing == 0 ? 0 : -1;
}

void cParticleFile::Unload()
{
    for (PyroGraphics::ITexture* texture : m_textures)
        delete texture;
    m_textures.clear();
    // Back to -1 so that TextureOf gives null instead of a deleted texture.
    m_textureOf.assign(m_data.emitters.size(), -1);
}

IEmitterInstance* cParticleFile::CreateInstance(const char* emitterName)
{
    if (!emitterName)
        return nullptr;
    for (size_t i = 0; i < m_data.emitters.size(); ++i) {
        // The match is exact, case included, and the first emitter of that name wins.
        if (std::strcmp(m_data.emitters[i].name.c_str(), emitterName) == 0) {
            // Lowered again by InstanceGone when the instance is destroyed.
            ++m_instances;
            return new cEmitterInstance(this, static_cast<int>(i));
        }
    }
    return nullptr;
}

IEmitter* cParticleFile::GetEmitter(int index)
{
    if (index < 0 || index >= GetEmitterCount())
        return nullptr;
    return &m_emitters[size_t(index)];
}

void cParticleFile::Release(int)
{
    m_released = true;
    // Textures go at once, even while instances live; those can still simulate but no longer draw.
    Unload();
    if (m_instances == 0)
        delete this;
}

void cParticleFile::InstanceGone()
{
    // Reaching 0 before Release keeps the file, since new instances may still be asked for.
    if (--m_instances == 0 && m_released)
        delete this;
}

PyroGraphics::ITexture* cParticleFile::TextureOf(int emitter) const
{
    if (emitter < 0 || size_t(emitter) >= m_textureOf.size() || m_textureOf[size_t(emitter)] < 0)
        return nullptr;
    return m_textures[size_t(m_textureOf[size_t(emitter)])];
}

PyroGraphics::IDevice* cParticleFile::Device() const
{
    return m_library ? m_library->Device() : nullptr;
}

PyroGraphics::IVertexBuffer* cParticleFile::VertexBuffer() const
{
    return m_library ? m_library->VertexBuffer() : nullptr;
}

} // namespace PyroParticles
