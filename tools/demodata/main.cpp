// demodata entry: picks the sub-command by name.
#include <cstdio>
#include <cstring>

#include "tools/demodata/demodata.h"

namespace {

// Dispatches the program's first argument to one of the demo data makers. This table drives both
// jobs: main compares the argument with each name and returns the chosen function's result as the
// exit code, and usage prints the help text of each entry. A new sub-command therefore needs just
// one entry here.
const sDemoCommand kCommands[] = {
    {"anm2", demoCommandAnm2,
     "anm2 <description.txt> <output root>   node animation (.anm2) and play list (.apl)"},
    {"anims", demoCommandAnims, "anims <animations.txt> <output root>   data/animations.bin"},
    {"font", demoCommandFont, "font <description.txt> <output root>   glyph and sheet fonts"},
    {"img", demoCommandImg, "img <description.txt> <output root>   images (PNG, JPEG, TGA)"},
    {"map", demoCommandMap, "map <walk.txt> <fog.txt> <out>   the tail of a level's map.bin"},
    {"ods", demoCommandOds, "ods <texts.tsv> <output root>   data/localization.ods"},
    {"pack", demoCommandPack, "pack <program folder>   data.zip of its data folder"},
    {"particles", demoCommandParticles,
     "particles <description.txt> <output root>   particle files (particles/FORMAT.md)"},
    {"sheet", demoCommandSheet,
     "sheet <description.txt> <output root>   animation sheets (PNG) and their XML"},
    {"snd", demoCommandSnd, "snd <description.txt> <output root>   sounds (WAV, Ogg Vorbis)"},
};

int usage()
{
    std::fprintf(stderr, "usage: demodata <sub-command> <arguments...>\n");
    for (const sDemoCommand& c : kCommands)
        std::fprintf(stderr, "  %s\n", c.usage);
    // A missing and an unknown sub-command both end with exit code 2.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    for (const sDemoCommand& c : kCommands)
        if (std::strcmp(argv[1], c.name) == 0)
            return c.run(argc - 1, argv + 1);
    std::fprintf(stderr, "demodata: unknown sub-command '%s'\n", argv[1]);
    return usage();
}
