// Key and character messages made from SDL keyboard and text events.
#include "platform/os/osKeys.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osWindowFixture.h"
#include "support/sdlEvents.h"

namespace {

using OsKeysTest = OsWindowFixture;

// A release carries the repeat flag together with the up flag: the key was down before this
// message.
constexpr intptr_t kUp = intptr_t(OS_KF_REPEAT | OS_KF_UP);

// Builds the expected lParam: repeat count 1 in the low word, the scan code from bit 16, then the
// flags. data(0x1E) gives 0x001E0001. The value is put together as unsigned 32 bits and then
// widened, so on a 64-bit build the upper half stays zero.
intptr_t data(uint32_t scan, uint32_t flags = 0)
{
    return intptr_t(1 | (scan << 16) | flags);
}

// One SDL key event and the complete, ordered list of messages it must give. An empty list means
// that the event must leave no message at all.
struct KeyCase {
    const char* what;
    // The symbol follows the keyboard layout and the scancode the physical position; they are
    // given separately so that cases can make them disagree.
    SDL_Keycode sym;
    SDL_Scancode scancode;
    // Modifiers as they stand in the event itself. For "alt released" this is already 0, yet the
    // message must still be a system key with the alt flag.
    Uint16 mod;
    bool down;
    bool repeat;
    std::vector<osMessage> expected;
};

// The choice between plain and system messages has to follow the modifiers in the event: alt gives
// a system key, ctrl with alt a plain one that keeps the alt flag. Right ctrl is pressed and not
// released in this table, and "alt alone" after it must still be a system key.
TEST_F(OsKeysTest, KeyEventsBecomeKeyMessagesWithVirtualKeysAndKeyData)
{
    const uint32_t D = OS_WM_KEYDOWN, U = OS_WM_KEYUP, SD = OS_WM_SYSKEYDOWN, SU = OS_WM_SYSKEYUP,
                   C = OS_WM_CHAR;
    // Enter, esc, backspace and tab add their character right behind the key press, since SDL
    // sends no text event for them; auto-repeat adds it again, while a release or alt adds none.
    // Scan codes do not tell all keys apart: insert and numpad 0 both have 0x52 and differ in the
    // virtual key, 0x2D against 0x60. When the symbol is no Latin letter or digit, as with 0x444
    // or '&', the US key at that position decides, giving 'A' and '1'.
    const KeyCase cases[] = {
        {"letter", SDLK_a, SDL_SCANCODE_A, 0, true, false, {{D, 'A', data(0x1E)}}},
        {"letter up", SDLK_a, SDL_SCANCODE_A, 0, false, false, {{U, 'A', data(0x1E) | kUp}}},
        {"auto-repeat",
         SDLK_a,
         SDL_SCANCODE_A,
         0,
         true,
         true,
         {{D, 'A', data(0x1E, OS_KF_REPEAT)}}},
        {"digit", SDLK_1, SDL_SCANCODE_1, 0, true, false, {{D, '1', data(0x02)}}},
        {"digit 0", SDLK_0, SDL_SCANCODE_0, 0, true, false, {{D, '0', data(0x0B)}}},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, true, false, {{D, 0x20, data(0x39)}}},
        {"enter types 13",
         SDLK_RETURN,
         SDL_SCANCODE_RETURN,
         0,
         true,
         false,
         {{D, 13, data(0x1C)}, {C, 13, data(0x1C)}}},
        {"esc types 27",
         SDLK_ESCAPE,
         SDL_SCANCODE_ESCAPE,
         0,
         true,
         false,
         {{D, 27, data(0x01)}, {C, 27, data(0x01)}}},
        {"backspace types 8",
         SDLK_BACKSPACE,
         SDL_SCANCODE_BACKSPACE,
         0,
         true,
         false,
         {{D, 8, data(0x0E)}, {C, 8, data(0x0E)}}},
        {"tab types 9",
         SDLK_TAB,
         SDL_SCANCODE_TAB,
         0,
         true,
         false,
         {{D, 9, data(0x0F)}, {C, 9, data(0x0F)}}},
        {"enter repeat types again",
         SDLK_RETURN,
         SDL_SCANCODE_RETURN,
         0,
         true,
         true,
         {{D, 13, data(0x1C, OS_KF_REPEAT)}, {C, 13, data(0x1C, OS_KF_REPEAT)}}},
        {"enter up types nothing",
         SDLK_RETURN,
         SDL_SCANCODE_RETURN,
         0,
         false,
         false,
         {{U, 13, data(0x1C) | kUp}}},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, true, false, {{D, 0x70, data(0x3B)}}},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, true, false, {{D, 0x7B, data(0x58)}}},
        {"F10 is a system key",
         SDLK_F10,
         SDL_SCANCODE_F10,
         0,
         true,
         false,
         {{SD, 0x79, data(0x44)}}},
        {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, true, false, {{D, 0x25, data(0x4B)}}},
        {"up", SDLK_UP, SDL_SCANCODE_UP, 0, true, false, {{D, 0x26, data(0x48)}}},
        {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, true, false, {{D, 0x27, data(0x4D)}}},
        {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, true, false, {{D, 0x28, data(0x50)}}},
        {"home", SDLK_HOME, SDL_SCANCODE_HOME, 0, true, false, {{D, 0x24, data(0x47)}}},
        {"end", SDLK_END, SDL_SCANCODE_END, 0, true, false, {{D, 0x23, data(0x4F)}}},
        {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, true, false, {{D, 0x21, data(0x49)}}},
        {"page down",
         SDLK_PAGEDOWN,
         SDL_SCANCODE_PAGEDOWN,
         0,
         true,
         false,
         {{D, 0x22, data(0x51)}}},
        {"insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, true, false, {{D, 0x2D, data(0x52)}}},
        {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, true, false, {{D, 0x2E, data(0x53)}}},
        {"left shift",
         SDLK_LSHIFT,
         SDL_SCANCODE_LSHIFT,
         KMOD_LSHIFT,
         true,
         false,
         {{D, 0x10, data(0x2A)}}},
        {"right ctrl",
         SDLK_RCTRL,
         SDL_SCANCODE_RCTRL,
         KMOD_RCTRL,
         true,
         false,
         {{D, 0x11, data(0x1D)}}},
        {"alt alone",
         SDLK_LALT,
         SDL_SCANCODE_LALT,
         KMOD_LALT,
         true,
         false,
         {{SD, 0x12, data(0x38, OS_KF_ALTDOWN)}}},
        {"alt released",
         SDLK_LALT,
         SDL_SCANCODE_LALT,
         0,
         false,
         false,
         {{SU, 0x12, data(0x38, OS_KF_ALTDOWN) | kUp}}},
        {"alt + letter",
         SDLK_x,
         SDL_SCANCODE_X,
         KMOD_LALT,
         true,
         false,
         {{SD, 'X', data(0x2D, OS_KF_ALTDOWN)}}},
        {"ctrl + alt + letter",
         SDLK_x,
         SDL_SCANCODE_X,
         KMOD_LALT | KMOD_LCTRL,
         true,
         false,
         {{D, 'X', data(0x2D, OS_KF_ALTDOWN)}}},
        {"alt + enter types nothing",
         SDLK_RETURN,
         SDL_SCANCODE_RETURN,
         KMOD_RALT,
         true,
         false,
         {{SD, 13, data(0x1C, OS_KF_ALTDOWN)}}},
        {"numpad 5", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, true, false, {{D, 0x65, data(0x4C)}}},
        {"numpad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, true, false, {{D, 0x60, data(0x52)}}},
        {"numpad plus",
         SDLK_KP_PLUS,
         SDL_SCANCODE_KP_PLUS,
         0,
         true,
         false,
         {{D, 0x6B, data(0x4E)}}},
        {"numpad enter",
         SDLK_KP_ENTER,
         SDL_SCANCODE_KP_ENTER,
         0,
         true,
         false,
         {{D, 13, data(0x1C)}, {C, 13, data(0x1C)}}},
        {"cyrillic layout: US position",
         0x444,
         SDL_SCANCODE_A,
         0,
         true,
         false,
         {{D, 'A', data(0x1E)}}},
        {"azerty digit row", '&', SDL_SCANCODE_1, 0, true, false, {{D, '1', data(0x02)}}},
        {"unknown key", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, true, false, {}},
    };
    // The queue is emptied after each event, so a surplus message is blamed on the case that made
    // it.
    for (const KeyCase& c : cases) {
        push(sdlKey(windowId(), c.down, c.sym, c.scancode, c.mod, c.repeat));
        EXPECT_EQ(drain(), c.expected) << c.what;
    }
}

