// Particle descriptors: reading their file through the particle library.
#include "core/fx/CParticleDesc.h"

#include "engine/base/logMessage.h"
#include "engine/base/strText.h"
#include "engine/files/filePath.h"
#include "engine/graphics/BraskEnginePyroFileIO.h"
#include "engine/graphics/pyroLibrary.h"

namespace FxManager {

// Owns copies of an effect's name and file path, and reads the particle file when Load is called.
// Each Load drops the previous file first, then records whether the new read succeeded.
CParticleDesc::CParticleDesc(const char* name, const char* file)
    : m_name(nullptr), m_file(nullptr)
{
    strAssign(&m_name, name);
    strAssign(&m_file, file);
}

CParticleDesc::~CParticleDesc()
{
    // Only the texts are freed here; ResetPyroEffects releases the loaded file before deleting a
    // descriptor.
    strFree(&m_name);
    strFree(&m_file);
}

void CParticleDesc::Load()
{
    if (m_loadedFile) {
        m_loadedFile->Unload();
        m_loadedFile->Release(1);
        m_loadedFile = nullptr;
    }
    if (m_file && *m_file && gPyroLibrary) {
        BraskEnginePyroFileIO reader(m_file);
        m_loadedFile = gPyroLibrary->LoadPyroFile(&reader);
        if (m_loadedFile)
            m_loadedFile->FinishLoading();
    }
    // An empty path or an absent library counts as a failure too, and a later successful Load
    // clears the mark.
    m_loadFailed = m_loadedFile == nullptr;
    if (m_loadFailed && !m_failureLogged) {
        m_failureLogged = true;
        logMessage(0, "particle effect %s: %s could not be read; the effect stays silent\n",
                   m_name ? m_name : "", fsPathForMessage(m_file).c_str());
    }
}

} // namespace FxManager
