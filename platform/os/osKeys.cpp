// Virtual keys from SDL keys, PC scan codes from SDL key positions, and the key state.
#include "platform/os/osKeys.h"
#include "platform/os/osKeysSdl.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"

#include <array>

namespace {

// Held state by virtual key number, mouse buttons included. osKeyNoteMessage writes it,
// osKeyClearAll resets it and osKeyIsDown reads it.
std::array<bool, 256> gDown{};

// One SDL key and its virtual key. Several keys may share a virtual key (both Shift keys give
// OS_VK_SHIFT), so the table cannot be read backwards to a single key.
struct KeyName {
    SDL_Keycode key;
    uint32_t virtualKey;
};

// Keys outside the letter, digit, function-key and numpad-digit runs.
constexpr KeyName kKeys[] = {
    {SDLK_BACKSPACE, OS_VK_BACK},
    {SDLK_TAB, OS_VK_TAB},
    {SDLK_RETURN, OS_VK_RETURN},
    {SDLK_ESCAPE, OS_VK_ESCAPE},
    {SDLK_SPACE, OS_VK_SPACE},
    {SDLK_SEMICOLON, OS_VK_OEM_1},
    {SDLK_EQUALS, OS_VK_OEM_PLUS},
    {SDLK_COMMA, OS_VK_OEM_COMMA},
    {SDLK_MINUS, OS_VK_OEM_MINUS},
    {SDLK_PERIOD, OS_VK_OEM_PERIOD},
    {SDLK_SLASH, OS_VK_OEM_2},
    {SDLK_BACKQUOTE, OS_VK_OEM_3},
    {SDLK_LEFTBRACKET, OS_VK_OEM_4},
    {SDLK_BACKSLASH, OS_VK_OEM_5},
    {SDLK_RIGHTBRACKET, OS_VK_OEM_6},
    {SDLK_QUOTE, OS_VK_OEM_7},
    {SDLK_LSHIFT, OS_VK_SHIFT},
    {SDLK_RSHIFT, OS_VK_SHIFT},
    {SDLK_LCTRL, OS_VK_CONTROL},
    {SDLK_RCTRL, OS_VK_CONTROL},
    {SDLK_LALT, OS_VK_MENU},
    {SDLK_RALT, OS_VK_MENU},
    {SDLK_LGUI, OS_VK_LWIN},
    {SDLK_RGUI, OS_VK_RWIN},
    {SDLK_APPLICATION, OS_VK_APPS},
    {SDLK_PAUSE, OS_VK_PAUSE},
    {SDLK_CAPSLOCK, OS_VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, OS_VK_NUMLOCK},
    {SDLK_SCROLLLOCK, OS_VK_SCROLL},
    {SDLK_PRINTSCREEN, OS_VK_SNAPSHOT},
    {SDLK_PAGEUP, OS_VK_PRIOR},
    {SDLK_PAGEDOWN, OS_VK_NEXT},
    {SDLK_END, OS_VK_END},
    {SDLK_HOME, OS_VK_HOME},
    {SDLK_LEFT, OS_VK_LEFT},
    {SDLK_UP, OS_VK_UP},
    {SDLK_RIGHT, OS_VK_RIGHT},
    {SDLK_DOWN, OS_VK_DOWN},
    {SDLK_INSERT, OS_VK_INSERT},
    {SDLK_DELETE, OS_VK_DELETE},
    {SDLK_KP_0, OS_VK_NUMPAD0},
    {SDLK_KP_ENTER, OS_VK_RETURN},
    {SDLK_KP_PERIOD, OS_VK_DECIMAL},
    {SDLK_KP_PLUS, OS_VK_ADD},
    {SDLK_KP_MINUS, OS_VK_SUBTRACT},
    {SDLK_KP_MULTIPLY, OS_VK_MULTIPLY},
    {SDLK_KP_DIVIDE, OS_VK_DIVIDE},
};

// Virtual key of a key code; 0 when the code names no key we know.
uint32_t fromKeycode(SDL_Keycode key)
{
    // SDL's letter key codes are the lower-case ASCII values: 'c' gives OS_VK_A + 2.
    if (key >= 'a' && key <= 'z')
        return OS_VK_A + uint32_t(key - 'a');
    if (key >= '0' && key <= '9')
        return OS_VK_0 + uint32_t(key - '0');
    // SDL numbers F1 to F12 without gaps, so F3 gives OS_VK_F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return OS_VK_F1 + uint32_t(key - SDLK_F1);
    // SDL orders the keypad digits 1 to 9 and then 0, so this run starts one past OS_VK_NUMPAD0
    // and keypad 0 has its own table row. Keypad 4 gives OS_VK_NUMPAD0 + 4.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return OS_VK_NUMPAD0 + 1 + uint32_t(key - SDLK_KP_1);
    for (const KeyName& k : kKeys)
        if (k.key == key)
            return k.virtualKey;
    return 0;
}

// The key code a position has on the US layout.
SDL_Keycode usKeycode(SDL_Scancode sc)
{
    // SDL numbers the letter positions alphabetically, not by keyboard row: SDL_SCANCODE_D is
    // three after A and gives 'd'.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return SDL_Keycode('a' + (sc - SDL_SCANCODE_A));
    // Zero follows 9 in SDL's numbering, so it cannot join this run and has its own case below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return SDL_Keycode('1' + (sc - SDL_SCANCODE_1));
    switch (sc) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_MINUS:
        return '-';
    case SDL_SCANCODE_EQUALS:
        return '=';
    case SDL_SCANCODE_LEFTBRACKET:
        return '[';
    case SDL_SCANCODE_RIGHTBRACKET:
        return ']';
    case SDL_SCANCODE_BACKSLASH:
        return '\\';
    case SDL_SCANCODE_SEMICOLON:
        return ';';
    case SDL_SCANCODE_APOSTROPHE:
        return '\'';
    case SDL_SCANCODE_GRAVE:
        return '`';
    case SDL_SCANCODE_COMMA:
        return ',';
    case SDL_SCANCODE_PERIOD:
        return '.';
    case SDL_SCANCODE_SLASH:
        return '/';
    case SDL_SCANCODE_SPACE:
        return ' ';
    case SDL_SCANCODE_RETURN:
        return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB:
        return SDLK_TAB;
    default:
        // Positions without a character here, such as arrows and function keys, get the scancode
        // with SDL's marker bit (1 << 30) set. That puts them far above ASCII, which
        // osScanCodeFromSdl relies on.
        return SDL_SCANCODE_TO_KEYCODE(sc);
    }
}

