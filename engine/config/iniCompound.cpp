// Keys whose names are built from a name and a suffix or a number.
#include "engine/config/iniApi.h"

#include <string>

namespace {

// The combined key name; one shared scratch text (the names are short).
const char* joined(const char* name, const char* suffix)
{
    // The result lasts only until the next call, so two joined names must not be held at once. The
    // callers here build one name per getter or setter call.
    static std::string scratch;
    scratch = name ? name : "";
    scratch += suffix ? suffix : "";
    return scratch.c_str();
}

} // namespace

// The two keys are read independently: a missing one sets its own coordinate to 0 and leaves the
// other as read.
void iniGetPoint(gPoint* out, const char* file, const char* section, const char* keyX,
                 const char* keyY)
{
    if (!out)
        return;
    out->x = iniGetInt(file, section, keyX, 0);
    out->y = iniGetInt(file, section, keyY, 0);
}

// Changes the cached file only; the values reach the disk with a later save of that file, for
// example through iniSave.
void iniSetPoint(const char* file, const char* section, const char* keyX, const char* keyY,
                 gPoint point)
{
    iniSetInt(file, section, keyX, point.x, false);
    iniSetInt(file, section, keyY, point.y, false);
}

int iniGetIntIndexed(const char* file, const char* section, const char* name, const char* suffix)
{
    return iniGetInt(file, section, joined(name, suffix), 0);
}

void iniSetIntIndexed(const char* file, const char* section, const char* name,
                      const char* suffix, int value)
{
    iniSetInt(file, section, joined(name, suffix), value, false);
}

void iniGetPointIndexed(gPoint* out, const char* file, const char* section, const char* name,
                        const char* suffixX, const char* suffixY)
{
    if (!out)
        return;
    // Each coordinate builds its own key inside its own call, so the shared scratch text is free
    // again before the second one. With name "pos" and suffixes "X" and "Y" the keys are "posX"
    // and "posY".
    out->x = iniGetIntIndexed(file, section, name, suffixX);
    out->y = iniGetIntIndexed(file, section, name, suffixY);
}

void iniSetPointIndexed(const char* file, const char* section, const char* name,
                        const char* suffixX, const char* suffixY, gPoint point)
{
    iniSetIntIndexed(file, section, name, suffixX, point.x);
    iniSetIntIndexed(file, section, name, suffixY, point.y);
}

void iniGetColor(uint32_t* out, const char* file, const char* section)
{
    if (!out)
        return;
    const auto byte = [&](const char* key) {
        // Keeps the low eight bits instead of clamping: 256 becomes 0 and -1 becomes 255. The cast
        // to unsigned also lets alpha be shifted into the top byte without signed overflow.
        return static_cast<uint32_t>(iniGetInt(file, section, key, 0)) & 0xFFu;
    };
    *out = byte("a") << 24 | byte("r") << 16 | byte("g") << 8 | byte("b");
}

void iniSetColor(const char* file, const char* section, uint32_t argb)
{
    // For 0xFF8040C0 the stored values are r 128, g 64, b 192 and a 255. Alpha needs no mask
    // because the shift of an unsigned value leaves only the top byte.
    iniSetInt(file, section, "r", static_cast<int>(argb >> 16 & 0xFFu), false);
    iniSetInt(file, section, "g", static_cast<int>(argb >> 8 & 0xFFu), false);
    iniSetInt(file, section, "b", static_cast<int>(argb & 0xFFu), false);
    iniSetInt(file, section, "a", static_cast<int>(argb >> 24), false);
}

int iniGetIntNumbered(const char* file, const char* section, const char* prefix, int n)
{
    // The temporary number text lives until the whole call ends, and joined has copied it by then.
    // Prefix "lap" with n 3 reads the key "lap3".
    return iniGetInt(file, section, joined(prefix, std::to_string(n).c_str()), 0);
}

void iniSetTimeNumbered(const char* file, const char* section, int n, int value)
{
    iniSetInt(file, section, joined("time", std::to_string(n).c_str()), value, false);
}
