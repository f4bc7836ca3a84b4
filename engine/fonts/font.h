// Bitmap fonts: the font interface CGraphFont, the font manager and the font* functions.
//
// Two kinds of font stand behind CGraphFont: glyph fonts (cFontNG, an "fxml" description with
// texture pages, cFontNG.h; the built-in debug font CBuiltInFont.h is one) and sprite-sheet
// fonts (a sheet image with an ".fh" cell table, seen through cWrappedFontFH, cFontFH.h).
// Fonts are shared: the manager keeps each loaded font under its key (the name lower-cased,
// ASCII letters only, '/' turned into '\') and callers hold counted references. Text is UTF-16;
// the Utf8 entry points convert first. A length n below 0 means the whole text.
// Font states: 0 disabled, 1 normal, 2 selected, 3 pressed (drawn one pixel lower).
#pragma once

#include "engine/base/cSingleton.h"
#include "engine/graphics/gRefCounter.h"
#include "engine/graphics/sRenderState.h"

#include <cstdint>
#include <string>
#include <unordered_map>

enum : int {
    FONT_STATE_DISABLED = 0,
    FONT_STATE_NORMAL = 1,
    FONT_STATE_SELECTED = 2,
    FONT_STATE_PRESSED = 3,
};

// The font interface. The reference count is 1 after construction.
class CGraphFont : public gRefCounter {
public:
    virtual void Release() = 0; // the last reference went: leave the manager, delete
    // Glyph metrics by character code; 0 for codes outside the font's table.
    virtual float GetGlyphLeft(int code) = 0;  // bearing before the glyph
    virtual int GetGlyphWidth(int code) = 0;   // width of the glyph's box
    virtual float GetGlyphRight(int code) = 0; // bearing after it
    virtual int GetGlyphX(int code) = 0;       // box position on its page or sheet
    virtual int GetGlyphY(int code) = 0;
    // Stores into the table; ignored for codes outside it.
    virtual void SetGlyphLeft(int code, float value) = 0;
    virtual void SetGlyphWidth(int code, int value) = 0;
    virtual void SetGlyphRight(int code, float value) = 0;
    virtual void SetGlyphX(int code, int value) = 0;
    virtual void SetGlyphY(int code, int value) = 0;
    virtual int GetHeight() = 0;  // the line height
    virtual int GetSpacing() = 0; // subtracted from every glyph advance
    // Width of the first n characters at scale 1 (0 when the UTF-8 text does not convert).
    virtual float GetTextWidthUtf8(const char* text, int n) = 0;
    virtual float GetTextWidth(const char16_t* text, int n) = 0;
    virtual bool IsGlyphFont() = 0;       // cFontNG (true) or a sheet font (false)
    virtual void LoadPage(int) {}         // glyph fonts: loads a texture page
    virtual bool Load() { return false; } // glyph fonts: reads the description

protected:
    CGraphFont() { AddRef(); }
};

// The registry of loaded fonts (a singleton, made by fontGetManager). It holds no reference of
// its own: a font leaves it when its last reference goes. Its destruction releases every
// registered font once.
class cFontManager : public cSingleton<cFontManager> {
public:
    ~cFontManager() override;

    // The font registered under key with one more reference, else a new glyph font read from
    // name (quality -1: the engine's default sprite quality) and registered; null when its
    // description does not load.
    CGraphFont* Load(const char* key, const char* name, int quality);
    using cSingletonBase::Register;                   // (joins the singleton registry)
    void Register(const char* key, CGraphFont* font); // sets the entry (key normalised)
    CGraphFont* Find(const char* key);                // no reference added; null when absent
    static void Release(CGraphFont* font);            // count - 1; at 0 the font's Release
    void ReleaseByName(const char* name);             // Release of the font registered there
    void Remove(CGraphFont* font);                    // erases the entry that holds the font
    int Count() const { return static_cast<int>(m_fonts.size()); }

private:
    std::unordered_map<std::string, CGraphFont*> m_fonts;
};

// The manager key of a name: lower-cased (ASCII), '/' turned into '\'.
std::string fontKey(const char* name);

// ---- Fonts ---------------------------------------------------------------------------------
// A new reference to the font registered under alias (or name when alias is empty), loading it
// when needed: an "fxml" file makes a glyph font, otherwise the sprite-sheet font whose image
// is name (with its ".fh" beside it). Null for an empty name or when nothing loads.
CGraphFont* fontLoad(const char* name, const char* alpha = nullptr, const char* alias = nullptr);
CGraphFont* fontRetain(CGraphFont* font); // one more reference; returns the font
void fontRelease(CGraphFont* font);       // one reference less; the last deletes the font
cFontManager* fontGetManager();           // the manager, made on first use
CGraphFont* fontFind(const char* name);   // the registered font; no reference added

// ---- Measuring (null fonts answer 0) -------------------------------------------------------
int fontTextWidth(CGraphFont* font, const char16_t* text, int n = -1); // truncated
int fontGetSpaceWidth(CGraphFont* font);                               // width of glyph 32
int fontGetHeight(CGraphFont* font);                                   // the line height

// ---- Drawing (nothing for a null font or text, or outside a scene) -------------------------
// Text at (x, y) scaled, modulated by colour under the draw state. xalign/yalign: negative
// left/top at (x, y), 0 centred, positive right/bottom.
void fontDrawText(const sRenderState& state, CGraphFont* font, float x, float y, float xScale,
                  float yScale, const char16_t* text, uint32_t colour, int fontState, int xalign,
                  int yalign);
void fontDrawTextUtf8(const sRenderState& state, CGraphFont* font, float x, float y, float xScale,
                      float yScale, const char* text, uint32_t colour, int fontState, int xalign,
                      int yalign);
void fontDrawTextUnscaled(const sRenderState& state, CGraphFont* font, float x, float y,
                          const char16_t* text, uint32_t colour, int fontState, int xalign,
                          int yalign);
// Scale 1, the page colours as they are: texture-only state for glyph fonts, for sheet fonts
// the texture's alpha when it has an alpha channel.
void fontDrawTextPlain(CGraphFont* font, float x, float y, const char16_t* text, int fontState,
                       int xalign, int yalign);
void fontDrawTextPlainUtf8(CGraphFont* font, float x, float y, const char* text, int fontState,
                           int xalign, int yalign);

// The draw state of text in a colour: texture modulated by the colour, alpha blended.
inline sRenderState fontTextState()
{
    return sRenderState(4, 4, 1, GR_BLEND_ALPHA);
}
