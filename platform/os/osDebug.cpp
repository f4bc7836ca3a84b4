// Debugger output on stderr, one unbuffered write per call.
#include "platform/os/osDebug.h"

#include <cstring>
#include <unistd.h>

void osDebugOutput(const char* text)
{
    if (!text)
        return;
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}
