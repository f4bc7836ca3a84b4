// Setters: memory first, the disk only on request.
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "engine/config/strParse.h"

namespace {

// Sets key in section (both made when missing) and marks the file dirty.
gINI* setKey(const char* file, const char* section, gIniKey* key)
{
    gINI* ini = iniGetFile(file);
    // The section receives the key by raw pointer, and the setters do not touch or free it after
    // this call.
    ini->AddSection(section)->SetKey(key);
    ini->SetDirty();
    return ini;
}

} // namespace

int iniSetString(const char* file, const char* section, const char* key, const char* value,
                 bool save)
{
    // Tested before the key object is created and before the file is loaded, so a refused call
    // changes nothing.
    if (!key)
        return 0;
    gINI* ini = setKey(file, section, new gIniKey(key, value ? value : ""));
    // A null value is stored as an empty text and does not remove the key. The result 0 also
    // stands for a change that was not asked to be saved.
    return save ? iniWriteFile(ini) : 0;
}

void iniSetWideString(const char* file, const char* section, const char* key,
                      const char16_t* value, bool save)
{
    if (!key)
        return;
    gINI* ini = setKey(file, section, new gIniKey(key, value ? value : u""));
    if (save)
        iniWriteFile(ini);
}

int iniSetInt(const char* file, const char* section, const char* key, int value, bool save)
{
    // The longest int, -2147483648, takes 11 characters and a terminator.
    char text[16];
    strFormatInt(text, sizeof(text), value);
    return iniSetString(file, section, key, text, save);
}

int iniSetFloat(const char* file, const char* section, const char* key, float value, bool save)
{
    char text[400];
    strFormatFloat(text, sizeof(text), value);
    return iniSetString(file, section, key, text, save);
}

// Unlike the setters this has no save switch: the file is written at once, along with its other
// pending changes.
void iniDeleteSection(const char* file, const char* section)
{
    gINI* ini = iniGetFile(file);
    ini->RemoveSection(section);
    iniWriteFile(ini);
}
