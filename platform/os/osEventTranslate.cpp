// SDL events as window messages; see the table in osMessages.h.
#include "platform/os/osEventTranslate.h"
#include "platform/os/osKeys.h"
#include "platform/os/osKeysSdl.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osWindow.h"
#include "platform/os/osWindowSdl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct SizeState {
    // Matches no real kind, so the first size after a reset is always reported.
    uint32_t kind = 0xFFFFFFFF; // none reported yet
    int w = 0;
    int h = 0;
};

// Serves two purposes: dropping repeated size reports, and telling a resize of a maximised window
// from an ordinary one.
SizeState gLastSize;
// Keys and buttons held as of the events translated so far (the mouse flags come from it;
// osKeyIsDown follows the messages as they are taken off the queue instead).
std::array<bool, 256> gHeld{};
intptr_t gLastKeyData = 1; // key data of the last key press, for the characters it types
int gLastScreenX = 0;
int gLastScreenY = 0;

void push(std::deque<osMessage>& out, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    out.push_back({message, wParam, lParam});
}

// True for events of our window (or of no window, as injected events may be).
bool ours(Uint32 windowId)
{
    SDL_Window* window = osWindowGetSdl();
    return windowId == 0 || (window && windowId == SDL_GetWindowID(window));
}

void setHeld(uint32_t key, bool down)
{
    // Guards the 256-entry table; larger key codes are ignored.
    if (key < gHeld.size())
        gHeld[key] = down;
}

uint32_t mouseKeyFlags()
{
    uint32_t flags = 0;
    if (gHeld[OS_VK_LBUTTON])
        flags |= OS_MK_LBUTTON;
    if (gHeld[OS_VK_RBUTTON])
        flags |= OS_MK_RBUTTON;
    if (gHeld[OS_VK_MBUTTON])
        flags |= OS_MK_MBUTTON;
    if (gHeld[OS_VK_SHIFT])
        flags |= OS_MK_SHIFT;
    if (gHeld[OS_VK_CONTROL])
        flags |= OS_MK_CONTROL;
    return flags;
}

// Turns client coordinates into screen ones by adding the window's position. Wheel and leave
// messages use the stored point.
void rememberScreenPoint(int clientX, int clientY)
{
    int wx = 0, wy = 0;
    osWindowGetPosition(wx, wy);
    gLastScreenX = wx + clientX;
    gLastScreenY = wy + clientY;
}

void translateKey(const SDL_KeyboardEvent& key, std::deque<osMessage>& out)
{
    uint32_t vk = osVirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    // Keys without a virtual key code make no message and leave the held state alone.
    if (vk == 0)
        return;
    bool down = key.type == SDL_KEYDOWN;
    // The Alt key itself counts as Alt even on release, when the modifier state may no longer
    // include it.
    bool alt = (key.keysym.mod & KMOD_ALT) != 0 || vk == OS_VK_MENU;
    bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    // Alt combinations and F10 (F1 + 9) go out as system keys. Ctrl together with Alt does not, as
    // AltGr is commonly reported that way and types ordinary characters.
    bool sys = (alt && !ctrl) || vk == OS_VK_F1 + 9;
    // The low word is a repeat count of 1 and the scan code starts at bit 16: scan code 0x1E gives
    // 0x001E0001.
    uint32_t data = 1 | (osScanCodeFromSdl(key.keysym.scancode) << 16);
    if (alt)
        data |= OS_KF_ALTDOWN;
    // Marks a key that was already down before this event, which holds for a release as well as
    // for an auto-repeat.
    if (!down || key.repeat)
        data |= OS_KF_REPEAT;
    if (!down)
        data |= OS_KF_UP;
    setHeld(vk, down);
    uint32_t message =
        down ? (sys ? OS_WM_SYSKEYDOWN : OS_WM_KEYDOWN) : (sys ? OS_WM_SYSKEYUP : OS_WM_KEYUP);
    push(out, message, vk, intptr_t(data));
    if (!down)
        return;
    // Text arrives from SDL as a separate event without key data, so the press is remembered for
    // translateText.
    gLastKeyData = intptr_t(data);
    // SDL sends no text event for control characters, so these four keys get their character
    // message here, with the key code as the character.
    if (!alt && (vk == OS_VK_BACK || vk == OS_VK_TAB || vk == OS_VK_RETURN || vk == OS_VK_ESCAPE))
        push(out, OS_WM_CHAR, vk, intptr_t(data));
}

