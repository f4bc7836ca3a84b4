// The link opener: web links only, handed to the desktop's opener as one argument.
#include "game/model/gameMain.h"

#include "engine/base/logMessage.h"
#include "platform/os/osUrl.h"
#include "platform/os/osWindow.h"

#include <cctype>
#include <cstring>

namespace {

// Checks that a text is a web link and, if so, minimises the window and passes the text to the
// system's opener.
bool urlHasScheme(const char* text, const char* scheme, size_t* length)
{
    const size_t n = std::strlen(scheme);
    // Only the text is lowered, so the scheme must be passed in lower case. A text shorter than
    // the scheme fails at its terminating zero.
    for (size_t i = 0; i < n; ++i)
        if (!text[i] || std::tolower(static_cast<unsigned char>(text[i])) != scheme[i])
            return false;
    *length = n;
    return true;
}

} // namespace

bool gameIsWebLink(const char* text)
{
    if (!text)
        return false;
    size_t scheme = 0;
    if (!urlHasScheme(text, "https://", &scheme) && !urlHasScheme(text, "http://", &scheme))
        return false;
    if (!text[scheme])
        return false;
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) <= 0x20 || *c == 0x7F)
            return false;
    return true;
}

bool GameOpenUrl(const char* text)
{
    if (!text || !text[0])
        return false;
    if (!gameIsWebLink(text)) {
        logPrint("[GameOpenUrl] not an http(s) link: refused");
        return false;
    }
    osWindowMinimise();
    if (osOpenUrl(text))
        return true;
    logPrint("[GameOpenUrl] the link opener could not be started");
    return false;
}