// One key position and its PC code. Two positions may share a code (Return and keypad Enter are
// both 0x1C), so a code does not identify one position.
struct ScanCode {
    SDL_Scancode position;
    uint8_t code;
};

// PC keyboard scan codes (set 1) of the positions that are not in a run below.
constexpr ScanCode kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    // Extended keys share the code of their counterpart (the extended flag is not kept).
    {SDL_SCANCODE_KP_ENTER, 0x1C},
    {SDL_SCANCODE_RCTRL, 0x1D},
    {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_RALT, 0x38},
    {SDL_SCANCODE_HOME, 0x47},
    {SDL_SCANCODE_UP, 0x48},
    {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_LEFT, 0x4B},
    {SDL_SCANCODE_RIGHT, 0x4D},
    {SDL_SCANCODE_END, 0x4F},
    {SDL_SCANCODE_DOWN, 0x50},
    {SDL_SCANCODE_PAGEDOWN, 0x51},
    {SDL_SCANCODE_INSERT, 0x52},
    {SDL_SCANCODE_DELETE, 0x53},
    {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},
};

// Runs of positions with consecutive scan codes: letters by keyboard row, digits, F1-F10.
struct ScanRun {
    const char* positions; // US key codes of the run, in scan-code order
    uint8_t first;
};
// The character at index i has the code first + i: 'e' is at index 2 of the run starting at 0x10,
// so it gives 0x12.
constexpr ScanRun kScanRuns[] = {
    {"1234567890", 0x02},
    {"qwertyuiop", 0x10},
    {"asdfghjkl", 0x1E},
    {"zxcvbnm", 0x2C},
};

} // namespace

