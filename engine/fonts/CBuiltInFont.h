// The built-in debug font: a glyph font whose description and page ("braskengine0.xpm", held
// in the program) need no data files. One instance, made on first use (appGetBuiltInFont) and
// destroyed with the engine singletons; releasing references never deletes it.
#pragma once

#include "engine/base/cSingleton.h"
#include "engine/fonts/cFontNG.h"

class CBuiltInFont : public cFontNG, public cSingleton<CBuiltInFont> {
public:
    CBuiltInFont(); // builds the description; the page loads at the first draw
    ~CBuiltInFont() override;

    void Release() override {}         // lives until the singletons go
    void LoadPage(int index) override; // the page by its bare name, default sprite quality
    bool Load() override;              // BuildGlyphs
    // Name "braskengine", line spacing 20, number 95, biggest 126, spacing 1, no states, one
    // page of 512 x 64; glyphs 32-126 from the program's glyph table (height 25, page 0).
    void BuildGlyphs();
};
