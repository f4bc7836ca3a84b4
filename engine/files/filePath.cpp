/*
 * Builds and takes apart path texts without looking at the disk. The functions read a C string,
 * mostly through a std::string working copy, and return a new text, so the input is left
 * unchanged. Splitting and joining accept both "/" and "\", while the conversion functions bring a
 * path to the form that lookups compare.
 */
#include "engine/files/filePath.h"

#include "platform/os/osFolders.h"

#include <cstring>
#include <string>

namespace {

inline bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

inline bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Index just past the last separator; 0 when there is none.
size_t afterLastSeparator(const char* path)
{
    size_t cut = 0;
    for (size_t i = 0; path[i]; ++i)
        if (isSeparator(path[i]))
            cut = i + 1;
    return cut;
}

} // namespace

bool fsIsAbsolutePath(const char* name)
{
    if (!name || !name[0])
        return false;
    if (name[0] == '/')
        return true;
    // The tests run left to right and stop at the terminator, so a text as short as "C" is not
    // read past its end. "C:file" has no separator after the colon and counts as relative.
    if (isLetter(name[0]) && name[1] == ':' && isSeparator(name[2]))
        return true;
    return name[0] == '.' && isSeparator(name[1]);
}

gString fsGetFileName(const char* path)
{
    if (!path)
        return gString();
    return gString(path + afterLastSeparator(path));
}

// For "a\b/c.png" the cut is 4 and the result "a\b\"; fsGetFileName returns the remaining "c.png".
gString fsGetSubFolder(const char* path)
{
    if (!path)
        return gString();
    const size_t cut = afterLastSeparator(path);
    std::string folder(path, cut);
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    return gString(folder.c_str());
}

// "hero.png" with folder "data", subfolder "gfx" and language "en" gives
// "data\gfx\_localization/en/hero.png". The mixed separators stay in the result.
gString fileBuildLocalizedPath(const char* name, const char* folder, const char* subFolder,
                               const char* language)
{
    if (!folder || !folder[0])
        return gString(name);
    std::string path = folder;
    if (subFolder && subFolder[0]) {
        // The folder was found non-empty above, so back() has a character to look at.
        if (!isSeparator(path.back()))
            path += '\\';
        path += subFolder;
    }
    if (!isSeparator(path.back()))
        path += '\\';
    if (language && language[0]) {
        path += "_localization/";
        path += language;
        path += '/';
    }
    if (name)
        path += name;
    return gString(path.c_str());
}

gString strReplaceExtension(const char* path, const char* extension)
{
    std::string out = path ? path : "";
    const size_t dot = out.find_last_of('.');
    const size_t separator = out.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "dir.v2\file" with "png" becomes
    // "dir.v2\file.png". For "a.tga" the text is cut to "a." and then extended, so extension is
    // passed without its dot.
    if (dot == std::string::npos || (separator != std::string::npos && separator > dot))
        out += '.';
    else
        out.resize(dot + 1);
    out += extension ? extension : "";
    return gString(out.c_str());
}

// Bytes of multi-byte UTF-8 characters lie outside ASCII, so the replacements cannot damage them.
gString fsToBackslashes(const char* path, bool lowerCase)
{
    std::string out = path ? path : "";
    for (char& c : out) {
        if (c == '/')
            c = '\\';
        else if (lowerCase && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return gString(out.c_str());
}

gString fsToLowerAscii(const char* path)
{
    std::string out = path ? path : "";
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return gString(out.c_str());
}

gString fsEnsureTrailingBackslash(const char* path)
{
    std::string out = path ? path : "";
    // An empty path stays empty; a lone "\" would no longer mean "no folder".
    if (!out.empty() && !isSeparator(out.back()))
        out += '\\';
    return gString(out.c_str());
}

gString fsToEngineSeparators(const char* path)
{
    std::string out = path ? path : "";
    // Starting at 1 spares a leading "/": "/usr/a" becomes "/usr\a".
    for (size_t i = 1; i < out.size(); ++i)
        if (out[i] == '/')
            out[i] = '\\';
    return gString(out.c_str());
}

std::string fsPathForMessage(const char* path)
{
    return path && path[0] ? osPathFromEngine(path) : std::string();
}
