// Message boxes and the link opener over the platform.
#include "engine/app/appMessageBox.h"

#include "engine/base/strConvert.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osUrl.h"
#include "platform/os/osWindow.h"

#include <cstring>
#include <string>

namespace {

// The text as the box shows it: "?" for text that is not UTF-8.
std::string boxText(const char* text)
{
    if (!text)
        return std::string();
    const int n = static_cast<int>(std::strlen(text));
    return strIsValidUtf8(text, n) ? std::string(text, n) : std::string("?");
}

} // namespace

int appMessageBox(const char* text, const char* caption, unsigned type)
{
    return osMessageBox(boxText(text), boxText(caption), type);
}

void appMessageBoxOkCancel(const char* caption, const char* text, const char*, const char*,
                           appBoxResultCallback callback)
{
    const int answer = osMessageBox(boxText(text), boxText(caption), OS_MB_OKCANCEL);
    if (callback)
        callback(answer == OS_IDOK ? 0 : 1);
}

bool appOpenUrl(const char* url)
{
    if (!url || !url[0])
        return false;
    if (!osOpenUrl(url))
        return false;
    osWindowMinimise();
    return true;
}
