// Fuzz target: cursor and icon images, through the platform's full image decode (every format
// the decoder knows). The input is an image file; it becomes a cursor (hot spot from its first
// bytes), made current, and the window's icon, on SDL's offscreen video driver.
#include "fuzz_temp.h"
#include "platform/os/osCursor.h"
#include "platform/os/osIcon.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool PrepareImageWindow()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
    return osWindowCreate("fuzz", 0, 0, 64, 64, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareImageWindow();
    if (!ready || size > (1u << 20))
        return 0;
    const std::string& path = fuzzTempFile("brask-fuzz-cursor");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    const int hotX = size > 0 ? data[0] % 40 - 4 : 0, hotY = size > 1 ? data[1] % 40 - 4 : 0;
    osCursor* cursor = osCursorLoadFile(path.c_str(), hotX, hotY);
    osCursorSet(cursor);
    osShowCursor(true);
    osCursorSet(nullptr);
    osCursorFree(cursor);

    osIcon* icon = osIconLoadFile(path.c_str());
    int w = 0, h = 0;
    osIconGetSize(icon, w, h);
    if (icon && (w < 1 || h < 1))
        __builtin_trap(); // a decoded image has pixels
    osWindowSetIcon(icon);
    osIconFree(icon);
    return 0;
}
