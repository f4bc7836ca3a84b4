// The font manager: loaded fonts by key, without references of its own.
#include "engine/fonts/cFontNG.h"

#include "engine/files/filePath.h"

#include <vector>

// Maps normalized font names to loaded fonts so that repeated loads share one object. Load adds a
// reference to a font it finds, or creates and registers a new one; Release drops a reference and,
// at zero, calls the font's own Release, which for cFontNG comes back to Remove.
std::string fontKey(const char* name)
{
    return fsToBackslashes(name ? name : "", true).c_str();
}

cFontManager::~cFontManager()
{
    // The pointers are copied out first because a font's Release may call Remove, which would
    // change the map during the loop.
    std::vector<CGraphFont*> fonts;
    for (const auto& entry : m_fonts)
        fonts.push_back(entry.second);
    m_fonts.clear(); // the fonts' own Release finds nothing left to erase
    for (CGraphFont* font : fonts)
        Release(font);
}

CGraphFont* cFontManager::Load(const char* key, const char* name, int quality)
{
    if (CGraphFont* found = Find(key)) {
        found->AddRef();
        return found;
    }
    cFontNG* font = new cFontNG(name, quality);
    if (!font->Load()) {
        Release(font);
        return nullptr;
    }
    Register(key, font);
    return font;
}

void cFontManager::Register(const char* key, CGraphFont* font)
{
    m_fonts[fontKey(key)] = font;
}

CGraphFont* cFontManager::Find(const char* key)
{
    const auto it = m_fonts.find(fontKey(key));
    return it == m_fonts.end() ? nullptr : it->second;
}

void cFontManager::Release(CGraphFont* font)
{
    if (font && font->DropRef() <= 0)
        font->Release();
}

void cFontManager::ReleaseByName(const char* name)
{
    Release(Find(name));
}

void cFontManager::Remove(CGraphFont* font)
{
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
        if (it->second == font) {
            m_fonts.erase(it);
            return;
        }
}