TEST_F(OsKeysTest, TypedTextBecomesUtf16CharactersWithTheKeyData)
{
    // An SDL text event has no scan code, so the characters take the key data of the last key
    // pressed. This q supplies the scan code 0x10 expected below.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = windowId();
    key.key.keysym.sym = SDLK_q;
    key.key.keysym.scancode = SDL_SCANCODE_Q;
    push(key);
    // The letter key alone gives only its key message; its character has to wait for the text
    // event.
    ASSERT_EQ(drain().size(), 1u);

    struct Case {
        const char* text;
        std::vector<uintptr_t> units;
    };
    // For U+1F600, subtracting 0x10000 leaves 0xF600; its upper ten bits, 0x3D, give 0xD83D and
    // its lower ten, 0x200, give 0xDE00. Bad input becomes U+FFFD: once for each byte of the
    // overlong form, but just once for a sequence cut short.
    const Case cases[] = {
        {"a", {'a'}},
        {"ab", {'a', 'b'}},
        {"\xD0\xB6", {0x436}},                  // Cyrillic zhe
        {"\xE2\x82\xAC", {0x20AC}},             // euro sign
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}}, // U+1F600 as a surrogate pair
        {"\xFF", {0xFFFD}},                     // not UTF-8
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},         // overlong form
        {"\xE2\x82", {0xFFFD}},                 // cut short
    };
    for (const Case& c : cases) {
        push(sdlText(windowId(), c.text));
        std::vector<osMessage> expected;
        // Each UTF-16 unit is a message of its own, so a surrogate pair arrives as two, both with
        // the same key data.
        for (uintptr_t unit : c.units)
            expected.push_back({OS_WM_CHAR, unit, data(0x10)});
        EXPECT_EQ(drain(), expected) << c.text;
    }
}

