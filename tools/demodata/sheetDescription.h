// Text descriptions of animation sheets (tools/demo-src/sheet/*.txt) and the sprite
// description written beside each sheet. Blank lines and '#' lines are skipped; the drawing
// lines are those of imgDescription.h, in frame pixels. Each sheet starts with
//   sheet <path.png> <frame width> <frame height> <frames> <columns> [frameMs=<ms>]
// and its frames are drawn by the sections after it, in file order:
//   each        the lines below, up to the next section, draw every frame
//   cell <n>    the lines below draw frame n only (0 first)
// Frames lie on the sheet left to right, then top to bottom. The description "path.xml" has
// one row per frame with one cell on page 0 (the sheet itself).
#pragma once

#include <string>
#include <vector>

#include "tools/demodata/imgDescription.h"

struct sSheetDescription {
    std::string path;
    int frameWidth = 0, frameHeight = 0, frames = 0, columns = 0;
    int frameMs = 100;
    // Per frame, the drawing lines (tokenised) and their line numbers.
    std::vector<std::vector<std::vector<std::string>>> ops;
    std::vector<std::vector<int>> opLines;
};

bool sheetParseDescriptions(const std::string& text, std::vector<sSheetDescription>& sheets,
                            std::string& error);
// The sprite description of a sheet (declaration, atlas root with frameMs, one row per frame).
std::string sheetXml(const sSheetDescription& sheet);
// Draws, then writes every sheet (PNG with alpha) and its description below root; the written
// paths are appended to written.
bool sheetMakeAll(const std::string& text, const std::string& root,
                  std::vector<std::string>& written, std::string& error);
