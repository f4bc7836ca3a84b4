// Real SDL events through the platform's message queue, the loop and the window procedure.
#include "appTestKit.h"

#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "engine/app/appVersion.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osWindow.h"
#include "platform/os/osWindowSdl.h"
#include "support/sdlEvents.h"

#include <SDL2/SDL.h>

namespace {

using Events = std::vector<std::array<int, 3>>;

class AppSdlInput : public AppTest {
protected:
    void StartWindowed()
    {
        WriteGameIni("[main]\nname=Demo\npath=DemoGame\nxs=64\nys=48\n");
        ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
        appBraskEngineInit(BRASKENGINE_VERSION);
        ASSERT_EQ(grInit(64, 48, 32, 0, -1, nullptr), 0);
        // The helpers below stamp this id on their events, so StartWindowed has to run before
        // them.
        id = SDL_GetWindowID(osWindowGetSdl());
    }

    // SDL copies the event into its queue, so a local is enough; a result of 0 would mean it was
    // filtered out.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void Key(Uint32 type, SDL_Keycode sym, SDL_Scancode code, Uint16 mod)
    {
        Push(sdlKey(id, type == SDL_KEYDOWN, sym, code, mod));
    }

    void Text(const char* text) { Push(sdlText(id, text)); }

    void Button(Uint32 type, Uint8 button, int x, int y)
    {
        Push(sdlButton(id, button, type == SDL_MOUSEBUTTONDOWN, 1, x, y));
    }

    void Wheel(int notches, int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = id;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        Push(e);
    }

    void Window(SDL_WindowEventID event) { Push(sdlWindowEvent(id, event)); }

    Uint32 id = 0;
};

TEST_F(AppSdlInput, EventsReachTheGameAsEngineInput)
{
    StartWindowed();
    osMessage msg;
    while (osPeekMessage(msg)) // what showing the window brought
        osDispatchMessage(msg);
    // The exact comparison at the end needs an empty list to start from.
    fakeGame().events.clear();

    Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
    // One text event carries two characters, the second being U+00E9 in UTF-8. It comes out as two
    // 0x102 entries, both with the key data of the A pressed before it.
    Text("a\xC3\xA9");
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 63, 47);
    Wheel(-1, 5, 6);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_CLOSE);
    // The callback never asks to stop, so only the queued close event can end the loop.
    fakeGame().update = [] { return 0; };
    appMessageLoop(GameUpdate);

    // Key data holds the repeat count 1 in the low word and the scan code from bit 16; alt is bit
    // 29, and a release sets bits 30 and 31.
    const int enter = 1 | (0x1C << 16);
    const int a = 1 | (0x1E << 16);
    const int alt = 1 << 29;
    // Bit 31 is shifted as unsigned because 1 << 31 does not fit a signed int.
    const int up = (1 << 30) | int(1u << 31);
    // x fills the low word and y the high one: pack(10, 20) is 20 * 65536 + 10 = 1310730.
    auto pack = [](int x, int y) { return x | (y << 16); };
    // Mouse buttons arrive as key messages, with 1 for left and 4 for middle. A wheel notch counts
    // 120 in the high word, so -1 gives -7864320. The close event adds no entry.
    const Events expected = {
        {0x100, 13, enter | alt},
        {0x101, 13, enter | alt | up},
        {0x100, 'A', a},
        {0x102, 'a', a},
        {0x102, 0xE9, a},
        {0x100, 1, pack(10, 20)},
        {0x101, 1, pack(10, 20)},
        {0x100, 4, pack(63, 47)},
        {0x20A, -120 * 65536, pack(5, 6)},
        {0, 4, 0},
        {0, 4, 1},
    };
    EXPECT_EQ(fakeGame().events, expected);
    EXPECT_FALSE(osWindowExists()) << "closed by the close event";
}

} // namespace
