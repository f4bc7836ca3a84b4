// Image descriptions: parsing, drawing and writing.
#include "tools/demodata/imgDescription.h"

#include "tools/demodata/descText.h"

#include <cstdlib>

namespace {

// Turns a text description into finished image files in two passes. The parser sorts each line
// into an image header, an alpha output or a drawing operation, and keeps operations as raw tokens
// beside their line numbers. imgMakeAll then gives each image its own canvas, replays the tokens
// through drawOne and hands the result to the writers. Drawing arguments are therefore checked
// only while drawing: a bad header stops the run before any file is written, but a bad drawing
// line stops it after the earlier images are on disk.
constexpr int kCoordinateLimit = 1000000;

bool toInt(const std::string& s, int& v)
{
    // One limit serves coordinates, sizes and the quality option. The sum of two accepted values,
    // such as x + w, stays within 2000000 and so far inside an int.
    return descInt(s, v, -kCoordinateLimit, kCoordinateLimit);
}

bool toColour(const std::string& s, sRgba& c)
{
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end)
        return false;
    // The casts keep the low byte of each shift. Six digits carry no alpha, so the colour becomes
    // opaque; eight digits move red to the top byte and leave alpha lowest: #FF800040 gives r 255,
    // g 128, b 0, a 64.
    if (s.size() == 7)
        c = sRgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    else
        c = sRgba{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return true;
}

// Reads the operation's arguments by a pattern: i integer, d number, c colour, s word.
bool args(const std::vector<std::string>& op, const char* pattern, int* ints, double* nums,
          sRgba* colours, std::string* word)
{
    // Token 0 is the operation's name. Each kind of output has its own running pointer, so a
    // value's slot is its place among its own kind: "siiiicc" fills word, ints 0 to 3 and colours
    // 0 and 1.
    size_t k = 1;
    for (const char* p = pattern; *p; ++p, ++k) {
        if (k >= op.size())
            return false;
        switch (*p) {
        case 'i':
            if (!toInt(op[k], *ints++))
                return false;
            break;
        case 'd':
            if (!descNumber(op[k], *nums++))
                return false;
            break;
        case 'c':
            if (!toColour(op[k], *colours++))
                return false;
            break;
        default:
            *word = op[k];
        }
    }
    // Too few tokens fail inside the loop; this catches surplus ones.
    return k == op.size();
}

bool drawOne(const std::vector<std::string>& op, cCanvas& c)
{
    // The arrays must hold the longest pattern below: five integers (frame, checker), six numbers
    // (triangle) and three colours (strip). A longer pattern needs larger arrays, since args does
    // not check their size.
    int i[8];
    double d[8];
    sRgba col[3];
    std::string w;
    const std::string& name = op[0];
    // In this chain args runs only once the name matches, so the arrays are read only after a full
    // parse. A known name with bad arguments fails the remaining tests and reaches the final
    // false, just like an unknown name.
    if (name == "fill" && args(op, "c", i, d, col, &w))
        return c.Fill(col[0]), true;
    if (name == "rect" && args(op, "iiiic", i, d, col, &w))
        return c.Rect(i[0], i[1], i[2], i[3], col[0]), true;
    if (name == "frame" && args(op, "iiiiic", i, d, col, &w))
        return c.Frame(i[0], i[1], i[2], i[3], i[4], col[0]), true;
    if (name == "gradient" && args(op, "siiiicc", i, d, col, &w) && (w == "h" || w == "v"))
        return c.Gradient(w == "v", i[0], i[1], i[2], i[3], col[0], col[1]), true;
    if (name == "radial" && args(op, "dddcc", i, d, col, &w))
        return c.Radial(d[0], d[1], d[2], col[0], col[1]), true;
    if (name == "circle" && args(op, "dddc", i, d, col, &w))
        return c.Circle(d[0], d[1], d[2], col[0]), true;
    if (name == "ring" && args(op, "ddddc", i, d, col, &w))
        return c.Ring(d[0], d[1], d[2], d[3], col[0]), true;
    if (name == "roundrect" && args(op, "dddddc", i, d, col, &w))
        return c.RoundRect(d[0], d[1], d[2], d[3], d[4], col[0]), true;
    if (name == "triangle" && args(op, "ddddddc", i, d, col, &w))
        return c.Triangle(d[0], d[1], d[2], d[3], d[4], d[5], col[0]), true;
    if (name == "checker" && args(op, "iiiiicc", i, d, col, &w) && i[4] > 0)
        return c.Checker(i[0], i[1], i[2], i[3], i[4], col[0], col[1]), true;
    if (name == "digits" && args(op, "iiiic", i, d, col, &w) && i[2] > 0)
        return c.Digits(i[0], i[1], i[2], i[3], col[0]), true;
    // Strip can refuse its input, so its own result is passed on instead of true.
    if (name == "strip" && args(op, "iccc", i, d, col, &w))
        return c.Strip(i[0], col[0], col[1], col[2]);
    // The words vary in number, which no pattern can express. The name and four arguments are
    // split off for args, and the tokens from 5 on are joined again with single spaces.
    if (name == "text" && op.size() > 5) {
        std::vector<std::string> head(op.begin(), op.begin() + 5);
        std::string words = op[5], error;
        for (size_t k = 6; k < op.size(); ++k)
            words += " " + op[k];
        return args(head, "iiic", i, d, col, &w) && i[2] > 0 &&
               c.Text(i[0], i[1], i[2], col[0], words, error);
    }
    return false;
}

} // namespace

