// Sub-command font: glyph fonts (fxml and pages) and sprite-sheet fonts (sheet and ".fh")
// rendered from a TrueType face.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/demodata/demodata.h"
#include "tools/demodata/fontDescription.h"

bool fontMake(const sFontDescription& font, const std::string& root,
              std::vector<std::string>& written, std::string& error)
{
    return font.kind == eFontKind::Glyph ? fontMakeGlyph(font, root, written, error)
                                         : fontMakeSheet(font, root, written, error);
}

int demoCommandFont(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demodata font <description.txt> <output root>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "demodata font: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sFontDescription font;
    std::vector<std::string> written;
    std::string error;
    if (!fontParseDescription(text.str(), font, error) ||
        !fontMake(font, argv[2], written, error)) {
        std::fprintf(stderr, "demodata font: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::printf("demodata font: %zu files from %s\n", written.size(), argv[1]);
    return 0;
}
