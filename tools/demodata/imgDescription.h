// Text descriptions of demo images (tools/demo-src/img/*.txt). Blank lines and lines whose
// first non-blank character is '#' are skipped; tokens are separated by blanks; colours
// are #RRGGBB or #RRGGBBAA. Each image starts with
//   image <path> <width> <height> <format> [top] [quality=<1-100>]
// (format: png-rgba png-rgb png-grey png-palette jpg jpg-grey tga24 tga32 tga8; "top" writes
// TGA rows top-down) and is drawn by the lines after it, in order, on a transparent canvas:
//   fill <c>                                   every pixel becomes c
//   rect <x> <y> <w> <h> <c>                   filled rectangle
//   frame <x> <y> <w> <h> <thickness> <c>      rectangle outline
//   gradient h|v <x> <y> <w> <h> <c1> <c2>     linear gradient, left-right or top-bottom
//   radial <cx> <cy> <r> <c-inner> <c-outer>   radial gradient disc
//   circle <cx> <cy> <r> <c>                   anti-aliased disc
//   ring <cx> <cy> <r> <thickness> <c>
//   roundrect <x> <y> <w> <h> <radius> <c>
//   triangle <x1> <y1> <x2> <y2> <x3> <y3> <c>
//   checker <x> <y> <w> <h> <cell> <c1> <c2>
//   digits <x> <y> <height> <number> <c>       seven-segment number
//   strip <frames> <c-top> <c-bottom> <c-ink>  vertical strip of numbered frames
//   text <cx> <top> <size> <c> <words...>      one line of bold text centred on cx
//   alpha <path> [top]                         also write the alpha channel as 8-bit TGA
#pragma once

#include <string>
#include <vector>

#include "tools/demodata/imgCanvas.h"
#include "tools/demodata/imgWriters.h"

struct sImgAlphaOutput {
    std::string path;
    bool topDown;
};

struct sImgDescription {
    std::string path;
    int width = 0, height = 0;
    eImgFormat format = eImgFormat::PngRgba;
    bool topDown = false;
    int quality = 90;
    std::vector<std::vector<std::string>> ops; // drawing lines, tokenised
    std::vector<int> opLines;                  // their line numbers
    std::vector<sImgAlphaOutput> alphas;
};

// Parses a description; on failure error names the line.
bool imgParseDescriptions(const std::string& text, std::vector<sImgDescription>& images,
                          std::string& error);

// Draws an image's operations onto a canvas of its size; false with error on a bad line.
bool imgDraw(const sImgDescription& image, cCanvas& canvas, std::string& error);

// Parses, draws and writes every image (and alpha image) below root; the written paths are
// appended to written. False with error at the first failure.
bool imgMakeAll(const std::string& text, const std::string& root, std::vector<std::string>& written,
                std::string& error);
