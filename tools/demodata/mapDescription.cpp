// The level grids and the tail of map.bin.
#include "tools/demodata/mapDescription.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The lines of a text without their line ends; one final line end makes no extra line.
std::vector<std::string> mapLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Only one '\r' is removed, and only at the end of a line; one elsewhere stays and fails
        // the character check.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // Stepping past the '\n' ends the loop when it was the last character, so "a\n" gives one
        // line while "a\n\n" gives two, the second empty.
        start = end + 1;
    }
    return lines;
}

// Checks the line count and every line's length and characters.
bool mapCheckGrid(const std::vector<std::string>& lines, const char* file, int rows, int columns,
                  const char* allowed, std::string& error)
{
    // The count is checked first because the loop below indexes rows lines without further tests.
    if (static_cast<int>(lines.size()) != rows) {
        error = std::string(file) + ": " + std::to_string(lines.size()) + " lines, expected " +
                std::to_string(rows);
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        const std::string& line = lines[static_cast<size_t>(r)];
        const std::string where = std::string(file) + " line " + std::to_string(r + 1);
        if (static_cast<int>(line.size()) != columns) {
            error = where + ": " + std::to_string(line.size()) + " characters, expected " +
                    std::to_string(columns);
            return false;
        }
        const size_t bad = line.find_first_not_of(allowed);
        if (bad != std::string::npos) {
            error = where + ": unexpected character '" + line[bad] + "' in column " +
                    std::to_string(bad + 1);
            return false;
        }
    }
    return true;
}

void mapPutInt(std::string& bytes, int32_t value)
{
    // Shifting an unsigned value writes the low byte first on any machine: 1 becomes 01 00 00 00.
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

void mapPutFloat(std::string& bytes, float value)
{
    uint32_t bits = 0;
    // Copies the bit pattern instead of converting the number, so 1.0f is stored as 3F800000, low
    // byte first.
    std::memcpy(&bits, &value, sizeof bits);
    mapPutInt(bytes, static_cast<int32_t>(bits));
}

} // namespace

bool mapBinBytes(const std::string& walk, const std::string& fog, std::string& bytes,
                 std::string& error)
{
    const std::vector<std::string> walkLines = mapLines(walk);
    const std::vector<std::string> fogLines = mapLines(fog);
    // Both grids are checked before bytes is touched, so a failure leaves the caller's data as it
    // was. The checks also guarantee the sizes and digits that the loops below rely on without
    // testing again.
    if (!mapCheckGrid(walkLines, "walk.txt", kMapWalkRows, kMapWalkColumns, "#.", error) ||
        !mapCheckGrid(fogLines, "fog.txt", kMapFogRows, kMapFogColumns, "0123456789", error))
        return false;
    bytes.clear();
    // The loops must produce exactly this many bytes: 77 × 137 cells of 12 bytes are 126588, and
    // 78 × 140 points of 8 bytes are 87360, together 213948.
    bytes.reserve(kMapBinBytes);
    for (const std::string& line : walkLines)
        for (char c : line) {
            // The three integers of a cell stand side by side, one per layer; only the first
            // depends on the character.
            mapPutInt(bytes, c == '#' ? 1 : 0);
            mapPutInt(bytes, 1);
            mapPutInt(bytes, 1);
        }
    for (int r = 0; r < kMapFogRows; ++r) {
        const std::string& upper = fogLines[static_cast<size_t>(r)];
        // The last row has no successor and serves as its own lower row, so the fog stays constant
        // across its height.
        const std::string& lower = fogLines[static_cast<size_t>(r + 1 < kMapFogRows ? r + 1 : r)];
        for (int j = 0; j < kMapFogColumns; ++j) {
            // Digits map evenly onto 0 to 1: '0' gives 0, '3' a third and '9' exactly 1.
            mapPutFloat(bytes, static_cast<float>(upper[static_cast<size_t>(j)] - '0') / 9.0f);
            mapPutFloat(bytes, static_cast<float>(lower[static_cast<size_t>(j)] - '0') / 9.0f);
        }
    }
    return true;
}
