// Fonts shared by name with counted references.
#pragma once

class CGraphFont;

// The fonts by name. Minimal declaration until the font manager lands.
class cFontManager {
public:
    // Releases the font registered under the name (used when a sprite file is unloaded).
    void ReleaseByName(const char* name);
};

// A new reference to the font of that name (alias: the name it is kept under, when not
// empty), loading it when needed; null for an empty name or a font that cannot be read.
CGraphFont* fontLoad(const char* name, const char* alpha = nullptr, const char* alias = nullptr);
CGraphFont* fontRetain(CGraphFont* font); // one more reference; returns the font (null stays null)
void fontRelease(CGraphFont* font);       // one reference less; null is ignored
cFontManager* fontGetManager();           // the manager