// One UTF-8 sequence at text[i]; advances i. Malformed bytes give 0xFFFD.
uint32_t decodeUtf8(const char* text, size_t& i)
{
    auto byte = [&](size_t k) { return uint8_t(text[k]); };
    uint8_t b = byte(i++);
    if (b < 0x80)
        return b;
    // The lead byte gives the number of bytes to follow: 0xC2 to 0xDF one, 0xE0 to 0xEF two, 0xF0
    // to 0xF4 three. Stray continuation bytes and 0xC0 or 0xC1 give -1.
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    // Bytes from 0xF5 up fall into the two-byte case above, so they are rejected separately.
    if (extra < 0 || b >= 0xF5)
        return 0xFFFD;
    // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F: 0x2, then 0x82, then
    // 0x20AC, the euro sign.
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it starts the next sequence. The terminating zero
        // fails this test too, which keeps a cut-off sequence from reading past the end.
        if ((byte(i) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range: E0 80 80 decodes to 0,
    // below the 0x800 minimum for three bytes.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

void translateText(const char* text, std::deque<osMessage>& out)
{
    for (size_t i = 0; text[i];) {
        uint32_t cp = decodeUtf8(text, i);
        if (cp >= 0x10000) {
            // Characters beyond 16 bits travel as a surrogate pair of two messages: 0x1F600 leaves
            // 0xF600, which gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            push(out, OS_WM_CHAR, 0xD800 + (cp >> 10), gLastKeyData);
            push(out, OS_WM_CHAR, 0xDC00 + (cp & 0x3FF), gLastKeyData);
        } else {
            push(out, OS_WM_CHAR, cp, gLastKeyData);
        }
    }
}

void translateButton(const SDL_MouseButtonEvent& button, std::deque<osMessage>& out)
{
    uint32_t vk, downMsg;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        vk = OS_VK_LBUTTON;
        downMsg = OS_WM_LBUTTONDOWN;
        break;
    case SDL_BUTTON_RIGHT:
        vk = OS_VK_RBUTTON;
        downMsg = OS_WM_RBUTTONDOWN;
        break;
    case SDL_BUTTON_MIDDLE:
        vk = OS_VK_MBUTTON;
        downMsg = OS_WM_MBUTTONDOWN;
        break;
    default:
        return;
    }
    // Only even click counts become double clicks, so a quick third click is a plain press and the
    // fourth a double click again.
    bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // Updated before the flags are built: a press carries its own button's flag, a release does
    // not.
    setHeld(vk, down);
    rememberScreenPoint(button.x, button.y);
    // Down, up and double click follow each other in the message numbers.
    uint32_t message = !down                                            ? downMsg + 1
                       : (button.clicks >= 2 && button.clicks % 2 == 0) ? downMsg + 2
                                                                        : downMsg;
    push(out, message, mouseKeyFlags(), osPackPoint(button.x, button.y));
}

void translateWheel(const SDL_MouseWheelEvent& wheel, std::deque<osMessage>& out)
{
    // The precise value keeps fractions of a notch; the whole-number field is used when it is
    // zero.
    float notches = wheel.preciseY != 0.0f ? wheel.preciseY : float(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    if (!std::isfinite(notches))
        return;
    // The delta travels as a signed 16-bit word: a faster spin stays at its limit.
    const float scaled = std::clamp(notches * 120.0f, -32768.0f, 32767.0f);
    int delta = int(std::lround(scaled));
    // Purely horizontal scrolling and movements that round to nothing send no message.
    if (delta == 0)
        return;
    rememberScreenPoint(wheel.mouseX, wheel.mouseY);
    // The delta fills the high word, above the key flags: -120 becomes 0xFF88. Going through
    // uint16_t keeps the sign from spreading into the upper half of a 64-bit value.
    uintptr_t wParam = mouseKeyFlags() | (uintptr_t(uint16_t(int16_t(delta))) << 16);
    // The wheel reports a screen position, unlike the button and move messages, which carry client
    // coordinates.
    push(out, OS_WM_MOUSEWHEEL, wParam, osPackPoint(gLastScreenX, gLastScreenY));
}

void reportSize(uint32_t kind, int w, int h, std::deque<osMessage>& out)
{
    if (kind == OS_SIZE_MINIMIZED)
        w = h = 0;
    // SDL can announce one change through several events; an identical state is sent once.
    if (kind == gLastSize.kind && w == gLastSize.w && h == gLastSize.h)
        return;
    gLastSize = {kind, w, h};
    push(out, OS_WM_SIZE, kind, osPackPoint(w, h));
}

void translateWindow(const SDL_WindowEvent& window, std::deque<osMessage>& out)
{
    if (window.event != SDL_WINDOWEVENT_ENTER && window.event != SDL_WINDOWEVENT_LEAVE)
        osWindowRefreshDrawableSize(); // sizes, showing, full screen: the display's answer
    int w = 0, h = 0;
    osWindowGetClientSize(w, h);
    uintptr_t minimised = osWindowIsMinimised() ? 1 : 0;
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        push(out, OS_WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Gaining focus activates the application first and then the window; losing it runs in the
        // reverse order.
        push(out, OS_WM_ACTIVATEAPP, 1, 0);
        push(out, OS_WM_ACTIVATE, OS_WA_ACTIVE | (minimised << 16), 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        push(out, OS_WM_ACTIVATE, OS_WA_INACTIVE | (minimised << 16), 0);
        push(out, OS_WM_ACTIVATEAPP, 0, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        reportSize(OS_SIZE_MINIMIZED, 0, 0, out);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        reportSize(OS_SIZE_MAXIMIZED, w, h, out);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        reportSize(OS_SIZE_RESTORED, w, h, out);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A size change does not say whether the window is maximised, so the last reported kind
        // decides. Coming from minimised it counts as restored.
        reportSize(gLastSize.kind == OS_SIZE_MAXIMIZED ? OS_SIZE_MAXIMIZED : OS_SIZE_RESTORED,
                   window.data1, window.data2, out);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        push(out, OS_WM_NCMOUSEMOVE, OS_HT_NOWHERE, osPackPoint(gLastScreenX, gLastScreenY));
        break;
    default:
        break;
    }
}

} // namespace

void osTranslateReset()
{
    gLastSize = {};
    gLastKeyData = 1;
    // Otherwise keys held at the reset would keep showing up in the mouse flags.
    gHeld.fill(false);
}

void osTranslateEvent(const SDL_Event& event, std::deque<osMessage>& out)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (ours(event.key.windowID))
            translateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        if (ours(event.text.windowID))
            translateText(event.text.text, out);
        break;
    case SDL_MOUSEMOTION:
        if (ours(event.motion.windowID)) {
            rememberScreenPoint(event.motion.x, event.motion.y);
            push(out, OS_WM_MOUSEMOVE, mouseKeyFlags(),
                 osPackPoint(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ours(event.button.windowID))
            translateButton(event.button, out);
        break;
    case SDL_MOUSEWHEEL:
        if (ours(event.wheel.windowID))
            translateWheel(event.wheel, out);
        break;
    case SDL_WINDOWEVENT:
        if (ours(event.window.windowID))
            translateWindow(event.window, out);
        break;
    case SDL_QUIT:
        push(out, OS_WM_CLOSE, 0, 0);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
        push(out, OS_WM_DEVICECHANGE, OS_DBT_DEVNODES_CHANGED, 0);
        break;
    case SDL_DISPLAYEVENT:
        if (event.display.event == SDL_DISPLAYEVENT_CONNECTED ||
            event.display.event == SDL_DISPLAYEVENT_DISCONNECTED) {
            // Zeroed first, so a failed query reports a size of 0 by 0.
            SDL_DisplayMode mode{};
            SDL_GetDesktopDisplayMode(0, &mode);
            push(out, OS_WM_DISPLAYCHANGE, 32, osPackPoint(mode.w, mode.h));
        }
        break;
    default:
        break;
    }
}
