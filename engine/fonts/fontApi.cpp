// The font functions: loading and sharing fonts, measuring.
#include "engine/fonts/cFontFH.h"
#include "engine/fonts/cFontNG.h"

#include "engine/files/cFileManager.h"
#include "engine/files/cResManager.h"
#include "engine/graphics/grSprite.h"

#include <cstdint>

cFontManager* fontGetManager()
{
    return cFontManager::Instance();
}

CGraphFont* fontFind(const char* name)
{
    if (!name)
        return nullptr;
    return fontGetManager()->Find(name);
}

CGraphFont* fontRetain(CGraphFont* font)
{
    if (font)
        font->AddRef();
    return font;
}

void fontRelease(CGraphFont* font)
{
    cFontManager::Release(font);
}

CGraphFont* fontLoad(const char* name, const char* alpha, const char* alias)
{
    if (!name || !name[0])
        return nullptr;
    const char* key = alias && alias[0] ? alias : name;
    if (CGraphFont* found = fontFind(key)) {
        found->AddRef();
        return found;
    }
    // The font's properties give its quality; the file is always the name given.
    const sFontProperties* properties = cResManager::Instance()->GetFont(key);
    const int quality = properties ? properties->quality : -1;
    if (cFileManager::Instance()->FindFont(name).isFxml)
        return fontGetManager()->Load(key, name, quality);

    // A sprite-sheet font: the sheet already in the sprite table, else a new one. A sheet whose
    // image does not load is destroyed by grCreateSprite, and no font is made around it.
    cFontFH* sheet = dynamic_cast<cFontFH*>(grFindSprite(name));
    if (sheet)
        grRetainSprite(sheet);
    else if (!(sheet = static_cast<cFontFH*>(grCreateSprite(new cFontFH(), name, alpha, quality))))
        return nullptr;
    CGraphFont* font = new cWrappedFontFH(sheet);
    fontGetManager()->Register(key, font);
    return font;
}

int fontTextWidth(CGraphFont* font, const char16_t* text, int n)
{
    if (!font)
        return 0;
    const float width = font->GetTextWidth(text, n);
    if (!(width == width))
        return 0;
    if (width >= 2147483520.0f || width <= -2147483648.0f)
        return width > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int>(width);
}

int fontGetSpaceWidth(CGraphFont* font)
{
    return font ? font->GetGlyphWidth(' ') : 0;
}

int fontGetHeight(CGraphFont* font)
{
    return font ? font->GetHeight() : 0;
}