// The active layout's key comes first, so on a French layout the key at the US Q position counts
// as A. When that key code has no virtual key, as with a Cyrillic letter, the US key of the same
// position is used instead. 0 means neither is known.
uint32_t osVirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode)
{
    uint32_t vk = fromKeycode(key);
    return vk ? vk : fromKeycode(usKeycode(scancode));
}

// Works from the position alone, so the result is the same under every keyboard layout; 0 means
// the position has no code here.
uint32_t osScanCodeFromSdl(SDL_Scancode scancode)
{
    // F1 to F10 are consecutive in both numberings: F5 gives 0x3B + 4 = 0x3F. F11 and F12 do not
    // continue the run and are in kScanCodes.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return 0x3B + uint32_t(scancode - SDL_SCANCODE_F1);
    SDL_Keycode us = usKeycode(scancode);
    // Only ASCII may reach the cast to char below. Keypad 9 has the key code 0x40000061, which
    // would be cut to 'a' and give 0x1E instead of 0x49.
    if (us > 0 && us < 128) {
        for (const ScanRun& run : kScanRuns)
            for (int i = 0; run.positions[i]; ++i)
                if (run.positions[i] == char(us))
                    return run.first + uint32_t(i);
    }
    // Searched by position, for keys outside the runs. Punctuation passes the ASCII test but
    // matches no run, so '-' arrives here and gives 0x0C.
    for (const ScanCode& s : kScanCodes)
        if (s.position == scancode)
            return s.code;
    return 0;
}

// Keeps gDown in step with the messages passed in. Key state therefore follows the messages noted
// so far, not the hardware at the moment of asking.
void osKeyNoteMessage(const osMessage& msg)
{
    auto set = [](uintptr_t key, bool down) {
        // A key number of 256 or more is dropped instead of being written past the array.
        if (key < gDown.size())
            gDown[key] = down;
    };
    switch (msg.message) {
    case OS_WM_KEYDOWN:
    // Keys pressed while Alt is held come as the SYS forms. Both forms change the same entry, so a
    // key pressed with Alt and released without it still ends up as not held.
    case OS_WM_SYSKEYDOWN:
        set(msg.wParam, true);
        break;
    case OS_WM_KEYUP:
    case OS_WM_SYSKEYUP:
        set(msg.wParam, false);
        break;
    case OS_WM_LBUTTONDOWN:
    // The second press of a double click comes as this message in place of a plain button-down;
    // without it the button would read as up while held.
    case OS_WM_LBUTTONDBLCLK:
        set(OS_VK_LBUTTON, true);
        break;
    case OS_WM_LBUTTONUP:
        set(OS_VK_LBUTTON, false);
        break;
    case OS_WM_RBUTTONDOWN:
    case OS_WM_RBUTTONDBLCLK:
        set(OS_VK_RBUTTON, true);
        break;
    case OS_WM_RBUTTONUP:
        set(OS_VK_RBUTTON, false);
        break;
    case OS_WM_MBUTTONDOWN:
    case OS_WM_MBUTTONDBLCLK:
        set(OS_VK_MBUTTON, true);
        break;
    case OS_WM_MBUTTONUP:
        set(OS_VK_MBUTTON, false);
        break;
    default:
        break;
    }
}

// Afterwards a key reads as up until its next down message, even if it is still physically held.
void osKeyClearAll()
{
    gDown.fill(false);
}

bool osKeyIsDown(uint32_t virtualKey)
{
    // The range test comes first, so an unknown key number reads as up and never indexes the
    // array.
    return virtualKey < gDown.size() && gDown[virtualKey];
}
