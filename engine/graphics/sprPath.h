// Path texts of the sprite loader (narrow strings; a separator is '/' or '\').
#pragma once

#include <string>

// The text after the path's last '.' when it equals the extension (ASCII case ignored), else
// null; null also when the path is shorter than the extension.
const char* strMatchExtension(const char* path, const char* extension);
// The text after the last separator (the whole path without one); null for an empty path or one
// that ends in a separator.
const char* strFileNamePart(const char* path);
// The text before the last separator (empty without one); false for an empty path or one that
// ends in a separator.
bool strFolderPart(const char* path, std::string& out);
// A copy with the separator appended unless the path is empty or already ends in one.
std::string strAddTrailingSeparator(const char* path, char separator);
// The folder with a trailing '\' (unless empty), then the name.
std::string strJoinPathUtf8(const char* folder, const char* name);
void strLowerAsciiInPlace(char* text); // A to Z become a to z
int mathNextPowerOfTwo(int n);         // the smallest power of two >= n (1 for n <= 1)
