// Reading of the demo-data text descriptions.
#include "tools/demodata/descText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

// Turns description text into numbered token lines and checks the numbers found in them. Splitting
// at blanks also drops a carriage return, so CRLF text reads the same. Skipped lines still count
// in number, so a message built with descWhere points at the real line.
std::vector<sDescLine> descLines(const std::string& text)
{
    std::vector<sDescLine> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string t; words >> t;)
            tokens.push_back(t);
        if (!tokens.empty() && tokens[0][0] != '#')
            lines.push_back(sDescLine{number, std::move(tokens)});
    }
    return lines;
}

int descLineCount(const std::string& text)
{
    const auto newlines = std::count(text.begin(), text.end(), '\n');
    return static_cast<int>(newlines) + (text.empty() || text.back() == '\n' ? 0 : 1);
}

std::string descWhere(int number)
{
    return "line " + std::to_string(number) + ": ";
}

bool descInt(const std::string& token, int& value, int low, int high)
{
    char* end = nullptr;
    // strtol stops at the first character it cannot use, so "12x" leaves *end at 'x' and fails. An
    // empty token leaves nothing over either, hence its own test.
    const long n = std::strtol(token.c_str(), &end, 10);
    if (token.empty() || *end || n < low || n > high)
        return false;
    value = static_cast<int>(n);
    return true;
}

bool descNumber(const std::string& token, double& value)
{
    char* end = nullptr;
    // Unlike descInt, this overwrites value even when the token is then rejected.
    value = std::strtod(token.c_str(), &end);
    return !token.empty() && !*end && std::isfinite(value);
}
