// The effect registry.
#include "core/fx/fxRegistry.h"

#include "engine/base/gArray.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/files/filePath.h"
#include "engine/graphics/pyroLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace FxManager {

namespace {

constexpr const char* kPyroEffectsIni = "data/fx/pyroeffects.ini";
constexpr int kSectionListBytes = 32768;
constexpr int kInitialCapacity = 100; // both arrays; they double when full

// Module state: descriptors in registration order, their indexes sorted by name.
struct sFxRegistry {
    sFxRegistry()
    {
        descriptors.Reserve(kInitialCapacity);
        nameIndex.Reserve(kInitialCapacity);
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

// Where a name stands in the name index, by the registry's binary search.
struct sNameProbe {
    int position; // the last probe, -1 for an empty index
    int order;    // the name against the name there: < 0, 0 or > 0
};

// Bounds low 0 and high count - 1, first probe in the middle. A greater name moves the lower
// bound to the probe, a smaller one the upper bound; once the bounds are adjacent the moved
// bound takes the other's place. The search ends on an equal name, when the next probe equals
// the last one or when it leaves the index.
sNameProbe probeNameIndex(const char* name)
{
    const int count = Registry().nameIndex.Count();
    sNameProbe probe{-1, 1};
    int low = 0, high = count - 1;
    int next = low + (high - low) / 2;
    while (next >= 0 && next < count && next != probe.position) {
        probe.position = next;
        probe.order = std::strcmp(name, nameAt(next));
        if (probe.order == 0)
            break;
        if (probe.order > 0)
            low = next;
        else
            high = next;
        if (high - low <= 1)
            (probe.order > 0 ? low : high) = probe.order > 0 ? high : low;
        next = low + (high - low) / 2;
    }
    return probe;
}

} // namespace

void ResetPyroEffects()
{
    sFxRegistry& r = Registry();
    for (int i = 0; i < r.descriptors.Count(); ++i) {
        // the library's file goes with its last instance
        if (r.descriptors[i]->m_loadedFile)
            r.descriptors[i]->m_loadedFile->Release(1);
        delete r.descriptors[i];
    }
    r.descriptors.Free();
    r.nameIndex.Free();
    r.descriptors.Reserve(kInitialCapacity);
    r.nameIndex.Reserve(kInitialCapacity);
    r.iniPath[0] = '\0';
    r.read = false;
}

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
        std::printf("%s\n", fsPathForMessage(file.c_str()).c_str());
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
    const sNameProbe probe = probeNameIndex(name);
    const int at = probe.order > 0 ? probe.position + 1 : std::max(probe.position, 0);
    if (r.nameIndex.Count() == r.nameIndex.Capacity())
        r.nameIndex.Reserve(r.nameIndex.Capacity() * 2);
    r.nameIndex.Insert(at, index);
    return index;
}

int FindParticleDesc(const char* text, bool byFile)
{
    if (!text || !*text)
        return -1;
    ensureFxRegistry();
    sFxRegistry& r = Registry();
    if (!byFile) {
        const sNameProbe probe = probeNameIndex(text);
        return probe.position >= 0 && probe.order == 0 ? r.nameIndex[probe.position] : -1;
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
    if (!desc->m_loadedFile && !desc->m_loadFailed)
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

int GetParticleDescInNameOrder(int position)
{
    sFxRegistry& r = Registry();
    return position >= 0 && position < r.nameIndex.Count() ? r.nameIndex[position] : -1;
}

} // namespace FxManager
