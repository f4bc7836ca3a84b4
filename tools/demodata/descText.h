// Reading of the demo-data text descriptions (images, sheets, fonts, sounds): lines cut into
// blank-separated tokens, blank lines and lines whose first token starts with '#' skipped,
// and the number forms their values take.
#pragma once

#include <string>
#include <vector>

struct sDescLine {
    int number; // 1 for the first line of the text
    std::vector<std::string> tokens;
};

// The lines of text that are neither blank nor comments, in order, with their numbers.
std::vector<sDescLine> descLines(const std::string& text);

// The number of lines of text (a last line without a newline counts).
int descLineCount(const std::string& text);

// "line <number>: ", the start of a message about that line.
std::string descWhere(int number);

// A decimal integer from low to high (the whole token); false otherwise, value unchanged.
bool descInt(const std::string& token, int& value, int low, int high);

// A finite decimal number (the whole token); false otherwise.
bool descNumber(const std::string& token, double& value);
