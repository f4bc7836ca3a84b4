// Animation sheets: parsing, drawing frame by frame, writing the sheet and its description.
#include "tools/demodata/sheetDescription.h"

#include "tools/demodata/descText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The token count is tested first, so t[1] to t[5] exist before they are read. On false, d may
// already be partly filled, so the caller must drop it. The lower bound of 1 for columns matters
// later: sheetXml and sheetMakeAll divide by it.
bool parseHeader(const std::vector<std::string>& t, sSheetDescription& d)
{
    if (t.size() < 6 || t.size() > 7 || !descInt(t[2], d.frameWidth, 1, 4096) ||
        !descInt(t[3], d.frameHeight, 1, 4096) || !descInt(t[4], d.frames, 1, 1024) ||
        !descInt(t[5], d.columns, 1, 1024))
        return false;
    // "frameMs=" is eight characters long, so substr(8) is the number alone: "frameMs=50" gives
    // "50". Without this token the default of 100 stays.
    if (t.size() == 7 &&
        (t[6].rfind("frameMs=", 0) != 0 || !descInt(t[6].substr(8), d.frameMs, 0, 100000)))
        return false;
    d.path = t[1];
    // One empty list per frame, so that ops[f] and opLines[f] can be indexed for every f below
    // frames. Both must grow together: entry i of one belongs to entry i of the other.
    d.ops.assign(d.frames, {});
    d.opLines.assign(d.frames, {});
    return true;
}

} // namespace

bool sheetParseDescriptions(const std::string& text, std::vector<sSheetDescription>& sheets,
                            std::string& error)
{
    int target = -2; // -2 no section yet, -1 every frame, else one frame
    for (const sDescLine& line : descLines(text)) {
        const std::vector<std::string>& t = line.tokens;
        const std::string where = descWhere(line.number);
        if (t[0] == "sheet") {
            sSheetDescription d;
            if (!parseHeader(t, d)) {
                error = where + "expected: sheet <path> <frame width> <frame height> <frames> "
                                "<columns> [frameMs=<ms>]";
                return false;
            }
            // From here sheets.back() is the sheet that later lines belong to. The target goes
            // back to -2 because a section holds only within its own sheet; a frame number kept
            // from the previous sheet could lie beyond this one's frames.
            sheets.push_back(d);
            target = -2;
        } else if (sheets.empty()) {
            error = where + "section before the first sheet line";
            return false;
        } else if (t[0] == "each" && t.size() == 1) {
            target = -1;
        } else if (t[0] == "cell") {
            if (t.size() != 2 || !descInt(t[1], target, 0, sheets.back().frames - 1)) {
                error = where + "expected: cell <frame number below the frame count>";
                return false;
            }
        } else if (target == -2) {
            error = where + "drawing before an 'each' or 'cell' line";
            return false;
        } else {
            sSheetDescription& d = sheets.back();
            // An "each" line is copied into every frame's list, a "cell" line into one. Lists keep
            // file order, so an "each" section after "cell 2" is drawn on frame 2 after that
            // cell's own lines.
            for (int f = 0; f < d.frames; ++f)
                if (target == -1 || target == f) {
                    d.ops[f].push_back(t);
                    d.opLines[f].push_back(line.number);
                }
        }
    }
    return true;
}

std::string sheetXml(const sSheetDescription& sheet)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<atlas a=\"0\" b=\"0\" frameMs=\"" << sheet.frameMs << "\">\n";
    for (int f = 0; f < sheet.frames; ++f) {
        // The remainder picks the column and the quotient the row: frame 5 of 32 x 16 pixels in 4
        // columns lies at x 32, y 16. sheetMakeAll places the pixels by the same formula, so the
        // two must change together.
        const int x = (f % sheet.columns) * sheet.frameWidth;
        const int y = (f / sheet.columns) * sheet.frameHeight;
        out << "<row>\n<cell x=\"" << x << "\" y=\"" << y << "\" w=\"" << sheet.frameWidth
            << "\" h=\"" << sheet.frameHeight << "\" u=\"0\" ox=\"0\" oy=\"0\" fw=\""
            << sheet.frameWidth << "\" fh=\"" << sheet.frameHeight << "\" page=\"0\"/>\n</row>\n";
    }
    out << "</atlas>\n";
    return out.str();
}

bool sheetMakeAll(const std::string& text, const std::string& root,
                  std::vector<std::string>& written, std::string& error)
{
    std::vector<sSheetDescription> sheets;
    if (!sheetParseDescriptions(text, sheets, error))
        return false;
    for (const sSheetDescription& sheet : sheets) {
        // Rounded up, so that a part-filled last row gets its space: 10 frames in 4 columns need
        // (10 + 3) / 4 = 3 rows.
        const int rows = (sheet.frames + sheet.columns - 1) / sheet.columns;
        // A sheet with fewer frames than columns is only as wide as its frames: 3 frames in 8
        // columns make it 3 frames wide.
        const int columns = sheet.frames < sheet.columns ? sheet.frames : sheet.columns;
        cCanvas canvas(columns * sheet.frameWidth, rows * sheet.frameHeight);
        for (int f = 0; f < sheet.frames; ++f) {
            sImgDescription frame;
            frame.width = sheet.frameWidth;
            frame.height = sheet.frameHeight;
            frame.ops = sheet.ops[f];
            frame.opLines = sheet.opLines[f];
            // Each frame is drawn on a canvas of its own and then copied, so its drawing starts at
            // 0, 0 and cannot spill into a neighbouring frame.
            cCanvas cell(sheet.frameWidth, sheet.frameHeight);
            if (!imgDraw(frame, cell, error))
                return false;
            const int ox = (f % sheet.columns) * sheet.frameWidth;
            const int oy = (f / sheet.columns) * sheet.frameHeight;
            for (int y = 0; y < sheet.frameHeight; ++y)
                for (int x = 0; x < sheet.frameWidth; ++x)
                    canvas.Set(ox + x, oy + y, cell.At(x, y));
        }
        const std::string path = root + "/" + sheet.path;
        // The result is the error text itself; empty means success.
        error = imgWriteFile(canvas, eImgFormat::PngRgba, path, false, 90);
        if (!error.empty())
            return false;
        written.push_back(path);
        const std::string xmlPath = std::filesystem::path(path).replace_extension(".xml").string();
        std::ofstream xml(xmlPath, std::ios::binary);
        xml << sheetXml(sheet);
        if (!xml) {
            error = "cannot write " + xmlPath;
            return false;
        }
        written.push_back(xmlPath);
    }
    return true;
}
