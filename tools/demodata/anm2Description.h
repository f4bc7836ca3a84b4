// Text descriptions of node animations (tools/demo-src/anm2/*.txt), one ".anm2" file and its
// play list each. Blank lines and lines whose first token starts with '#' are skipped; tokens
// are separated by blanks; times are seconds; "-" stands for no name.
//
//   anm2 <path.anm2>             the file, below the output root (its play list: ".apl")
//   track <name> <start> <end>   a play-list track, in file order
//   timing <name>                the root of timing only: no channels (C = 0), no children
//   node <name>                  opens a drawn node (the first is the root) up to its "end";
//                                nodes opened inside it are its children, in order
//   symbol                       inside a node: opens its symbol node (a drawn node named
//                                "Symbol") up to its "end"; every character of the node's text
//                                is drawn through it
//   end
//
// A drawn node starts with channel count 13 and one key at 0 s on each of channel 5 (scale x)
// 1, channel 8 (opacity) 1, channel 13 (scale y) 1 and channel 9 (colour) white; the first key
// line of a channel replaces that channel's starting keys. Lines inside a node:
//   sprite <file> <width> <height>   sprite file (named from the owner's folder); keys at 0 s of
//                                    channel 3 width and channel 4 height
//   frames <n>                       frames of the sprite, a vertical strip (above 1: 1000 ms)
//   kind <n>                         0 drawn, 1 sound node
//   additive                         additive blending
//   hidden                           starts hidden
//   loop <period>                    time wraps at the period
//   text <key>                       text key
//   font <file>                      font file (named from the owner's folder)
//   align <x> <y>                    text alignments (negative left/top, 0 centred, positive)
//   multiline <0|1>                  text in lines (1) or one line (0)
//   textstart <time>                 symbol text: the first character starts then
//   chardelay <time>                 symbol text: each further character starts that later
//   copies <n>                       copies made when the tree is instantiated
//   clip                             children are clipped to the node's rectangle
//   inset                            texture corners one texel inwards
//   channels <n>                     channel count C, 0 to 21
//   key <channel> <time> <value> [hold | ease <end slope> <end tangent> <start slope>
//       <start tangent>] [random <amplitude>]
//   colour <time> <r> <g> <b> [hold]   a key of channel 9
//   sound <time> <name>                a key of channel 10
// Keys of a channel stand in ascending time; a channel above the count is refused.
#pragma once

#include "tools/demodata/anm2Writer.h"

#include <string>
#include <vector>

struct sAnm2File {
    std::string path; // ends in ".anm2"
    std::vector<sAplTrack> tracks;
    sAnm2Node root;
};

bool anm2ParseDescription(const std::string& text, sAnm2File& file, std::string& error);

// The play-list path of an ".anm2" path.
std::string anm2PlayListPath(const std::string& path);

// Parses the description and writes the ".anm2" and its ".apl" below root; the written paths
// are appended to written. False with error at the first failure.
bool anm2MakeAll(const std::string& text, const std::string& root,
                 std::vector<std::string>& written, std::string& error);
