// Locale: ISO 639 codes to Windows primary language identifiers.
#include "platform/os/osLocale.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kEnglish = 9;

// The code is in lower case, because the search text is lowered before it is compared.
struct LanguageId {
    const char* code;
    int id;
};

// ISO 639-1 codes (a few 639-2 and legacy ones) and their Windows numbers. Some numbers
// stand for several codes: 20 for the Norwegian forms, 26 for Bosnian, Croatian, Serbian.
constexpr LanguageId kLanguages[] = {
    {"ar", 1},    {"bg", 2},    {"ca", 3},   {"zh", 4},   {"cs", 5},   {"da", 6},   {"de", 7},
    {"el", 8},    {"en", 9},    {"es", 10},  {"fi", 11},  {"fr", 12},  {"he", 13},  {"iw", 13},
    {"hu", 14},   {"is", 15},   {"it", 16},  {"ja", 17},  {"ko", 18},  {"nl", 19},  {"no", 20},
    {"nb", 20},   {"nn", 20},   {"pl", 21},  {"pt", 22},  {"rm", 23},  {"ro", 24},  {"ru", 25},
    {"bs", 26},   {"hr", 26},   {"sr", 26},  {"sk", 27},  {"sq", 28},  {"sv", 29},  {"th", 30},
    {"tr", 31},   {"ur", 32},   {"id", 33},  {"in", 33},  {"uk", 34},  {"be", 35},  {"sl", 36},
    {"et", 37},   {"lv", 38},   {"lt", 39},  {"tg", 40},  {"fa", 41},  {"vi", 42},  {"hy", 43},
    {"az", 44},   {"eu", 45},   {"mk", 47},  {"tn", 50},  {"xh", 52},  {"zu", 53},  {"af", 54},
    {"ka", 55},   {"fo", 56},   {"hi", 57},  {"mt", 58},  {"ga", 60},  {"ms", 62},  {"kk", 63},
    {"ky", 64},   {"sw", 65},   {"tk", 66},  {"uz", 67},  {"tt", 68},  {"bn", 69},  {"pa", 70},
    {"gu", 71},   {"or", 72},   {"ta", 73},  {"te", 74},  {"kn", 75},  {"ml", 76},  {"as", 77},
    {"mr", 78},   {"sa", 79},   {"mn", 80},  {"bo", 81},  {"cy", 82},  {"km", 83},  {"lo", 84},
    {"gl", 86},   {"sd", 89},   {"si", 91},  {"am", 94},  {"ks", 96},  {"ne", 97},  {"ps", 99},
    {"tl", 100},  {"fil", 100}, {"dv", 101}, {"ha", 104}, {"yo", 106}, {"qu", 107}, {"st", 108},
    {"nso", 108}, {"ba", 109},  {"lb", 110}, {"ig", 112}, {"ti", 115}, {"br", 126}, {"ug", 128},
    {"mi", 129},  {"oc", 130},  {"co", 131}, {"rw", 135}, {"wo", 136},
};

} // namespace

// Cuts the name at the first separator, lowers it and looks it up: "pt-BR" becomes "pt" and gives
// 22, "sr_RS@latin" becomes "sr" and gives 26.
int osLocaleLanguageId(const std::string& localeName)
{
    std::string code;
    for (char c : localeName) {
        if (c == '_' || c == '-' || c == '.' || c == '@')
            break;
        // Plain ASCII arithmetic, so the result does not depend on the C library's current locale.
        code.push_back((c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c);
    }
    // Tested after the cut and the lowering, so "C.UTF-8" arrives here as "c". A name that starts
    // with a separator leaves an empty code and also counts as English.
    if (code.empty() || code == "c" || code == "posix")
        return kEnglish;
    // The whole code must match, not a prefix: "fi" gives 11 while "fil" gives 100.
    for (const LanguageId& l : kLanguages)
        if (code == l.code)
            return l.id;
    return 0;
}

int osGetUserLanguageId()
{
    // Highest precedence first. The first variable with a value decides alone: if its language is
    // not in the table the result is 0, and the later variables are not tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty counts as unset.
        if (value && value[0])
            return osLocaleLanguageId(value);
    }
    return kEnglish;
}
