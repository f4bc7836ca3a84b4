// Sub-command font: glyph fonts (fxml and pages) and sprite-sheet fonts (sheet and ".fh")
// rendered from a TrueType face.
#include "tools/demodata/demodata.h"
#include "tools/demodata/fontDescription.h"

bool fontMake(const sFontDescription& font, const std::string& root,
              std::vector<std::string>& written, std::string& error)
{
    return font.kind == eFontKind::Glyph ? fontMakeGlyph(font, root, written, error)
                                         : fontMakeSheet(font, root, written, error);
}

bool fontMakeAll(const std::string& text, const std::string& root,
                 std::vector<std::string>& written, std::string& error)
{
    sFontDescription font;
    return fontParseDescription(text, font, error) && fontMake(font, root, written, error);
}

int demoCommandFont(int argc, char** argv)
{
    return demoRunDescription(argc, argv, "font", fontMakeAll);
}
