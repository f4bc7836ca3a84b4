// Sprite description files: INI files with one section per sprite, font or quality.
#include "engine/graphics/grSprite.h"

#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/sprQualityList.h"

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

} // namespace

void grLoadSprites(const char* iniFile)
{
    for (const std::string& section : SectionNames(iniFile)) {
        const char* s = section.c_str();
        char name[kNameSize], alpha[kNameSize];
        strCopyN(name, iniGetString(iniFile, s, "name", ""), kNameSize);
        strCopyN(alpha, iniGetString(iniFile, s, "alpha", ""), kNameSize);
        const int kind = iniGetInt(iniFile, s, "font", 0);
        if (kind == kKindQuality) {
            sprQualityListAdd(iniGetInt(iniFile, s, "quality", 0), grNameHash(s));
        } else if (kind != kKindSprite) {
            fontLoad(name, alpha, s);
        } else if (!grFindSprite(name)) {
            CBaseSprite* sprite =
                grCreateSprite(new CBaseSprite(), name, alpha, iniGetInt(iniFile, s, "quality", 0));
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
    for (const std::string& section : SectionNames(iniFile)) {
        // Only a sprite section took a sprite reference: the sprite under the name of a font
        // section may be the font's own sheet, and under that of a quality section a sprite
        // loaded elsewhere.
        const bool spriteSection = iniGetInt(iniFile, section.c_str(), "font", 0) == kKindSprite;
        CBaseSprite* sprite = spriteSection ? grFindSprite(section.c_str()) : nullptr;
        if (sprite)
            grReleaseSprite(sprite);
        if (cFontManager* fonts = fontGetManager())
            fonts->ReleaseByName(section.c_str());
    }
}