bool imgParseDescriptions(const std::string& text, std::vector<sImgDescription>& images,
                          std::string& error)
{
    for (const sDescLine& line : descLines(text)) {
        const std::vector<std::string>& t = line.tokens;
        const std::string where = descWhere(line.number);
        if (t[0] == "image") {
            sImgDescription d;
            // The upper bound keeps both sizes within the two-byte width and height fields of a
            // TGA header.
            if (t.size() < 5 || !toInt(t[2], d.width) || !toInt(t[3], d.height) || d.width <= 0 ||
                d.height <= 0 || d.width > 65535 || d.height > 65535 ||
                !imgFormatByName(t[4], d.format)) {
                error = where + "expected: image <path> <width> <height> <format>";
                return false;
            }
            d.path = t[1];
            // Options may come in any order. A quality outside 1 to 100 or not a number ends in
            // the same error as an unknown word.
            for (size_t k = 5; k < t.size(); ++k) {
                if (t[k] == "top")
                    d.topDown = true;
                else if (t[k].rfind("quality=", 0) == 0 && toInt(t[k].substr(8), d.quality) &&
                         d.quality >= 1 && d.quality <= 100)
                    continue;
                else {
                    error = where + "unknown option " + t[k];
                    return false;
                }
            }
            images.push_back(d);
        } else if (images.empty()) {
            error = where + "drawing before the first image line";
            return false;
        } else if (t[0] == "alpha") {
            if (t.size() < 2 || t.size() > 3 || (t.size() == 3 && t[2] != "top")) {
                error = where + "expected: alpha <path> [top]";
                return false;
            }
            images.back().alphas.push_back(sImgAlphaOutput{t[1], t.size() == 3});
        } else {
            // Operations belong to the latest image line. ops and opLines must grow together,
            // because imgDraw uses one index for both to name the failing line.
            images.back().ops.push_back(t);
            images.back().opLines.push_back(line.number);
        }
    }
    return true;
}

bool imgDraw(const sImgDescription& image, cCanvas& canvas, std::string& error)
{
    for (size_t k = 0; k < image.ops.size(); ++k)
        if (!drawOne(image.ops[k], canvas)) {
            error = descWhere(image.opLines[k]) + "bad drawing line '" + image.ops[k][0] + "'";
            return false;
        }
    return true;
}

bool imgMakeAll(const std::string& text, const std::string& root, std::vector<std::string>& written,
                std::string& error)
{
    std::vector<sImgDescription> images;
    if (!imgParseDescriptions(text, images, error))
        return false;
    for (const sImgDescription& image : images) {
        cCanvas canvas(image.width, image.height);
        if (!imgDraw(image, canvas, error))
            return false;
        const std::string path = root + "/" + image.path;
        error = imgWriteFile(canvas, image.format, path, image.topDown, image.quality);
        if (!error.empty())
            return false;
        written.push_back(path);
        for (const sImgAlphaOutput& alpha : image.alphas) {
            const std::string alphaPath = root + "/" + alpha.path;
            // The alpha files come from the same finished canvas, so an alpha line takes effect
            // after all drawing, wherever it stands among the operations.
            error = imgWriteAlphaTga(canvas, alphaPath, alpha.topDown);
            if (!error.empty())
                return false;
            written.push_back(alphaPath);
        }
    }
    return true;
}
