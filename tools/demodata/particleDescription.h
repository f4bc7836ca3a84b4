// Text descriptions of demo particle files (tools/demo-src/particles/*.txt), written in the
// particle library's own format (particles/FORMAT.md). Blank lines and lines whose first
// non-blank character is '#' are skipped; tokens are separated by blanks; colours are #RRGGBB
// or #RRGGBBAA; angles degrees (0 right, 90 down), times seconds, lengths pixels. A file is
//   file <path> <seed>
// followed by its emitters, each starting with
//   emitter <name>
// and set by the lines after it (unset values keep the format's defaults):
//   shape point | line <length> | rectangle <w> <h> | circle <radius>
//   texture disc|softdisc|ring|spark|square|star <size>
//   blend alpha|additive
//   rate <per second>          duration <seconds, 0 endless>
//   burst <time> <count>       (up to 16)
//   life <min> <max>           speed <min> <max>
//   direction <angle> <spread> gravity <x> <y>          drag <per second>
//   size <start> <end> [variance]                       angle <min> <max>
//   spin <min> <max>           color <time 0..1> <colour>  (up to 8; none: opaque white)
//   cap <particles>
#pragma once

#include "particles/particleFormat.h"

#include <string>
#include <vector>

struct sParticleDescription {
    std::string path;
    PyroParticles::sParticleFileData file;
};

// Parses a description; on failure error names the line. Every file is checked against the
// format's limits.
bool particleParseDescriptions(const std::string& text, std::vector<sParticleDescription>& files,
                               std::string& error);

// Parses and writes every file below root; the written paths are appended to written. False
// with error at the first failure.
bool particleMakeAll(const std::string& text, const std::string& root,
                     std::vector<std::string>& written, std::string& error);
