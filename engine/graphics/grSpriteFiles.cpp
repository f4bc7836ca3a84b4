// Sprite description files: INI files with one section per sprite, font or quality.
#include "engine/graphics/grSprite.h"

#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/sprQualityList.h"
#include "engine/graphics/sprTableForget.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kSectionNamesSize = 32768;
constexpr int kNameSize = 256;

enum : int { kKindSprite = 0, kKindQuality = 2 };

// The section names of the file, in order.
std::vector<std::string> SectionNames(const char* file)
{
    std::vector<char> buffer(kSectionNamesSize, 0);
    iniListSections(file, buffer.data(), kSectionNamesSize);
    std::vector<std::string> names;
    for (const char* name = buffer.data(); *name; name += names.back().size() + 1)
        names.emplace_back(name);
    return names;
}

// A file's key: its name lower-cased (ASCII) with '\' separators.
std::string SpriteFileKey(const char* iniFile)
{
    std::string key = iniFile ? iniFile : "";
    strNormalizePath(key.data());
    return key;
}

// The font references each file's loading took: (manager key, font), once per reference.
using tFontHolds = std::vector<std::pair<std::string, CGraphFont*>>;
std::unordered_map<std::string, tFontHolds>& FontHolds()
{
    static auto* holds = new std::unordered_map<std::string, tFontHolds>(); // never destroyed
    return *holds;
}

} // namespace

void grLoadSprites(const char* iniFile)
{
    const std::string file = SpriteFileKey(iniFile);
    for (const std::string& section : SectionNames(iniFile)) {
        const char* s = section.c_str();
        char name[kNameSize], alpha[kNameSize];
        strCopyN(name, iniGetString(iniFile, s, "name", ""), kNameSize);
        strCopyN(alpha, iniGetString(iniFile, s, "alpha", ""), kNameSize);
        const int kind = iniGetInt(iniFile, s, "font", 0);
        if (kind == kKindQuality) {
            sprQualityListAdd(iniGetInt(iniFile, s, "quality", 0), grNameHash(s));
        } else if (kind != kKindSprite) {
            if (CGraphFont* font = fontLoad(name, alpha, s))
                FontHolds()[file].emplace_back(s, font);
        } else if (!grFindSprite(name)) {
            CBaseSprite* sprite =
                grCreateSprite(new CBaseSprite(), name, alpha, iniGetInt(iniFile, s, "quality", 0));
            if (sprite)
                sprTableNoteFileHold(sprite, file.c_str());
            const int rows = iniGetInt(iniFile, s, "length", 0);
            const int period = iniGetInt(iniFile, s, "time", 0);
            if (sprite && rows != 0 && period != 0) {
                sprite->Restore();
                sprite->SetAnimation(period, rows);
            }
        }
    }
}

void grUnloadSprites(const char* iniFile)
{
    // Exactly the references the file's loading took: a sprite found under a section's name may
    // be a font's sheet or another holder's sprite.
    const std::string file = SpriteFileKey(iniFile);
    for (CBaseSprite* sprite : sprTableTakeFileHolds(file.c_str()))
        grReleaseSprite(sprite);
    const auto fonts = FontHolds().find(file);
    if (fonts == FontHolds().end())
        return;
    const tFontHolds held = std::move(fonts->second);
    FontHolds().erase(fonts);
    for (const auto& [key, font] : held)
        if (fontFind(key.c_str()) == font) // not a font made since under the same name
            fontRelease(font);
}
