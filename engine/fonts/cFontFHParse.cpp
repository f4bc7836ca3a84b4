// Sprite-sheet fonts: the ".fh" cell table.
#include "engine/fonts/cFontFH.h"

#include "engine/base/logMessage.h"
#include "engine/files/filePath.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Turns the text of a cell table into arrays indexed by character code. ParseCells cuts the bytes
// into lines, reads the sheet sizes and the glyph line count, gathers the glyph lines while noting
// the highest code, and only then sizes and fills m_cells and m_metrics. Numbers stay doubles
// until rounded or bearing has brought them into range.
constexpr int kLineLimit = 256; // characters of a line that count
constexpr int kHighestCode = 65535;

struct sGlyphLine {
    int code;
    double x, y, left, width, right;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal numbers of a line ("-" before a digit is a sign, "." between digits a point).
std::vector<double> numbers(std::string_view line)
{
    std::vector<double> out;
    size_t i = 0;
    while (i < line.size()) {
        // "5-3" gives 5 and -3, while "- 3" gives 3.
        const bool negative = line[i] == '-' && i + 1 < line.size() && isDigit(line[i + 1]);
        if (!negative && !isDigit(line[i])) {
            ++i;
            continue;
        }
        if (negative)
            ++i;
        double value = 0.0;
        while (i < line.size() && isDigit(line[i]))
            value = value * 10.0 + (line[i++] - '0');
        // A point needs a digit on both sides: ".5" gives 5, and "1.2.3" gives 1.2 and 3.
        if (i + 1 < line.size() && line[i] == '.' && isDigit(line[i + 1])) {
            double scale = 0.1;
            for (++i; i < line.size() && isDigit(line[i]); ++i, scale /= 10.0)
                value += (line[i] - '0') * scale;
        }
        out.push_back(negative ? -value : value);
    }
    return out;
}

// A number as an integer held inside -2^31..2^31-1 (rounded to nearest).
int rounded(double value)
{
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(std::lround(value));
}

// A bearing as a float, held inside +-1e9.
float bearing(double value)
{
    return static_cast<float>(std::clamp(value, -1e9, 1e9));
}

} // namespace

bool cFontFH::ParseCells(const char* bytes, int size)
{
    std::vector<std::string_view> lines;
    const std::string_view text(bytes ? bytes : "", bytes && size > 0 ? size_t(size) : 0);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // The rest of an overlong line is dropped, not read as another line, because start moves
        // past the newline.
        lines.push_back(text.substr(start, std::min<size_t>(end - start, kLineLimit)));
        start = end + 1;
    }

    size_t next = 0;
    std::vector<double> first;
    // Lines with fewer than two numbers are passed over; next ends up just after the size line.
    for (; next < lines.size() && first.size() < 2; ++next)
        first = numbers(lines[next]);
    if (first.size() < 2)
        return false;
    m_sheetWidth = static_cast<uint16_t>(rounded(first[0]));
    m_cellHeight = static_cast<uint16_t>(rounded(first[1]));
    m_lineHeight = first.size() > 2 ? static_cast<int16_t>(rounded(first[2])) : -1;

    m_lineCount = 0;
    for (; next < lines.size(); ++next) {
        const std::vector<double> n = numbers(lines[next]);
        if (!n.empty()) {
            m_lineCount = rounded(n[0]);
            ++next;
            break;
        }
    }

    std::vector<sGlyphLine> glyphs;
    int highest = -1;
    // Lines without numbers don't use up the count, but short or skipped glyph lines do.
    for (int read = 0; read < m_lineCount && next < lines.size(); ++next) {
        const std::vector<double> n = numbers(lines[next]);
        if (n.empty())
            continue;
        ++read;
        if (n.size() < 4)
            continue;
        const double code = n[0];
        // Tested as a double, so a huge or fractional code never reaches the cast to int.
        if (code < 0 || code > kHighestCode || code != std::floor(code)) {
            logMessage(0, "Font sheet %s: glyph code %.0f outside 0..%d skipped\n",
                       fsPathForMessage(m_fileName).c_str(), code, kHighestCode);
            continue;
        }
        // Four or five numbers are the short form, with zero bearings; six or more carry both
        // bearings around the width.
        sGlyphLine g{static_cast<int>(code), n[1], n[2], 0.0, n[3], 0.0};
        if (n.size() >= 6) {
            g.left = n[3];
            g.width = n[4];
            g.right = n[5];
        }
        glyphs.push_back(g);
        highest = std::max(highest, g.code);
        // The table must also reach the alias: code 192 is stored again at 1040, and 168 at 1025.
        if (g.code >= 192 && g.code <= 255)
            highest = std::max(highest, g.code + 848);
        else if (g.code == 168)
            highest = std::max(highest, 1025);
    }

    m_highestCode = highest;
    // Without a usable glyph line highest is -1 and both tables become empty.
    m_cells.assign(static_cast<size_t>(highest + 1), sFontCell{});
    m_metrics.assign(static_cast<size_t>(highest + 1), sFontCellMetrics{});
    m_largestY = 0;
    for (const sGlyphLine& g : glyphs) {
        const int x = rounded(g.x), y = rounded(g.y), width = rounded(g.width);
        sFontCell cell{};
        sFontCellMetrics metrics{};
        // The sum is made in double, so a huge x cannot overflow. On a sheet 512 wide, x 500 with
        // width 12 fits and width 13 is cleared.
        if (x >= 0 && y >= 0 && y <= 65535 && width >= 0 && x + double(width) <= m_sheetWidth) {
            cell = sFontCell{static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
            metrics =
                sFontCellMetrics{static_cast<uint16_t>(width), bearing(g.left), bearing(g.right)};
            m_largestY = std::max(m_largestY, y);
        }
        // Lines apply in file order, so the last one to write a code wins, whether it names the
        // code or reaches it as an alias.
        m_cells[g.code] = cell;
        m_metrics[g.code] = metrics;
        const int alias = g.code >= 192 && g.code <= 255 ? g.code + 848 : g.code == 168 ? 1025 : -1;
        if (alias >= 0) {
            m_cells[alias] = cell;
            m_metrics[alias] = metrics;
        }
    }
    m_spaceWidth = m_cellHeight / 2;
    m_parsed = true;
    return true;
}
