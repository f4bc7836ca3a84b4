// Sounds scripts: INI files with one section per sound (a file, or up to eight variant
// sections), most keys defaulting to the section "main" of the same script.
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"
#include "platform/os/osMessageBox.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kSectionNamesBytes = 32768;

// A key of the section, else of section "main", else def.
int scriptInt(const char* script, const char* section, const char* key, int def)
{
    return iniGetInt(script, section, key, iniGetInt(script, "main", key, def));
}

float scriptFloat(const char* script, const char* section, const char* key, float def)
{
    return iniGetFloat(script, section, key, iniGetFloat(script, "main", key, def));
}

// The section's file: `music`, else `sound`, else `name` (read from the section alone).
gString scriptFile(const char* script, const char* section)
{
    const gString name = iniGetString(script, section, "name", "");
    const gString sound = iniGetString(script, section, "sound", name);
    return gString(iniGetString(script, section, "music", sound));
}

// File names compare without ASCII case, '/' equal to '\'.
bool sameFile(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char x = *a == '/' ? '\\' : *a;
        char y = *b == '/' ? '\\' : *b;
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
        if (!x)
            return true;
    }
}

// A template of the section's name, or one whose first variant plays the file.
sSound* findLoaded(const char* section, const char* file)
{
    if (sSound* s = sndFindSound(section))
        return s;
    for (sSound* s : sndLib().list) {
        if (s && !s->isCopy && s->variantRoom > 0 && sameFile(s->variants[0].fileName, file))
            return s;
    }
    return nullptr;
}

void applyModeKeys(const char* script, const char* section, sSound* sound)
{
    sound->SetKind(scriptInt(script, section, "mode", 0));
    sound->flags &= ~(SND_FLAG_LOOP | SND_FLAG_ONCE);
    if (scriptInt(script, section, "loop", 0) == 1)
        sound->flags |= SND_FLAG_LOOP;
    if (scriptInt(script, section, "once", 0) == 1)
        sound->flags |= SND_FLAG_ONCE;
}

void warn(const char* text)
{
    osMessageBox(text, "Warning", OS_MB_OK);
}

} // namespace

bool sndSameFileName(const char* a, const char* b)
{
    return a && b && sameFile(a, b);
}

void sndLoadVariant(const char* script, const char* section, sSound* sound)
{
    sSoundVariant* v = sound->Current();
    if (!v)
        return;
    v->fileName = scriptFile(script, section);
    v->panFactor = scriptFloat(script, section, "pan", 0.0f);
    if (v->panFactor > 1.0f) {
        warn("Sounds script: pan>1");
        v->panFactor = 1.0f;
    }
    v->maxVolume = scriptFloat(script, section, "maxvolume", 1.0f);
    if (v->maxVolume > 1.0f) {
        warn("Sounds script: maxVolume>1");
        v->maxVolume = 1.0f;
    }
    v->minVolume = scriptFloat(script, section, "minvolume", 0.0f);
    v->maxFrequency = scriptFloat(script, section, "maxfrq", 0.0f);
    v->minFrequency = scriptFloat(script, section, "minfrq", 0.0f);
    if (v->maxFrequency == 0.0f) {
        v->maxFrequency = 1.0f;
        v->minFrequency = 1.0f;
    }
    const int r = scriptInt(script, section, "r", 0);
    v->radius = int32_t(uint32_t(r) * uint32_t(r));
    sndOpenVariant(v, sound->Kind());
}

sSound* sndLoadSound(const char* script, const char* section)
{
    if (!script || !section)
        return nullptr;
    cSndLock lock;
    const gString file = scriptFile(script, section);
    sSound* sound = nullptr;
    if (!file.IsEmpty()) {
        if (sSound* loaded = findLoaded(section, file)) {
            // The script's own sound (not a play copy), under the section's name.
            sound = sndCloneSound(loaded, loaded->Kind());
            sound->isCopy = false;
            sound->name = section;
        } else {
            sound = sndNewSound(section, 1);
            sndRegister(sound);
        }
        applyModeKeys(script, section, sound);
        sndLoadVariant(script, section, sound);
        return sound;
    }
    sound = sndNewSound(section, SND_MAX_VARIANTS);
    sndRegister(sound);
    applyModeKeys(script, section, sound);
    char key[24];
    for (int i = 0; i < SND_MAX_VARIANTS; ++i) {
        std::snprintf(key, sizeof(key), "name%d", i);
        const gString byName = iniGetString(script, section, key, "");
        std::snprintf(key, sizeof(key), "event%d", i);
        const gString variant = iniGetString(script, section, key, byName);
        if (variant.IsEmpty())
            break;
        sound->SetVariantCount(i + 1);
        sound->SetVariantIndex(i);
        sndLoadVariant(script, variant, sound);
    }
    sound->SetVariantIndex(sndChooseVariant(sound->VariantCount()));
    return sound;
}

namespace {

// The section names of a script, "main" left out.
std::vector<gString> scriptSections(const char* script)
{
    std::vector<char> names(kSectionNamesBytes, 0);
    iniListSections(script, names.data(), int(names.size()));
    std::vector<gString> out;
    for (const char* p = names.data(); *p; p += std::strlen(p) + 1)
        out.emplace_back(p);
    return out;
}

} // namespace

void sndLoadScript(const char* script)
{
    if (!script)
        return;
    for (const gString& section : scriptSections(script)) {
        if (strCompareNoCase(section, "main") != 0)
            sndLoadSound(script, section);
    }
}

void sndUnloadScript(const char* script)
{
    if (!script)
        return;
    cSndLock lock;
    for (const gString& section : scriptSections(script)) {
        // The template goes; copies made for plays stop (their owners release them).
        for (sSound* s : sndLib().list) {
            if (s && s->isCopy && strCompareNoCase(s->name, section) == 0)
                sndStopInternal(s);
        }
        sndFreeSound(sndFindSound(section));
    }
}