// Key state must move on when a message is taken, not when SDL's event is read. Otherwise shift
// would already be up when the program handles the press, because the release has been read by
// then.
TEST_F(OsKeysTest, KeyStateIsThatOfTheMessageJustTaken)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId();
    e.key.keysym.sym = SDLK_LSHIFT;
    e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    push(e);
    e.type = SDL_KEYUP;
    push(e);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = windowId();
    click.button.button = SDL_BUTTON_LEFT;
    click.button.clicks = 1;
    push(click);

    osMessage msg;
    ASSERT_TRUE(osPeekMessage(msg)); // all three events are read, the press comes first
    EXPECT_EQ(msg.message, OS_WM_KEYDOWN);
    EXPECT_TRUE(osKeyIsDown(OS_VK_SHIFT));
    // The click has been read too, but its message still waits, so the button does not count as
    // down yet.
    EXPECT_FALSE(osKeyIsDown(OS_VK_LBUTTON));
    ASSERT_TRUE(osPeekMessage(msg));
    EXPECT_EQ(msg.message, OS_WM_KEYUP);
    EXPECT_FALSE(osKeyIsDown(OS_VK_SHIFT));
    ASSERT_TRUE(osPeekMessage(msg));
    EXPECT_TRUE(osKeyIsDown(OS_VK_LBUTTON));
    EXPECT_FALSE(osKeyIsDown(OS_VK_CONTROL));
    EXPECT_FALSE(osKeyIsDown(0x1000)) << "out of range";
}

TEST_F(OsKeysTest, EventsOfAnotherWindowAreIgnored)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // An id that is not the test window's. Such an event must neither make a message nor change
    // the key state.
    e.key.windowID = windowId() + 1000;
    e.key.keysym.sym = SDLK_a;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    push(e);
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(osKeyIsDown('A'));
}

} // namespace
