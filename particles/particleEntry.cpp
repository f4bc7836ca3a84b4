// The module's exported entry.
#include "particles/cParticleLibrary.h"

extern "C" PyroParticles::ILibrary* particlesGetLibrary(uint32_t version, uint32_t)
{
    if (version != PyroParticles::kLibraryVersion)
        return nullptr;
    static auto* library = new PyroParticles::cParticleLibrary(); // lives as long as the module
    return library;
}
