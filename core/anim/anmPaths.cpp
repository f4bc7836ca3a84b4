/*
 * Derives the names of companion files from an animation or sprite path by cutting it at a dot and
 * adding another ending. The play list cuts at the last dot, while the mask and the XML
 * description cut at the first, so paths with several dots give different stems. The joined texts
 * belong to the caller.
 */
#include "core/anim/anmPaths.h"

#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"

#include <cstring>
#include <string>

namespace {

// The first stemLength bytes of path followed by suffix, as a new memAlloc text.
char* anmJoinStem(const char* path, size_t stemLength, const char* suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    char* text = static_cast<char*>(memAlloc(stemLength + suffixLength + 1));
    std::memcpy(text, path, stemLength);
    // The extra byte copies the terminating zero of the suffix.
    std::memcpy(text + stemLength, suffix, suffixLength + 1);
    return text;
}

} // namespace

char* anmPlayListPath(const char* path)
{
    if (!path)
        return nullptr;
    const char* dot = std::strrchr(path, '.');
    if (!dot || dot == path || std::strlen(dot + 1) != 4 || !fileExists(path))
        return nullptr;
    // The + 1 keeps the dot in the stem: "hero.anm2" becomes "hero.apl".
    return anmJoinStem(path, static_cast<size_t>(dot - path) + 1, "apl");
}

bool anmIsAnm2Path(const char* path)
{
    // The match is case-sensitive and may lie anywhere in the path, not just at its end.
    return path && std::strstr(path, ".anm2") != nullptr;
}

bool anmFileOrXmlExists(const char* path)
{
    if (!path || !*path)
        return false;
    if (fileExists(path))
        return true;
    const char* dot = std::strchr(path, '.');
    const size_t stem = dot ? static_cast<size_t>(dot - path) : std::strlen(path);
    return fileExists((std::string(path, stem) + ".xml").c_str());
}

char* anmMaskPath(const char* path)
{
    const char* dot = path ? std::strchr(path, '.') : nullptr;
    if (!dot)
        return nullptr;
    // "art/hero.b.png" becomes "art/hero.raw".
    return anmJoinStem(path, static_cast<size_t>(dot - path) + 1, "raw");
}
