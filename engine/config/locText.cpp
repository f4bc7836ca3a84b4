// The localisation's C-style functions and its engine-wide state.
#include "engine/config/locText.h"

#include "engine/app/appLanguage.h"
#include "engine/base/gString.h"
#include "engine/config/cLocalisationImpl.h"
#include "engine/config/iniApi.h"

namespace {

constexpr const char* kLegacyFile = "data/translation.ini";

gString g_language;
// Read by the two legacy getters only; the spreadsheet lookup does not depend on it.
bool g_legacy = true;

} // namespace

cLocalisation* locGetInstance()
{
    return cSingleton<cLocalisation>::Instance<cLocalisationImpl>();
}

void locSetLegacyTranslation(bool enabled)
{
    g_legacy = enabled;
}

const char* locGetLanguage()
{
    // The system language is asked for on each call and not stored, so g_language stays empty
    // until a code is set.
    return g_language.IsEmpty() ? appGetSystemLanguage() : g_language.c_str();
}

void locSetLanguage(const char* code)
{
    g_language = code;
    // A localisation created later starts from this language when it first loads.
    if (cLocalisation* localisation = cLocalisation::InstanceIfExists())
        localisation->SetLanguage(code, "");
}

const char16_t* locGetText(const char* key, const char16_t* def)
{
    // With null as the default, null can only mean that the spreadsheet gave no text. An empty
    // text is returned as it is and stops the search before the legacy file.
    const char16_t* text = locGetInstance()->GetTextW(key, nullptr);
    return text ? text : locGetLegacyText(key, def);
}

const char* locGetTextUtf8(const char* key, const char* def)
{
    const char* text = locGetInstance()->GetTextUtf8(key, nullptr);
    return text ? text : locGetLegacyTextUtf8(key, def);
}

bool locHasText(const char* key)
{
    const char16_t* text = locGetText(key, nullptr);
    return text && text[0];
}

const char16_t* locGetLegacyText(const char* key, const char16_t* def)
{
    locGetInstance(); // the switch is read when the localisation is created
    // The null section selects the file's default section. A null or empty key gives def even with
    // the switch on.
    return g_legacy ? iniGetWideString(kLegacyFile, nullptr, key, def) : def;
}

const char* locGetLegacyTextUtf8(const char* key, const char* def)
{
    locGetInstance();
    // A text found here sits in a rotating slot shared with the other INI getters, so a caller
    // that keeps it must copy it.
    return g_legacy ? iniGetString(kLegacyFile, nullptr, key, def) : def;
}
