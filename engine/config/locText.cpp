// Stand-in for the localisation table: the language is a stored code, and every key is
// its own text. Replaced by the localisation with its table and legacy translation file.
#include "engine/config/locText.h"

#include "engine/base/gString.h"

namespace {

gString g_language;
gString g_text;
gWString g_wideText;

} // namespace

const char* locGetLanguage()
{
    return g_language.IsEmpty() ? "en" : g_language.c_str();
}

void locSetLanguage(const char* code)
{
    g_language = code;
}

const char16_t* locGetText(const char* key, const char16_t* def)
{
    if (!key || !key[0])
        return def;
    g_wideText.AssignUtf8(key);
    return g_wideText.c_str();
}

const char* locGetTextUtf8(const char* key, const char* def)
{
    if (!key || !key[0])
        return def;
    g_text = key;
    return g_text.c_str();
}
