// Text descriptions of demo sounds (tools/demo-src/snd/*.txt). Blank lines and lines whose
// first non-blank character is '#' are skipped; tokens are separated by blanks; times are
// seconds, amplitudes 0..1 of full scale. Each sound starts with
//   sound <path> <rate> <channels> <seconds>
// (the path's extension picks the file: ".wav" 16-bit PCM, ".ogg" Ogg Vorbis) and is the sum
// of the parts after it; every part starts at <start>, lasts <length> and fades in and out
// over 5 ms, then decays by e^(-decay * t) (decay 0: steady):
//   tone   <start> <length> <hz> <amp> [decay]
//   sweep  <start> <length> <hz-from> <hz-to> <amp> [decay]
//   noise  <start> <length> <amp> [decay]        (each channel its own noise)
//   melody <start> <beat> <amp> <decay> <note>... one note a beat ("C4", "F#5", "-" rests)
#pragma once

#include <string>
#include <vector>

struct sSndDescription {
    std::string path;
    int rate = 0;
    int channels = 0;
    double seconds = 0.0;
    std::vector<std::vector<std::string>> parts; // tokenised part lines
    std::vector<int> partLines;
};

bool sndParseDescriptions(const std::string& text, std::vector<sSndDescription>& sounds,
                          std::string& error);

// The sound's samples, interleaved by channel, in -1..1 (clipped).
bool sndSynthesize(const sSndDescription& sound, std::vector<float>& samples, std::string& error);

// Parses, synthesises and writes every sound below root; the written paths are appended to
// written. False with error at the first failure.
bool sndMakeAll(const std::string& text, const std::string& root, std::vector<std::string>& written,
                std::string& error);
