// Path texts of the sprite loader.
#include "engine/graphics/sprPath.h"

#include "engine/base/strText.h"

#include <cstring>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

// The result points into path, so it lives no longer than that string.
const char* strMatchExtension(const char* path, const char* extension)
{
    if (!path || !extension)
        return nullptr;
    const size_t length = std::strlen(path);
    if (length < std::strlen(extension))
        return nullptr;
    // The last dot may belong to a folder: "gfx.d/tree" gives "d/tree", which does not match "d".
    const char* dot = std::strrchr(path, '.');
    if (!dot || strCompareNoCase(dot + 1, extension) != 0)
        return nullptr;
    return dot + 1;
}

const char* strFileNamePart(const char* path)
{
    if (!path || !*path || IsSeparator(path[std::strlen(path) - 1]))
        return nullptr;
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (IsSeparator(*c))
            name = c + 1;
    return name;
}

bool strFolderPart(const char* path, std::string& out)
{
    out.clear();
    const char* name = strFileNamePart(path);
    if (!name)
        return false;
    // The separator is left out: in "gfx/tree.png" the name starts at 4, so 3 characters are
    // copied. "/tree.png" gives an empty folder and still returns true.
    if (name != path)
        out.assign(path, static_cast<size_t>(name - path - 1));
    return true;
}

std::string strAddTrailingSeparator(const char* path, char separator)
{
    std::string out = path ? path : "";
    if (!out.empty() && !IsSeparator(out.back()))
        out += separator;
    return out;
}

std::string strJoinPathUtf8(const char* folder, const char* name)
{
    return strAddTrailingSeparator(folder, '\\') + (name ? name : "");
}

void strLowerAsciiInPlace(char* text)
{
    for (char* c = text; c && *c; ++c)
        if (*c >= 'A' && *c <= 'Z')
            *c = static_cast<char>(*c - 'A' + 'a');
}

int mathNextPowerOfTwo(int n)
{
    int power = 1;
    // The bound keeps the shift from overflowing: 100 gives 128, and a value above 2^30 gives
    // 2^30.
    while (power < n && power < (1 << 30))
        power <<= 1;
    return power;
}
