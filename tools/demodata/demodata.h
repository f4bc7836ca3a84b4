// demodata: the demo-data maker. One executable, one sub-command per kind of file:
//   demodata <sub-command> <arguments...>
// A sub-command is a function taking its own arguments (argv[0] is the sub-command's name)
// and returning the process exit code (0 done, 1 failed, with a message on stderr).
// Adding one: a new file with the function, its declaration below, one line in the table
// of main.cpp, and its outputs in CMakeLists.txt (brask_demodata).
#pragma once

#include <string>
#include <vector>

using DemoCommandFn = int (*)(int argc, char** argv);

// Makes the files of a description's text below root, appending the written paths to written;
// false with error at the first failure.
using DemoMakeFn = bool (*)(const std::string& text, const std::string& root,
                            std::vector<std::string>& written, std::string& error);

// The body of the sub-commands that take <description.txt> <output root> (anm2, font,
// img, sheet, snd): reads the description, runs make and prints how many files it wrote. Exit code 2 for
// wrong arguments, 1 when the file cannot be read or make fails (messages name the sub-command).
int demoRunDescription(int argc, char** argv, const char* name, DemoMakeFn make);

struct sDemoCommand {
    const char* name;
    DemoCommandFn run;
    const char* usage;
};

// anm2 <description.txt> <output root>: writes a node animation (".anm2") and its play list
// (".apl") below the output root. See anm2Description.h for the description format.
int demoCommandAnm2(int argc, char** argv);

// anims <animations.txt> <output root>: writes data/animations.bin below the output root from
// the animation list. See animDescription.h for the list and the file format.
int demoCommandAnims(int argc, char** argv);

// img <description.txt> <output root>: writes every image the description lists (PNG, JPEG,
// TGA) below the output root. See imgDescription.h for the description format.
int demoCommandImg(int argc, char** argv);

// font <description.txt> <output root>: writes a glyph font (fxml and its PNG pages) or a
// sprite-sheet font (PNG sheet and ".fh") rendered from a TrueType face. See fontDescription.h.
int demoCommandFont(int argc, char** argv);

// map <walk.txt> <fog.txt> <out>: writes the tail of a level's map.bin (the path grid's walk
// classes and the fog's opacities) to out. See mapDescription.h.
int demoCommandMap(int argc, char** argv);

// ods <texts.tsv> <output root>: writes data/localization.ods below the output root from a
// tab-separated table (first line: KEY, COMMENT and the language codes). See cmdOds.cpp.
int demoCommandOds(int argc, char** argv);

// pack <program folder>: writes <program folder>/data.zip, every file below its data/
// folder stored uncompressed (empty files left out).
int demoCommandPack(int argc, char** argv);

// sheet <description.txt> <output root>: writes every animation sheet the description lists
// (PNG with alpha) and its sprite description (the same path with "xml") below the output
// root. See sheetDescription.h for the description format.
int demoCommandSheet(int argc, char** argv);

// snd <description.txt> <output root>: writes every sound the description lists (WAV, Ogg
// Vorbis) below the output root. See sndDescription.h for the description format.
int demoCommandSnd(int argc, char** argv);

// particles <description.txt> <output root>: writes every particle file the description lists
// (the particle library's format, particles/FORMAT.md) below the output root. See
// particleDescription.h for the description format.
int demoCommandParticles(int argc, char** argv);
