// A particle file of the built demo data read as the particle library reads it, and what it says
// of its effect's end: an emitter with a rate and no duration emits without end, so an effect
// that has one never ends by itself.
#pragma once

#include "particles/particleFormat.h"
#include "support/tempWorkFolder.h"

#include <string>
#include <vector>

// The file a data path names ("data/fx/a.ptc", either slash) in the built data folder; false
// when it is missing or not a particle file.
inline bool readBuiltParticleFile(const std::string& builtData, std::string path,
                                  PyroParticles::sParticleFileData& file)
{
    for (char& c : path)
        c = c == '\\' ? '/' : c;
    if (path.rfind("data/", 0) != 0)
        return false;
    const std::string bytes = readFileBytes(builtData + "/" + path.substr(5));
    return !bytes.empty() &&
           PyroParticles::particlesReadFile(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            bytes.size(), file, nullptr);
}

// The names of the emitters that emit without end.
inline std::vector<std::string> endlessEmitters(const PyroParticles::sParticleFileData& file)
{
    std::vector<std::string> endless;
    for (const PyroParticles::sEmitterDesc& emitter : file.emitters)
        if (emitter.rate > 0 && emitter.duration == 0)
            endless.push_back(emitter.name);
    return endless;
}
