// The effect registry.
#include "core/fx/fxRegistry.h"

#include "engine/base/gArray.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/pyroLibrary.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace FxManager {

namespace {

constexpr const char* kPyroEffectsIni = "data/fx/pyroeffects.ini";
constexpr int kSectionListBytes = 32768;

// Module state: descriptors in registration order, their indexes sorted by name.
struct sFxRegistry {
    sFxRegistry()
    {
        descriptors.Reserve(100);
        nameIndex.Reserve(100);
    }
    gArray<CParticleDesc*> descriptors;
    gArray<int32_t> nameIndex;
    char iniPath[64] = "";
    bool read = false; // LoadPyroEffects has run
};

sFxRegistry& Registry()
{
    static sFxRegistry* registry = new sFxRegistry(); // kept for the run
    return *registry;
}

void ensureFxRegistry()
{
    if (!Registry().read)
        LoadPyroEffects();
}

const char* nameAt(int position)
{
    sFxRegistry& r = Registry();
    return r.descriptors[r.nameIndex[position]]->m_name;
}

// The first place in the name index whose name is not below name (bytes).
int lowerBoundByName(const char* name)
{
    int low = 0, high = Registry().nameIndex.Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (std::strcmp(nameAt(middle), name) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

void LoadPyroEffects()
{
    sFxRegistry& r = Registry();
    if (r.read)
        return;
    r.read = true;
    pyroLoadLibrary();
    std::snprintf(r.iniPath, sizeof r.iniPath, "%s", kPyroEffectsIni);
    std::vector<char> list(kSectionListBytes, 0);
    iniListSections(r.iniPath, list.data(), kSectionListBytes);
    for (const char* section = list.data(); *section; section += std::strlen(section) + 1) {
        if (strCompareNoCase(section, "main") == 0)
            continue;
        const std::string file = iniGetString(r.iniPath, section, "name", "");
        if (file.empty())
            continue;
        std::printf("\n%s\n", file.c_str());
        AddParticleDesc(section, file.c_str());
    }
}

int AddParticleDesc(const char* name, const char* file)
{
    if (!name || !*name)
        return -1;
    ensureFxRegistry();
    sFxRegistry& r = Registry();
    const int index = r.descriptors.Count();
    r.descriptors.PushBack(new CParticleDesc(name, file));
    r.nameIndex.Insert(lowerBoundByName(name), index);
    return index;
}

int FindParticleDesc(const char* text, bool byFile)
{
    if (!text || !*text)
        return -1;
    ensureFxRegistry();
    sFxRegistry& r = Registry();
    if (!byFile) {
        const int at = lowerBoundByName(text);
        if (at < r.nameIndex.Count() && std::strcmp(nameAt(at), text) == 0)
            return r.nameIndex[at];
        return -1;
    }
    for (int i = 0; i < r.descriptors.Count(); ++i)
        if (r.descriptors[i]->m_file && std::strcmp(r.descriptors[i]->m_file, text) == 0)
            return i;
    return AddParticleDesc(text, text);
}

PyroParticles::IParticleFile* GetParticleFile(const char* text)
{
    int index = FindParticleDesc(text, false);
    if (index < 0)
        index = FindParticleDesc(text, true);
    CParticleDesc* desc = GetParticleDesc(index);
    if (!desc)
        return nullptr;
    if (!desc->m_loadedFile)
        desc->Load();
    return desc->m_loadedFile;
}

const char* GetPyroEffectsIni()
{
    return Registry().iniPath;
}

CParticleDesc* GetParticleDesc(int index)
{
    sFxRegistry& r = Registry();
    return index >= 0 && index < r.descriptors.Count() ? r.descriptors[index] : nullptr;
}

int GetParticleDescCount()
{
    return Registry().descriptors.Count();
}

} // namespace FxManager
