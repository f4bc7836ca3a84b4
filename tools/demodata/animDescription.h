// The animation list (tools/demo-src/animations.txt) and the records of data/animations.bin made
// from it. Blank lines and '#' lines are skipped; each record is one line
//   anim <name> <group|-> <path> <frames> <period ms> [flags...] [alpha=<name>]
// with the flag words flipX, flipY, stick, loop, reverse, centred, additive ("-" = no group).
// Refused: names empty or of 50 bytes or more, groups of 10 or more, paths empty or of 100 or
// more, alpha names of 128 or more, frames outside 1..127, negative periods.
//
// The file: a little-endian int32 count, then per record the strings name, group, path, alpha
// (one length byte L and, when L is not 0, L bytes and a 0 byte), the int32 period, one frame
// byte and seven flag bytes (flipX, flipY, stick on end, loop, reverse, centred, additive).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sAnimRecord {
    std::string name, group, path, alpha;
    int32_t period = 1000;
    int frames = 1;
    // flipX, flipY, stick on end, loop, reverse, centred, additive
    bool flags[7] = {false, false, false, false, false, false, false};
};

// The records of a list, in order; false with error naming the line.
bool animParseList(const std::string& text, std::vector<sAnimRecord>& records, std::string& error);
// The bytes of data/animations.bin; false with error for a record out of the limits above.
bool animFileBytes(const std::vector<sAnimRecord>& records, std::string& bytes, std::string& error);
// Parses the list and writes root/data/animations.bin.
bool animMakeFile(const std::string& text, const std::string& root, std::vector<std::string>& written,
                  std::string& error);
