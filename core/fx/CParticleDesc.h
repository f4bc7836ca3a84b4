// One registered particle effect: its name, its particle file, and the file once the particle
// library has read it.
#pragma once

#include "particles/particleApi.h"

namespace FxManager {

class CParticleDesc {
public:
    CParticleDesc(const char* name, const char* file); // copies both texts (null stays null)
    virtual ~CParticleDesc();                          // frees the texts
    CParticleDesc(const CParticleDesc&) = delete;
    CParticleDesc& operator=(const CParticleDesc&) = delete;

    // Releases a loaded file (unload, then release); then, with a file path and the library
    // object, reads the file through a BraskEnginePyroFileIO and finishes loading it. A file
    // that does not open or that the library refuses leaves no loaded file and marks the
    // descriptor failed; the first failure writes one log line naming the effect.
    void Load();

    char* m_name;
    char* m_file;
    PyroParticles::IParticleFile* m_loadedFile = nullptr;
    bool m_loadFailed = false; // the last Load gave no file: not tried again on use
    bool m_failureLogged = false;
};

} // namespace FxManager
