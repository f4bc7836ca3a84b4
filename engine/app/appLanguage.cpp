// Locale table and the language chain.
#include "engine/app/appLanguage.h"

#include "engine/config/settings.h"
#include "platform/os/osLocale.h"

namespace {

// Turns the Windows user language into a two-letter code and picks the game's language by passing
// one string through three lookups: the profile's own setting, the supported languages, then a
// test override. The system language enters the chain when the profile gives no value. One string
// kept at file level backs the pointer appGetSystemLanguage returns, so that text must be copied
// if it is needed past the next call.
struct LanguageEntry {
    int id;
    const char* code;
};

// Windows primary language numbers and their codes.
constexpr LanguageEntry kLanguages[] = {
    {1, "ar"},   {2, "bg"},   {3, "ca"},   {4, "zh"},   {5, "cs"},   {6, "da"},   {7, "de"},
    {8, "el"},   {9, "en"},   {10, "es"},  {11, "fi"},  {12, "fr"},  {13, "he"},  {14, "hu"},
    {15, "is"},  {16, "it"},  {17, "ja"},  {18, "ko"},  {19, "nl"},  {20, "no"},  {21, "pl"},
    {22, "pt"},  {23, "rm"},  {24, "ro"},  {25, "ru"},  {26, "bs"},  {27, "sk"},  {28, "sq"},
    {29, "sv"},  {30, "th"},  {31, "tr"},  {32, "ur"},  {33, "id"},  {34, "uk"},  {35, "be"},
    {36, "sl"},  {37, "et"},  {38, "lv"},  {39, "lt"},  {40, "tg"},  {41, "fa"},  {42, "vi"},
    {43, "hy"},  {44, "az"},  {45, "eu"},  {47, "mk"},  {50, "tn"},  {52, "xh"},  {53, "zu"},
    {54, "af"},  {55, "ka"},  {56, "fo"},  {57, "hi"},  {58, "mt"},  {60, "ga"},  {62, "ms"},
    {63, "kk"},  {64, "ky"},  {65, "sw"},  {66, "tk"},  {67, "uz"},  {68, "tt"},  {69, "bn"},
    {70, "pa"},  {71, "gu"},  {72, "or"},  {73, "ta"},  {74, "te"},  {75, "kn"},  {76, "ml"},
    {77, "as"},  {78, "mr"},  {79, "sa"},  {80, "mn"},  {81, "bo"},  {82, "cy"},  {83, "kh"},
    {84, "lo"},  {86, "gl"},  {89, "sd"},  {91, "si"},  {94, "am"},  {96, "ks"},  {97, "ne"},
    {99, "ps"},  {100, "tl"}, {101, "dv"}, {104, "ha"}, {106, "yo"}, {107, "qu"}, {108, "st"},
    {109, "ba"}, {110, "lb"}, {112, "ig"}, {115, "ti"}, {126, "br"}, {128, "ug"}, {129, "mi"},
    {130, "oc"}, {131, "co"}, {135, "rw"}, {136, "wo"},
};

constexpr int kLanguageCodeSize = 112; // 111 bytes and the terminator

gString g_systemLanguage;

} // namespace

const char* appLanguageCode(int languageId)
{
    // The low nine bits are the primary language and the bits above them the regional variant, so
    // variants share one entry: 0x0409 and 0x0809 both mask to 9 and give "en".
    const int id = languageId & 0x1FF;
    for (const LanguageEntry& e : kLanguages)
        if (e.id == id)
            return e.code;
    return "en";
}

gString appGetLocaleLanguage()
{
    return gString(appLanguageCode(osGetUserLanguageId()));
}

const char* appGetSystemLanguage()
{
    g_systemLanguage = appGetLocaleLanguage();
    return g_systemLanguage.c_str();
}

gString appChooseLanguage()
{
    char code[kLanguageCodeSize] = "";
    profileGetString("main", "language", code, kLanguageCodeSize, "");
    gString chosen = code[0] ? gString(code) : gString(appGetSystemLanguage());

    char supported[kLanguageCodeSize] = "";
    // The chosen code is the key here, not the value: an entry de=en turns "de" into "en", and a
    // code without an entry ends as "en" too.
    settingsGetString("SupportedLanguages", chosen.c_str(), supported, kLanguageCodeSize, "en");

    char test[kLanguageCodeSize] = "";
    // The result so far is handed in as the default, so it comes through unchanged when there is
    // no LanguageTest entry.
    settingsGetString("main", "LanguageTest", test, kLanguageCodeSize, supported);
    return gString(test);
}

const char* appGetPlatformName(int index)
{
    return index == 0 ? "win" : nullptr;
}
