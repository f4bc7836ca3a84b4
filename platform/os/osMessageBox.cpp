// Message boxes: SDL's box on a real display, stderr otherwise, or the installed hook.
#include "platform/os/osMessageBox.h"
#include "platform/os/osSdl.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

osMessageBoxHook gHook;

struct Button {
    int id;
    const char* label;
};

// The buttons of a box type, left to right.
std::vector<Button> buttonsOf(unsigned type)
{
    switch (type & OS_MB_TYPEMASK) {
    case OS_MB_OKCANCEL:
        return {{OS_IDOK, "OK"}, {OS_IDCANCEL, "Cancel"}};
    case OS_MB_ABORTRETRYIGNORE:
        return {{OS_IDABORT, "Abort"}, {OS_IDRETRY, "Retry"}, {OS_IDIGNORE, "Ignore"}};
    case OS_MB_YESNOCANCEL:
        return {{OS_IDYES, "Yes"}, {OS_IDNO, "No"}, {OS_IDCANCEL, "Cancel"}};
    case OS_MB_YESNO:
        return {{OS_IDYES, "Yes"}, {OS_IDNO, "No"}};
    case OS_MB_RETRYCANCEL:
        return {{OS_IDRETRY, "Retry"}, {OS_IDCANCEL, "Cancel"}};
    default:
        return {{OS_IDOK, "OK"}};
    }
}

int escapeAnswer(unsigned type)
{
    for (const Button& b : buttonsOf(type))
        if (b.id == OS_IDCANCEL)
            return OS_IDCANCEL;
    return osMessageBoxDefault(type);
}

// SDL's box; -1 when SDL cannot show it.
int sdlBox(const std::string& text, const std::string& caption, unsigned type)
{
    std::vector<Button> buttons = buttonsOf(type);
    int def = osMessageBoxDefault(type);
    std::vector<SDL_MessageBoxButtonData> data;
    for (const Button& b : buttons) {
        Uint32 flags = 0;
        if (b.id == def)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.id == escapeAnswer(type))
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, b.id, b.label});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = int(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return -1;
    return pressed < 0 ? escapeAnswer(type) : pressed;
}

// True when a box would reach a person: the video subsystem runs on a real driver, or it
// is not up yet and the environment names a display that no test driver overrides.
bool displayReachable()
{
    if (osSdlVideoIsReal())
        return true;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return false;
    return osSdlVideo() && osSdlVideoIsReal();
}

} // namespace

int osMessageBoxDefault(unsigned type)
{
    std::vector<Button> buttons = buttonsOf(type);
    size_t index = (type & OS_MB_DEFBUTTONMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0].id;
}

void osSetMessageBoxHook(osMessageBoxHook hook)
{
    gHook = std::move(hook);
}

int osMessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    if (gHook)
        return gHook(text, caption, type);
    if (displayReachable()) {
        int answer = sdlBox(text, caption, type);
        if (answer >= 0)
            return answer;
    }
    int answer = osMessageBoxDefault(type);
    const char* label = "OK";
    for (const Button& b : buttonsOf(type))
        if (b.id == answer)
            label = b.label;
    std::fprintf(stderr, "[%s] %s (answered %s)\n", caption.c_str(), text.c_str(), label);
    return answer;
}
