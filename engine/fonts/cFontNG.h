// Glyph fonts: an "fxml" description (font attributes, texture pages, one rectangle per
// character) over page sprites loaded lazily. Fonts with states also have the pages
// "<stem>_selected.png", "_disabled.png" and "_pressed.png" for font states 2, 0 and 3.
//
// The description (a pugixml document):
//   <font name number biggest lineSpacing spacing states>
//     <textures><page name width height/>...</textures>   pages in order, any element name
//     <symbols><symbol code tex x y left width right height yOffset/>...</symbols>
// The glyph table has biggest + 1 records (biggest at most 65535); symbols whose code lies
// outside it are skipped with a log line. A glyph whose tex names no page measures as listed
// and draws nothing.
#pragma once

#include "engine/base/gString.h"
#include "engine/fonts/font.h"

#include <cstdint>
#include <vector>

class CBaseSprite;

struct sFontGlyph {
    int32_t width, height;
    int32_t left, right; // bearings before and after the box
    int32_t x, y;        // box position on its page
    int32_t page;
    int32_t yOffset; // the box top lies yOffset above the line top
};

struct sFontPage {
    gString name; // as the description gives it
    int width = 0, height = 0;
    gString path; // the folder of the font + name: the sprite's name
    // The state pages' names: folder + the name up to its first '.' + "_selected.png" ...
    gString selectedPath, disabledPath, pressedPath;
    // Page sprites by font state: normal, selected, disabled, pressed. The sprite table owns
    // them; a pointer counts only while the table still holds it under its name.
    CBaseSprite* normal = nullptr;
    CBaseSprite* selected = nullptr;
    CBaseSprite* disabled = nullptr;
    CBaseSprite* pressed = nullptr;
    bool normalTried = false; // a load was attempted (a missing image is not retried)
    bool statesTried = false;
};

class cFontNG : public CGraphFont {
public:
    // A font to be read from path ('/' becomes '\'); quality -1: the default sprite quality.
    explicit cFontNG(const char* path = nullptr, int quality = -1);
    ~cFontNG() override;

    void Release() override; // leaves the manager, deleted
    float GetGlyphLeft(int code) override;
    int GetGlyphWidth(int code) override;
    float GetGlyphRight(int code) override;
    int GetGlyphX(int code) override;
    int GetGlyphY(int code) override;
    void SetGlyphLeft(int code, float value) override;  // truncated
    void SetGlyphWidth(int code, int value) override;   // kept to 16 bits
    void SetGlyphRight(int code, float value) override; // truncated
    void SetGlyphX(int code, int value) override;
    void SetGlyphY(int code, int value) override;
    int GetHeight() override { return m_lineSpacing; }
    int GetSpacing() override { return m_spacing; }
    // Codes 0-31 and 173 count nothing, a space nothing when glyph 32 has width 0; every other
    // character left + width + right - spacing. Touches no texture.
    float GetTextWidthUtf8(const char* text, int n) override;
    float GetTextWidth(const char16_t* text, int n) override;
    bool IsGlyphFont() override { return true; }
    // Loads the page's normal sprite (the font's folder + page name, the font's quality).
    void LoadPage(int index) override;
    // Reads "<path with extension fxml>"; a missing file shows "CANNOT FIND FONT: ", a file
    // without a font element "FONT LOADING ERROR: " (caption "Error"). Page 0 loads at once.
    bool Load() override;

    // Fills the description from fxml bytes (no page is loaded, no box shown); false when the
    // document has no font element.
    bool ParseDescription(const char* bytes, int size);

    // The glyph path of fontDrawText.
    void DrawText(const sRenderState& state, float x, float y, float xScale, float yScale,
                  const char16_t* text, uint32_t colour, int fontState, int xalign, int yalign);

    const sFontGlyph* Glyph(int code) const; // null outside the table
    const char* GetName() const { return m_name.c_str(); }
    const char* GetPath() const { return m_path.c_str(); }
    int GetNumber() const { return m_number; }
    int GetBiggest() const { return m_biggest; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const sFontPage& GetPage(int index) const { return m_pages[index]; }
    bool HasStates() const { return m_states; }
    bool IsLoaded() const { return m_loaded; }
    // The sprite a glyph of the page draws from in the font state (the normal page unless the
    // font has states and the state is 0, 2 or 3); loads missing pages, null when none.
    CBaseSprite* PageSprite(int index, int fontState);

protected:
    void LoadStatePages(sFontPage& page);

    int m_number = 0;
    int m_biggest = -1;
    int m_lineSpacing = 0;
    std::vector<sFontGlyph> m_glyphs; // biggest + 1 records
    std::vector<sFontPage> m_pages;
    gString m_name;
    gString m_path;
    bool m_states = false;
    int m_quality = -1;
    int m_spacing = 0;
    bool m_loaded = false;
};
