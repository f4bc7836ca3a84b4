// Getters: lookup through the cache, values handed out in the rotating slots.
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "engine/config/iniSlots.h"
#include "engine/config/locText.h"
#include "engine/config/strParse.h"

#include <cstring>

namespace {

gIniKey* findKey(const char* file, const char* section, const char* key)
{
    // Returning here also keeps a null key from loading the file into the cache.
    if (!key)
        return nullptr;
    gIniSection* found = iniGetFile(file)->FindSection(section);
    return found ? found->FindKey(key) : nullptr;
}

} // namespace

// A found value comes back as a slot copy that later getter calls overwrite, while def is returned
// as the same pointer, null included.
const char* iniGetString(const char* file, const char* section, const char* key, const char* def)
{
    gIniKey* found = findKey(file, section, key);
    if (!found)
        return def;
    const char* value = found->GetValue();
    // Skips one leading quote only; nothing is removed from the end of the text here.
    return iniSlotCopy(value[0] == '"' ? value + 1 : value);
}

const char16_t* iniGetWideString(const char* file, const char* section, const char* key,
                                 const char16_t* def)
{
    // An empty key gives def at once here, whereas iniGetString looks an empty key up like any
    // other.
    if (!key || !key[0])
        return def;
    gIniKey* found = findKey(file, section, key);
    if (!found)
        return def;
    const char16_t* value = found->GetValueW();
    return iniSlotCopy(value[0] == u'"' ? value + 1 : value);
}

const char16_t* iniGetGlobalWideString(const char* file, const char* key)
{
    return iniGetWideString(file, nullptr, key, u"");
}

int iniGetInt(const char* file, const char* section, const char* key, int def)
{
    // The null default tells a missing key from an empty value: only the missing key gives def,
    // while an empty value goes to strParseInt.
    const char* value = iniGetString(file, section, key, nullptr);
    return value ? strParseInt(value) : def;
}

float iniGetFloat(const char* file, const char* section, const char* key, float def)
{
    const char* value = iniGetString(file, section, key, nullptr);
    return value ? strParseFloat(value) : def;
}

const char16_t* iniGetText(const char* file, const char* section, const char* key,
                           const char16_t* def)
{
    // Stands for a missing key and starts with "#" on purpose, so it passes the empty test and is
    // sorted out by the comparison below. A value stored as "#UNK" therefore gives def too.
    static const char kUnknown[] = "#UNK";
    const char* value = iniGetString(file, section, key, kUnknown);
    if (!value[0])
        return def;
    // Any other value starting with "#" is a localisation key. Its text is not resolved again,
    // because the legacy lookup goes through iniGetWideString and not through this function.
    if (value[0] == '#')
        return std::strcmp(value, kUnknown) == 0 ? def : locGetText(value, def);
    return iniSlotCopyUtf8AsWide(value);
}

int iniListSections(const char* file, char* buffer, int size)
{
    return iniGetFile(file)->ListSections(buffer, size);
}
